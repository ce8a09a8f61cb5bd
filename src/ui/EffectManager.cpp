/*
 * Plays short board effects with pooled objects. Each Create method turns a cell corner or centre
 * into a position and goes through Take, which reuses a pooled object or builds one from its
 * template. CreateBullet moves its object with an engine tween, HitMark fades or shrinks one
 * through its Tween component, and Burst runs a particle burst. Each of these paths hands over a
 * completion callback that puts the object back, so a pool holds only idle objects. Init replaces
 * the pools with empty ones.
 */
#include "ui/EffectManager.h"

#include "audio/SoundManager.h"
#include "core/CallLog.h"
#include "core/GameManager.h"
#include "core/SoundEffectPath.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/VisualRandom.h"
#include "engine/Tweens.h"
#include "engine/world/ParticleBurst.h"
#include "engine/world/SpriteRenderer.h"
#include "ui/Bullet.h"
#include "ui/ParticleCallBack.h"
#include "ui/Tween.h"

#include <cmath>

using engine::GameObject;
using engine::Vec3;

namespace {
// Half a cell in x and y, for cells one unit wide: the corner (2, 3) becomes the centre (2.5,
// 3.5).
constexpr Vec3 kToCentre{0.5f, 0.5f, 0};

void SetScaleY(GameObject* g, float v) { g->transform.localScale.y = v; }
void SetScaleX(GameObject* g, float v) { g->transform.localScale.x = v; }
// Writes the whole colour, so a tint on the sprite is replaced by white.
void SetAlpha(GameObject* g, float v) {
    if (auto* sr = g->GetComponent<engine::SpriteRenderer>()) sr->color = {1, 1, 1, v};
}
} // namespace

void EffectManager::Init() {
    CallLog::Add("EffectManager.Init");
    // A pool left out of this list would keep its objects through Init, so a new effect's pool
    // belongs here too.
    GameObjPool* pools[] = {&bulletPool,   &cutPool,      &tapPool,      &whipPool,    &thunderPool, &thunderPtcPool,
                            &cutPtcPool,   &poisonPtcPool, &rsmPtcPool,  &tapPtcPool,  &whipPtcPool, &upPtcPool,
                            &faintPool,    &downPtcPool,  &rsmAPPool,    &shieldPtcPool, &dodgePtcPool};
    for (GameObjPool* pool : pools) *pool = GameObjPool();
}

void EffectManager::PlaySound(const char* address) {
    GameManager* gm = GameManager::instance();
    if (gm && gm->soundManager) gm->soundManager->PlayEffect(address, 1.0f);
}

// Gives null when the pool is empty and the template is unset, so callers check the result before
// using it.
GameObject* EffectManager::Take(GameObjPool& pool, const Template& pfb) {
    if (pool.Size() > 0) return pool.Get(gameObject);
    return pfb ? pfb(gameObject) : nullptr;
}

float EffectManager::CalProjectileDurTime(Vec3 pos, Vec3 tPos) {
    const Vec3 d = tPos - pos;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Worked in hundredths of a second so the rounding keeps two decimals: a distance of 3.6 gives
    // 100 * (0.4 + 0.12) = 52, so 0.52 s, and a distance of 1 gives 23.1, so 0.23 s. A distance of
    // 0 still takes 0.12 s.
    const float hundredths = 100 * (dist / 0.36f * 0.04f + 0.12f);
    return static_cast<float>(engine::Mathf::RoundToEven(hundredths)) / 100;
}

float EffectManager::FlightTime(Vec3 pos, Vec3 tPos) {
    return CalProjectileDurTime(pos + kToCentre, tPos + kToCentre);
}

float EffectManager::CreateBullet(Vec3 pos, Vec3 tPos, int AEType) {
    if (CallLog::Enabled())
        CallLog::Add("EffectManager.CreateBullet " + CallLog::Point(pos) + " " + CallLog::Point(tPos) + " " +
                 std::to_string(AEType));
    // Taken while both points are still corners, because FlightTime adds the half cell itself.
    const float T = FlightTime(pos, tPos);
    pos = pos + kToCentre;
    tPos = tPos + kToCentre;
    GameObject* obj = Take(bulletPool, bulletPfb);
    // The flight time is returned even with nothing to show, so a caller's timing does not depend
    // on the template.
    if (!obj) return T;
    obj->transform.localPosition = pos;
    float dx = tPos.x - pos.x, dy = tPos.y - pos.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    float angle = 0;
    // Start and target at the same point have no direction; the angle then stays 0 and the
    // division by zero is avoided.
    if (len > 0.00001f) {
        dx /= len;
        dy /= len;
        // The clamp keeps a rounding error just past 1 from making acos return NaN. acos covers
        // only 0 to 180 degrees, so the sign of dy picks the half: a target straight below has dx
        // 0 and dy -1, which gives 90 and then -90.
        angle = std::acos(std::clamp(dx, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
        if (dy < 0) angle = -angle;
    }
    obj->transform.rotation = angle;
    // Must come before Move: a tween left on a reused object would compete with the new flight,
    // and killing tweens afterwards would end the new flight too.
    engine::Tweens::KillTweensOf(obj);
    engine::Tweens::Move(obj, tPos, T).SetEase(engine::Ease::Linear).OnComplete([this, obj] { bulletPool.Put(obj); });
    if (auto* bullet = obj->GetComponent<Bullet>()) bullet->Init(AEType);
    return T;
}

void EffectManager::Burst(GameObjPool& pool, const Template& pfb, Vec3 at, float yDir) {
    // Read before Take, which may remove the last pooled object and so change the answer. Play is
    // called below only for an object fresh from the template.
    const bool reused = pool.Size() > 0;
    GameObject* obj = Take(pool, pfb);
    if (!obj) return;
    obj->transform.localPosition = at;
    // Set on every use, so a reused object does not keep the mirroring of its last burst. A yDir
    // of 0 counts as upright.
    obj->transform.localScale = {1, yDir < 0 ? -1.0f : 1.0f, 1};
    // The callback keeps a reference to the pool, so the pool passed in must outlive the burst.
    if (auto* cb = obj->GetComponent<ParticleCallBack>()) cb->callFunc = [&pool, obj] { pool.Put(obj); };
    auto* burst = obj->GetComponent<engine::ParticleBurst>();
    if (burst && !reused) burst->Play();
}

GameObject* EffectManager::HitMark(GameObjPool& pool, const Template& pfb, Vec3 at,
                                   void (*apply)(GameObject*, float)) {
    GameObject* obj = Take(pool, pfb);
    if (!obj) return nullptr;
    obj->transform.localPosition = at;
    auto* tween = obj->GetComponent<Tween>();
    // Without a Tween nothing would ever end the mark or return it, so it goes straight back and
    // the caller gets null.
    if (!tween) {
        pool.Put(obj);
        return nullptr;
    }
    // A reused mark was left at 0 by its last run; this shows it in full at once, before the
    // tween's first step.
    apply(obj, 1);
    tween->tweenTime = 0;
    tween->Init(1, 0, [obj, apply](float v) { apply(obj, v); }, [&pool, obj] { pool.Put(obj); });
    return obj;
}

void EffectManager::CreateCut(Vec3 pos) {
    if (CallLog::Enabled())
        CallLog::Add("EffectManager.CreateCut " + CallLog::Point(pos));
    const Vec3 at = pos + kToCentre;
    Burst(cutPtcPool, cutPtcPfb, at);
    // HitMark leaves the rotation alone, so the random turn is applied here, and only when a mark
    // was really placed.
    if (GameObject* obj = HitMark(cutPool, cutPfb, at, SetScaleY))
        obj->transform.rotation = static_cast<float>(engine::VisualRandom::Range(0, 90));
    PlaySound(SoundEffectPath::cut);
}

void EffectManager::CreateTap(Vec3 pos) {
    if (CallLog::Enabled())
        CallLog::Add("EffectManager.CreateTap " + CallLog::Point(pos));
    const Vec3 at = pos + kToCentre;
    Burst(tapPtcPool, tapPtcPfb, at);
    HitMark(tapPool, tapPfb, at, SetAlpha);
    PlaySound(SoundEffectPath::tap);
}

void EffectManager::CreateWhip(Vec3 pos) {
    if (CallLog::Enabled())
        CallLog::Add("EffectManager.CreateWhip " + CallLog::Point(pos));
    const Vec3 at = pos + kToCentre;
    Burst(whipPtcPool, whipPtcPfb, at);
    HitMark(whipPool, whipPfb, at, SetAlpha);
    PlaySound(SoundEffectPath::whip);
}

// Unlike the cut, tap and whip, this plays no sound of its own.
void EffectManager::CreateThunder(Vec3 pos) {
    if (CallLog::Enabled())
        CallLog::Add("EffectManager.CreateThunder " + CallLog::Point(pos));
    const Vec3 at = pos + kToCentre;
    Burst(thunderPtcPool, thunderPtcPfb, at);
    HitMark(thunderPool, thunderPfb, at, SetScaleX);
}

void EffectManager::CreateCutPtc(Vec3 pos) {
    if (CallLog::Enabled())
        CallLog::Add("EffectManager.CreateCutPtc " + CallLog::Point(pos));
    // Shares its pool with CreateCut. No half cell is added, since a centre passed in would then
    // land on the cell's upper-right corner.
    Burst(cutPtcPool, cutPtcPfb, pos);
}
void EffectManager::CreateTapPtc(Vec3 pos) {
    if (CallLog::Enabled())
        CallLog::Add("EffectManager.CreateTapPtc " + CallLog::Point(pos));
    Burst(tapPtcPool, tapPtcPfb, pos);
}
void EffectManager::CreateWhipPtc(Vec3 pos) {
    if (CallLog::Enabled())
        CallLog::Add("EffectManager.CreateWhipPtc " + CallLog::Point(pos));
    Burst(whipPtcPool, whipPtcPfb, pos);
}
void EffectManager::CreateThunderPtc(Vec3 pos) {
    if (CallLog::Enabled())
        CallLog::Add("EffectManager.CreateThunderPtc " + CallLog::Point(pos));
    Burst(thunderPtcPool, thunderPtcPfb, pos);
}
void EffectManager::CreatePoisonPtc(Vec3 pos) {
    if (CallLog::Enabled())
        CallLog::Add("EffectManager.CreatePoisonPtc " + CallLog::Point(pos));
    Burst(poisonPtcPool, poisonPtcPfb, pos + kToCentre);
}
void EffectManager::CreateRsmPtc(Vec3 pos) {
    if (CallLog::Enabled())
        CallLog::Add("EffectManager.CreateRsmPtc " + CallLog::Point(pos));
    Burst(rsmPtcPool, rsmPtcPfb, pos + kToCentre);
}
void EffectManager::CreateRsmAP(Vec3 pos) {
    if (CallLog::Enabled())
        CallLog::Add("EffectManager.CreateRsmAP " + CallLog::Point(pos));
    Burst(rsmAPPool, rsmAPPfb, pos + kToCentre);
}
void EffectManager::CreateFaint(Vec3 pos) {
    if (CallLog::Enabled())
        CallLog::Add("EffectManager.CreateFaint " + CallLog::Point(pos));
    // Placed near the top of the cell instead of its centre: the corner (2, 3) gives (2.5, 3.95).
    Burst(faintPool, faintPfb, pos + Vec3{0.5f, 0.95f, 0});
}

void EffectManager::CreateUpPtc(Vec3 pos, float YDir) {
    if (CallLog::Enabled())
        CallLog::Add("EffectManager.CreateUpPtc " + CallLog::Point(pos) + (YDir < 0 ? " down" : " up"));
    Burst(upPtcPool, upPtcPfb, pos + kToCentre, YDir);
    PlaySound(SoundEffectPath::buff);
}

// The direction comes from YDir alone: 1 leaves this burst upright, and -1 mirrors it.
void EffectManager::CreateDownPtc(Vec3 pos, float YDir) {
    if (CallLog::Enabled())
        CallLog::Add("EffectManager.CreateDownPtc " + CallLog::Point(pos) + (YDir < 0 ? " down" : " up"));
    Burst(downPtcPool, downPtcPfb, pos + kToCentre, YDir);
    PlaySound(SoundEffectPath::buff);
}

void EffectManager::CreateShieldPtc(Vec3 pos, float YDir) {
    if (CallLog::Enabled())
        CallLog::Add("EffectManager.CreateShieldPtc " + CallLog::Point(pos) + (YDir < 0 ? " down" : " up"));
    Burst(shieldPtcPool, shieldPtcPfb, pos + kToCentre, YDir);
    PlaySound(SoundEffectPath::buff);
}

void EffectManager::CreateDodgePtc(Vec3 pos, float YDir) {
    if (CallLog::Enabled())
        CallLog::Add("EffectManager.CreateDodgePtc " + CallLog::Point(pos) + (YDir < 0 ? " down" : " up"));
    Burst(dodgePtcPool, dodgePtcPfb, pos + kToCentre, YDir);
    // The sound does not depend on the burst, so it is requested even when Take had no object to
    // give.
    PlaySound(SoundEffectPath::buff);
}
