/*
 * Keeps the numbers of one actor and drives its turn. ReadyToAct starts ActReadly2, which waits,
 * ticks poison and goes on to ActReadly; that either calls StartToAct or ends the turn through
 * ActEnd, which hands over to the floor's next actor. A walk alternates between StartMove and
 * OnMoveComplete, one cell at a time, until MoveEnd pays for it and returns to ActReadly. Most
 * setters clamp and mark what a board must redraw, so changes go through them rather than the
 * fields.
 */
#include "actors/Actor.h"

#include "actors/ActorEffects.h"
#include "actors/Shown.h"
#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/PPKey.h"
#include "core/SoundEffectPath.h"
#include "engine/GameObjPool.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Tweens.h"
#include "engine/world/SpriteRenderer.h"
#include "map/Floor.h"
#include "map/FloorScreen.h"
#include "replay/RecordedCommand.h"
#include "replay/RunRecorder.h"

#include <algorithm>
#include <cmath>

Actor::Actor() = default;
Actor::~Actor() = default;

void Actor::CreateStatusLabel(int32_t textIdx, const char* color) {
    if (FloorScreen* ui = Screen()) ui->CreateLabel(textIdx, gameObject ? gameObject->Position() : engine::Vec3{}, color, 0);
}

void Actor::poisonPoint(int32_t value) {
    // Compared before the store, so a rise from 2 to 5 raises the label and the tick from 5 to 4
    // does not.
    if (value > _poisonPoint) CreateStatusLabel(5, "green");
    _poisonPoint = std::max(value, 0);
    MarkShown(Shown::poison);
}

void Actor::hpRate(float value) {
    // Not-a-number counts as dead rather than poisoning every later comparison.
    _hpRate = value > 0 ? value : 0;
    MarkShown(Shown::hp);
}

void Actor::ap(int32_t value) {
    // Capped above but not below: a cost larger than what is left gives a negative number, which
    // ActReadly treats like 0.
    _ap = std::min(value, GetAPLimit());
    MarkShown(Shown::ap);
}

void Actor::shieldPoint(int32_t value) {
    _shieldPoint = std::max(value, 0);
    MarkShown(Shown::shield);
}

void Actor::disposableAttack(int32_t value) {
    _disposableAttack = std::max(value, 0);
    MarkShown(Shown::disposableAttack);
}

void Actor::magicCritPoint(int32_t value) {
    _magicCritPoint = std::max(value, 0);
    MarkShown(Shown::magicCrit);
}

void Actor::brokenPoint(int32_t value) {
    if (value > _brokenPoint) CreateStatusLabel(6, "#FF798C");
    _brokenPoint = std::max(value, 0);
    MarkShown(Shown::broken);
}

void Actor::faintPoint(int32_t value) {
    if (value > _faintPoint) CreateStatusLabel(7, "#91D5FF");
    _faintPoint = std::max(value, 0);
    MarkShown(Shown::faint);
}

void Actor::invisiblePoint(int32_t value) {
    // The clamp lets MoveEnd and Rest subtract one without first testing for 0.
    _invisiblePoint = std::max(value, 0);
    MarkShown(Shown::invisible);
    if (sprite) sprite->color = engine::Color{1, 1, 1, _invisiblePoint > 0 ? 0.4f : 1.0f};
}

void Actor::dodgePoint(int32_t value) {
    _dodgePoint = std::max(value, 0);
    MarkShown(Shown::dodge);
}

void Actor::magicPoint(int32_t value) {
    _magicPoint = std::max(value, 0);
    MarkShown(Shown::magic);
}

void Actor::defense(int32_t value) {
    _defense = std::max(value, 0);
    MarkShown(Shown::defense);
}

void Actor::tempAttack(int32_t value) {
    _tempAttack = value;
    MarkShown(Shown::attack);
}

void Actor::tempMaxHP(int32_t value) {
    _tempMaxHP = value;
    MarkShown(Shown::hp);
}

void Actor::gold(int32_t value) { _gold = std::max(value, 0); }

void Actor::atkDebuffer(int32_t value) {
    _atkDebuffer = value;
    MarkShown(Shown::attack);
}

void Actor::currDir(Direction value) {
    _currDir = value;
    if (!sprite) return;
    // Up and down leave the flip alone, so the picture keeps the side it last faced.
    if (value == Direction::left) sprite->flipX = true;
    if (value == Direction::right) sprite->flipX = false;
}

void Actor::Init(MapPos mapPos, int32_t id) {
    actorId(id);
    currPos = std::make_shared<MapPos>(mapPos.x, mapPos.y);
    // The reset comes before UpdateCharacter, so whatever a kind of actor sets there is not wiped
    // again.
    ResetProperties();
    UpdateCharacter();
    fastModeRes = engine::Prefs::GetInt(PPKey::fastMode, 0);
}

void Actor::SetFastMode(bool fast) {
    engine::Prefs::SetInt(PPKey::fastMode, fast ? 1 : 0);
    for (Actor* actor : engine::Scene::Current().FindObjectsOfType<Actor>(true))
        actor->fastModeRes = fast ? 1 : 0;
    RunRecorder* recorder = Recorder();
    // The change of pace is recorded only while a hero is on the scene; elsewhere just the
    // preference and the actors change.
    if (recorder && engine::Scene::Current().FindWithTag("hero")) recorder->Add(RecordedCommand::Pace(fast));
}

// Hit point rate, shield, gold and defense are not touched here; defense is cleared by ReadyToAct
// at each turn.
void Actor::ResetProperties() {
    poisonPoint(0);
    ap(0);
    tempAttack(0);
    tempMaxHP(0);
    magicPoint(0);
    disposableAttack(0);
    numberOfAttacks = 0;
    magicCritPoint(0);
    brokenPoint(0);
    faintPoint(0);
    invisiblePoint(0);
    dodgePoint(0);
    summonsRSMCount = 0;
    dodgeCount = 0;
    incAllEnemyATKCount = 0;
    incAllEnemySPCount = 0;
    atkDebuffer(0);
}

engine::Vec3 Actor::LocalPositionOfCell(int32_t x, int32_t y) const {
    Floor* map = CurrentFloor();
    const engine::Vec3 world = map ? map->CellToWorld(x, y) : engine::Vec3{float(x), float(y), 0};
    const engine::GameObject* parent = gameObject ? gameObject->parent() : nullptr;
    // Only the parent's position is taken off, so the result holds for a parent without rotation
    // or scale.
    return parent ? world - parent->Position() : world;
}

void Actor::SetDirection(const MapPos& tempPos) {
    if (currPos && tempPos.Equals(*currPos)) return;
    Floor* map = CurrentFloor();
    const engine::Vec3 cell = map ? map->CellToWorld(tempPos.x, tempPos.y)
                                  : engine::Vec3{float(tempPos.x), float(tempPos.y), 0};
    engine::Vec3 v = cell - (gameObject ? gameObject->transform.localPosition : engine::Vec3{});
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    v = length > 0.00001f ? v * (1.0f / length) : engine::Vec3{};
    // Sideways wins over vertical: up and down need an x of exactly 0, so a direction of (-0.1,
    // 0.9) faces left. A zero direction faces right.
    Direction dir = Direction::right;
    if (v.x < 0)
        dir = Direction::left;
    else if (v.x == 0 && v.y > 0)
        dir = Direction::up;
    else if (v.x == 0 && v.y < 0)
        dir = Direction::down;
    if (dir != _currDir) currDir(dir);
}

void Actor::Recover() {
    if (Floor* map = CurrentFloor(); map && currPos) map->ClearElement(currPos->x, currPos->y, gameObject);
    // A walk or lunge still under way would otherwise go on moving an object that has left its
    // cell.
    if (gameObject) engine::Tweens::KillTweensOf(gameObject);
}

void Actor::LoadBody(const std::string& address) {
    if (sprite) sprite->address = address;
}

void Actor::RecoverInto(GameObjPool& pool) {
    // Named with its class so that an override of Recover can call RecoverInto without being
    // called back. The cell is cleared before the object goes to the pool, where it can be taken
    // for another use.
    Actor::Recover();
    pool.Put(gameObject);
    if (FloorScreen* ui = Screen()) ui->LeaveBoards(this);
}

ActorProperty Actor::GetActorPropertyInfo() { return ActorProperty{}; }


void Actor::BeginningOfTheBattle() {
    InvisibleAtTheBeginningOfTheBattle();
    HealingSelfAtTheBeginningOfTheBattle();
    GetDodgePointAtTheBeginningOfTheBattle();
    GetMagicCritPointAtTheBeginningOfTheBattle();
}

void Actor::ReadyToAct() {
    defense(0);
    StartCoroutine(ActReadly2());
}

engine::Routine Actor::ActReadly2() {
    // The turn starts once the work that handed it over is done (the blow that felled the actor before, and
    // all that its fall sets off), at any pace: fast mode leaves out only the pause.
    co_await engine::Wait(fastModeRes == 0 ? 0.25f : 0.0f);
    if (poisonPoint() > 0) {
        if (ActorEffects* fx = Effects()) fx->CreatePoisonPtc(gameObject->Position());
        // The tick goes through reduceHP, so shield absorbs it first. It deals the current points
        // and then drops by one: 3 points cost 3, 2 and 1 over three turns.
        reduceHP(static_cast<float>(poisonPoint()));
        poisonPoint(poisonPoint() - 1);
        co_await engine::Wait(0.75f);
    }
    IncreaseAllFriendlyAttackEveryThreeRounds();
    AllFriendlyAddShieldEveryThreeRounds();
    co_await StartCoroutine(ActReadly());
}

engine::Routine Actor::ActReadly() {
    // A fallen actor stops without ending its turn here; ActorBehaviour::LeaveFloor passes the
    // turn on for actors that leave through it.
    if (hpRate() == 0) co_return;
    if (ap() <= 0) {
        ActEnd();
        co_return;
    }
    // Tested after AP, so an actor with no AP left keeps its faint points for a later turn.
    // Fainting costs one point and the rest of the turn, but no AP.
    if (faintPoint() > 0) {
        if (ActorEffects* fx = Effects()) fx->CreateFaint(gameObject->Position());
        co_await engine::Wait(1.0f);
        faintPoint(faintPoint() - 1);
        ActEnd();
        co_return;
    }
    StartToAct();
}

void Actor::ActEnd() {
    isEndOfTurn = true;
    atkDebuffer(0);
    GetDPEveryThreeRounds();
    GetSPWhenRoundEnd();
    HealingSelfWhenRoundEnd();
    HealingAllSummonEveryThreeRounds();
    // Handing over comes last, so the effects above are settled before the next actor begins.
    if (Floor* map = CurrentFloor()) map->NextActorAct();
}

void Actor::StartMove(std::vector<MapPos::Ptr> path) {
    // A walk of no steps still spends the action, so a caller can never stall the turn with it.
    if (path.empty()) {
        MoveEnd();
        return;
    }
    PlayFootSteps();
    SetDirection(*path[0]);
    const engine::Vec3 to = LocalPositionOfCell(path[0]->x, path[0]->y);
    const float duration = fastModeRes == 1 ? 0.0f : 0.15f;
    // The callback holds its own copy of the path, because the walk goes on after this call
    // returns.
    engine::Tweens::Move(gameObject, to, duration).OnComplete([this, path] { OnMoveComplete(path); });
}

void Actor::OnMoveComplete(std::vector<MapPos::Ptr> path) {
    // Copied out first, since the erase below drops the path's hold on this cell.
    const MapPos step = *path[0];
    if (Floor* map = CurrentFloor()) {
        if (currPos) map->ClearElement(currPos->x, currPos->y, gameObject);
        map->SetElement(step.x, step.y, gameObject);
    }
    currPos = std::make_shared<MapPos>(step.x, step.y);
    path.erase(path.begin());
    // An actor that fell during the step walks no further, and MoveEnd is not reached.
    if (hpRate() == 0) return;
    if (!path.empty())
        StartMove(std::move(path));
    else
        MoveEnd();
}

void Actor::MoveEnd() {
    // The whole walk costs one AP, whatever its number of steps.
    ap(ap() - 1);
    invisiblePoint(invisiblePoint() - 1);
    magicPoint(0);
    StartCoroutine(ActReadly());
}

void Actor::PlayFootSteps() {
    if (SoundManager* sound = Sounds()) sound->PlayEffect(SoundEffectPath::mouseMove, 1);
}

// Moves at once, with no tween and no AP. The floor's element, currPos and the transform must
// change together, as searches and strikes read the first two while the player sees the third.
void Actor::ChangePos(const MapPos& tPos) {
    if (Floor* map = CurrentFloor()) {
        if (currPos) map->ClearElement(currPos->x, currPos->y, gameObject);
        map->SetElement(tPos.x, tPos.y, gameObject);
    }
    currPos = std::make_shared<MapPos>(tPos.x, tPos.y);
    if (gameObject) gameObject->transform.localPosition = LocalPositionOfCell(tPos.x, tPos.y);
}
