/*
 * Carries a strike from the command to the loss of hit points. StartAttack pays the AP and starts
 * AttackController, which times the blows and calls Attacking for each; that works out the damage,
 * takes the shield off and passes the rest to Injured, and CalculateHP writes it and calls Death
 * at 0. Poison, reflected and shared damage enter through reduceHP instead, which skips dodge,
 * block and defense. Rolls share one random source, so adding or moving one shifts the results
 * after it.
 */
#include "actors/Actor.h"
#include "actors/ActorEffects.h"
#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/SoundEffectPath.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Tweens.h"
#include "map/FloorScreen.h"
#include "ui/Accessibility.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Physical combat: the attack command and sequence, the hit pipeline, defending and resting, and the
// primitives every rule uses to change hit points, shield, AP and attack counters.

namespace {

using engine::Mathf;

// The actors on the floor under one tag, in hierarchy order.
std::vector<Actor*> ActorsTagged(const char* tag) {
    // The list is a copy, so a death caused while looping over it does not change what is looped
    // over.
    std::vector<Actor*> out;
    for (auto* obj : engine::Scene::Current().FindGameObjectsWithTag(tag))
        if (auto* actor = obj->GetComponent<Actor>()) out.push_back(actor);
    return out;
}

} // namespace

engine::Vec3 Actor::WorldPosition() const {
    return gameObject->Position();
}

std::vector<Actor*> Actor::FloorEnemies() {
    return ActorsTagged("enemy");
}

Actor* Actor::FloorHero() {
    auto* obj = engine::Scene::Current().FindWithTag("hero");
    return obj ? obj->GetComponent<Actor>() : nullptr;
}

void Actor::StartAttack(Actor* target) {
    SetDirection(*target->currPos);
    // The AP for the whole sequence is paid once, before the first blow and however many follow.
    ap(Mathf::WrapSub(ap(), GetAttackLevel()));
    int32_t hits = 1;
    const float r = engine::Random::Value();
    if (r < GetContinuousAttackChance()) {
        CreateStatusLabel(3, "#2EC1FF");
        // The extra hits are rounded up and added to the normal one: 1.5 gives 2 + 1 = 3.
        hits = Mathf::CeilToInt(GetNumberOfContinuousAttack()) + 1;
    }
    StartCoroutine(AttackController(hits, target));
}

engine::Routine Actor::AttackController(int32_t num, Actor* target) {
    const float t = fastModeRes != 0 ? 0.0f : 0.12f;
    // Both sides are tested before every blow, because reflected damage can fell the attacker as
    // well.
    for (int32_t i = 0; i < num && hpRate() > 0 && target->hpRate() > 0; ++i) {
        DisplayAttackAnim(target->WorldPosition(), t);
        // This wait covers the lunge out, so the blow lands at its far point; the wait at the end
        // of the loop covers the way back.
        co_await engine::Wait(t);
        if (GetAttackDistance() >= 2 && fastModeRes == 0)
            co_await engine::Wait(CreateProjectile(target->WorldPosition()));
        // Each further hit of a continuous attack strikes with half the strength of the one before.
        Attacking(target, GetAttack() / std::ldexp(1.0f, i));
        if (fastModeRes == 0) CreateHitEffect(target->WorldPosition());
        co_await engine::Wait(t);
    }
    const float r = engine::Random::Value();
    // One test for the whole sequence, and only when both still stand.
    if (r < target->GetCounterattackChance() && hpRate() > 0 && target->hpRate() > 0) {
        target->CreateStatusLabel(1, "cyan");
        target->DisplayAttackAnim(WorldPosition(), t);
        target->SetDirection(*currPos);
        co_await engine::Wait(t);
        const bool adjacentMelee =
            GetAttackDistance() <= 1 && MapPos::CalDistance(*currPos, *target->currPos) < 2;
        if (!adjacentMelee && fastModeRes == 0)
            co_await engine::Wait(target->CreateProjectile(WorldPosition()));
        // Attacking is called directly, so a counterattack costs no AP and cannot itself be
        // countered. An attack of 20 strikes back with 35.
        target->Attacking(this, target->GetAttack() * 1.75f);
        if (fastModeRes == 0) target->CreateHitEffect(WorldPosition());
        co_await engine::Wait(t);
    }
    // ActReadly decides whether the attacker acts again or ends its turn, and stops if it has
    // fallen.
    StartCoroutine(ActReadly());
}

// The order of the steps sets the result: bonuses, critical hit, broken points, block, defense,
// shield, sharing, and then hit points. Moving one changes the damage dealt.
void Actor::Attacking(Actor* target, float attack) {
    IncreaseTempAttackEveryThirdAttack();
    // A dodge returns before the disposable attack is spent, so that stays for the next blow.
    if (target->dodgePoint() > 0) {
        target->dodgePoint(target->dodgePoint() - 1);
        target->CreateStatusLabel(12, "#7CFFBE");
        return;
    }
    // The level multiplies the attack but not the disposable part: level 2, attack 10 and 3
    // disposable make 23 before the ratio bonus.
    const float raw = IncreaseDamageRatioFromMaxHP(static_cast<float>(GetAttackLevel()) * attack +
                                                   static_cast<float>(disposableAttack()));
    disposableAttack(0);
    float d = GetDamage(raw, target);
    const float critRoll = engine::Random::Value();
    if (critRoll < GetCritChance()) {
        CreateStatusLabel(0, "#FFA500");
        d *= GetCritDamage();
    }
    invisiblePoint(0);
    // Added after the critical factor, so it is not multiplied: 10 doubled plus 3 broken points is
    // 23.
    d += static_cast<float>(target->brokenPoint());
    const float blockRoll = engine::Random::Value();
    if (blockRoll < target->GetBlockChance()) {
        target->CreateStatusLabel(2, "yellow");
        d = std::max(d - target->GetBlockAmount(), 0.0f);
    }
    const float e = std::max(d - static_cast<float>(target->defense()), 0.0f);
    const int32_t shield = target->shieldPoint();
    // The shield loses whole points, rounded up, while the rest keeps its fraction. With a shield
    // of 5 and a hit of 7.4, the setter clamps 5 - 8 to 0 and 2.4 goes through.
    target->shieldPoint(Mathf::WrapSub(shield, Mathf::CeilToInt(e)));
    const float rest = std::max(e - static_cast<float>(shield), 0.0f);
    const float damage = target->DivideDamageEqually(rest);
    // Read before Injured changes it, as the splash after a kill needs the hit points the target
    // had.
    const float hpBefore = target->GetMaxHP() * target->hpRate();
    target->Injured(damage);
    // Poison and broken points build up even when the shield took the whole blow. They come after
    // the damage, so the broken points count from the next hit on.
    target->poisonPoint(Mathf::WrapAdd(target->poisonPoint(), Mathf::CeilToInt(GetPoisonAttack())));
    target->brokenPoint(Mathf::WrapAdd(target->brokenPoint(), Mathf::CeilToInt(GetBrokenAttack())));
    DamageToAllEnemiesAfterKillingEnemies(target, damage, hpBefore);
    const float stealRoll = engine::Random::Value();
    if (damage > 0 && stealRoll < GetSuckingBloodAttackChance()) ResumeHP(damage * GetRatioOfSuckingBlood());
    TheftAttack(target);
    StunTheEnemy(target);
    StealGold();
    const float reflex = target->GetAmountOfInjuryReflex();
    // Reflected damage uses the target's own bonuses and then meets this actor's shield. It does
    // not pass through Attacking, so it cannot be reflected again.
    if (reflex > 0) reduceHP(target->GetDamage(reflex, this));
}

float Actor::GetDamage(float attack, Actor* target) {
    const float flat = IncreaseDamageWhenEnemyFullHP(target) + attack +
                       IncreaseDamageWhenEnemyHalfHP(target) + GetAffixValue(4);
    // The exact comparison with 1 works because CalculateHP caps hit points at the maximum before
    // dividing by it.
    const float unhurt = target->hpRate() == 1 ? 1 + GetAffixValue(80) : 1.0f;
    const float r = engine::Random::Value();
    // The floor of 1 applies before the factors. A flat 10 with a fluctuation of 0.2 and a roll of
    // 0.5 gives 11.
    return std::max(flat, 1.0f) * unhurt * (1 + r * DamageFluctuation());
}

// Expects damage with the shield already taken off. The injury effects run before the loss, while
// the actor still stands, and a hit of 0 sets off none of them.
void Actor::Injured(float damage) {
    if (damage == 0 || hpRate() == 0) return;
    GetDisposableAttackWhenInjury(damage);
    GetAPWhenInjury();
    ReduceAttackWhenInjury(damage);
    CalculateHP(Mathf::WrapSub(0, Mathf::CeilToInt(damage)));
}

void Actor::reduceHP(float value) {
    if (hpRate() == 0) return;
    const int32_t shield = shieldPoint();
    // The setter clamps the shield at 0, and the old value kept above gives the part that passes
    // it.
    shieldPoint(Mathf::WrapSub(shield, Mathf::CeilToInt(value)));
    const float rest = std::max(value - static_cast<float>(shield), 0.0f);
    ReduceAttackWhenInjury(rest);
    CalculateHP(Mathf::WrapSub(0, Mathf::CeilToInt(rest)));
}

// Repeats the arithmetic of reduceHP without changing anything, so the two must stay in step. With
// 10 hit points and a shield of 4, a loss of 13.2 leaves 9.2, rounded up to 10, which is lethal.
bool Actor::LossIsLethal(float value) {
    const float rest = std::max(value - static_cast<float>(shieldPoint()), 0.0f);
    const int32_t loss = Mathf::CeilToInt(rest);
    return loss > 0 && GetMaxHP() * hpRate() - static_cast<float>(loss) <= 0;
}

void Actor::CalculateHP(int32_t value) {
    if (value == 0) return;
    // The label shows the change asked for, even where the cap or 0 cuts it short.
    if (FloorScreen* screen = Screen()) screen->CreateChangeLabel(value, WorldPosition());
    const float m = GetMaxHP();
    const float hp = std::min(m * hpRate() + static_cast<float>(value), m);
    // Hit points are stored as a share of the maximum: 15 of 30 with a change of -20 is held at 0
    // and leads to Death.
    hpRate((hp <= 0 ? 0 : hp) / m);
    if (hpRate() == 0) Death();
}

void Actor::ResumeHP(float value) {
    const float amount = IncreaseOfHealAmount(value);
    const float m = GetMaxHP();
    // Worked out before CalculateHP caps the heal. At 18 of 20, a heal of 5 overflows by 3, and a
    // value of 0.5 for affix 21 turns that into 2 shield points.
    const float overflow = std::max(amount + m * hpRate() - m, 0.0f);
    const float toShield = std::max(GetAffixValue(21), 0.0f);
    if (overflow != 0 && toShield != 0) AddShieldPoint(Mathf::CeilToInt(toShield * overflow));
    CalculateHP(Mathf::CeilToInt(amount));
    if (auto* fx = Effects()) fx->CreateRsmPtc(WorldPosition());
    PlaySound(SoundEffectPath::rSMHP);
}

void Actor::AddAP(int32_t k) {
    if (k == 0) return;
    // The setter caps the sum at the AP limit; the sound and effect play even when nothing was
    // gained.
    ap(Mathf::WrapAdd(ap(), k));
    PlaySound(SoundEffectPath::rSMHP);
    if (auto* fx = Effects()) fx->CreateRsmAP(WorldPosition());
}

void Actor::AddTempAttack(int32_t k) {
    tempAttack(Mathf::WrapAdd(tempAttack(), k));
    if (auto* fx = Effects()) fx->CreateUpPtc(WorldPosition(), static_cast<float>(k));
}

void Actor::AddShieldPoint(int32_t k) {
    shieldPoint(Mathf::WrapAdd(shieldPoint(), k));
    if (auto* fx = Effects()) fx->CreateShieldPtc(WorldPosition(), static_cast<float>(k));
}

void Actor::AddDisposableAttack(int32_t k) {
    disposableAttack(Mathf::WrapAdd(disposableAttack(), k));
    if (auto* fx = Effects()) fx->CreateUpPtc(WorldPosition(), static_cast<float>(k));
}

void Actor::StartDefend() {
    invisiblePoint(0);
    CreateStatusLabel(13, "white");
    StartCoroutine(DefendAction());
}

engine::Routine Actor::DefendAction() {
    // Defending uses no more levels than there is AP. With a defense stat of 2.5 and two levels it
    // adds 5, which lasts until ReadyToAct clears it.
    const int32_t lv = std::min(GetDefendLevel(), ap());
    defense(Mathf::WrapAdd(defense(), Mathf::CeilToInt(GetDefense() * static_cast<float>(lv))));
    co_await engine::Wait(0.5f);
    ap(Mathf::WrapSub(ap(), lv));
    // Defending ends the turn even when AP is left.
    ActEnd();
}

void Actor::Rest() {
    CreateStatusLabel(4, "white");
    // Resting wears invisibility down by one, as a walk does, while striking and defending remove
    // it.
    invisiblePoint(invisiblePoint() - 1);
    GetDAWhenRest();
    ActEnd();
}

// Returns what the struck actor still has to take. With a ratio of 0.5, damage 9 and two others,
// 4.5 rounds up to 5, each takes 2, and 5 is returned.
float Actor::DivideDamageEqually(float damage) {
    const float x = std::max(GetAffixValue(51), 0.0f);
    if (x == 0) return damage;
    std::vector<Actor*> others = FloorEnemies();
    std::erase(others, this);
    if (others.empty()) return damage;
    const auto count = static_cast<int32_t>(others.size());
    const int32_t share = Mathf::FloorToInt(static_cast<double>(Mathf::CeilToInt(x * damage)) / count);
    if (share < 0) return damage;
    for (auto* other : others)
        other->reduceHP(static_cast<float>(share));
    // The shares are whole and rounded up from the ratio, so they can pass a fraction of a point: the
    // struck actor then keeps nothing instead of a negative hit that would fire its injury effects.
    const auto shared = static_cast<int64_t>(share) * count;
    return std::max(damage - static_cast<float>(shared), 0.0f);
}

void Actor::DamageToAllEnemiesAfterKillingEnemies(Actor* enemy, float damage, float hp) {
    const float x = std::max(GetAffixValue(38), 0.0f);
    // Splash needs a kill, so Injured must have run first.
    if (x == 0 || enemy->hpRate() != 0) return;
    // Only the damage beyond the remaining hit points spreads: 12 against 5 with a ratio of 0.5
    // gives 3.5, rounded up to 4 for each enemy.
    const int32_t amount = Mathf::CeilToInt((damage - hp) * x);
    // A kill by less than the last hit point (a fraction rounded up) leaves nothing to splash.
    if (amount <= 0) return;
    for (auto* other : FloorEnemies())
        other->reduceHP(static_cast<float>(amount));
}

void Actor::TheftAttack(Actor* target) {
    const int32_t k = Mathf::CeilToInt(std::max(GetAffixValue(36), 0.0f));
    if (k == 0) return;
    // The same amount leaves one side and joins the other, and neither setter clamps it, so the
    // target's temporary attack can go below 0.
    target->AddTempAttack(-k);
    AddTempAttack(k);
}

void Actor::StunTheEnemy(Actor* actor) {
    const float x = std::max(GetAffixValue(41), 0.0f);
    if (x == 0) return;
    const float r = engine::Random::Value();
    // One value serves as both chance and strength: 0.3 gives one faint point on a roll up to 0.3.
    if (r <= x) actor->faintPoint(Mathf::WrapAdd(actor->faintPoint(), Mathf::CeilToInt(x)));
}

void Actor::StealGold() {
    const float x = std::max(GetAffixValue(43), 0.0f);
    if (x == 0) return;
    Actor* hero = FloorHero();
    if (!hero || hero->gold() == 0) return;
    // Takes no more than the hero has: 5 wanted from 3 takes 3.
    hero->gold(Mathf::WrapSub(hero->gold(), std::min(Mathf::CeilToInt(x), hero->gold())));
    CreateStatusLabel(11, "#C7CAFF");
}

void Actor::CreateHitEffect(engine::Vec3 targetPos) {
    auto* fx = Effects();
    if (!fx) return;
    switch (GetActorPropertyInfo().AEType) {
    case 0:
        fx->CreateCut(targetPos);
        break;
    case 1:
        fx->CreateTap(targetPos);
        break;
    case 2:
        fx->CreateWhip(targetPos);
        break;
    default:
        break;
    }
}

float Actor::CreateProjectile(engine::Vec3 targetPos) {
    auto* fx = Effects();
    // The result is the time the caller waits before the blow lands; without effects there is no
    // wait.
    return fx ? fx->CreateBullet(WorldPosition(), targetPos, GetActorPropertyInfo().AEType) : 0.0f;
}

void Actor::DisplayAttackAnim(engine::Vec3 pos, float time) {
    engine::Vec3 d = pos - WorldPosition();
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Normalised so the lunge has the same length at any distance; two actors on one spot give no
    // direction instead of a division by 0.
    d = length < 1e-5f ? engine::Vec3{} : d * (1 / length);
    // Taken as the resting place, so a lunge must not begin before the last one is back; the waits
    // in AttackController see to that.
    const engine::Vec3 start = gameObject->transform.localPosition;
    // With less motion the attacker holds its place for the same time.
    const float lunge = Accessibility::ReducedMotion() ? 0.0f : 0.2f;
    engine::Tweens::Move(gameObject, start + d * lunge, time).SetEase(engine::Ease::OutQuad);
    engine::Tweens::Move(gameObject, start, time).SetEase(engine::Ease::OutQuad).SetDelay(time);
}
