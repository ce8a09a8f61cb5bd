/*
 * Turns affix values into changes of an actor's state at set moments of play. Each method reads
 * one value through GetAffixValue and passes it on as points, healing, AP, attack or a buff; a
 * value of 0 adds nothing. The three-round and third-attack effects share AdvanceEveryThird but
 * keep separate counters. Enemy::Death shows the order for a kill: the hero's rewards first, then
 * the effects on FloorEnemies(), and the poison transfer last.
 */
#include "actors/Actor.h"
#include "actors/ActorEffects.h"
#include "actors/Shown.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Scene.h"

#include <algorithm>

// The affix effects that fire at a moment of the game: floor start, turn start and end, hits, rest,
// injury, an enemy's death and the hero's spell.

namespace {

using engine::Mathf;

// ceil(max(v, 0)): the whole amount of a trigger that never works backwards.
int32_t PositiveWhole(float v) {
    // Clamping comes before rounding: 0.2 gives 1, while -3 gives 0 and so leaves the caller's
    // points as they are.
    return Mathf::CeilToInt(std::max(v, 0.0f));
}

// Every third counted event fires: the counter advances, then fires on a multiple of 3.
bool AdvanceEveryThird(int32_t& counter) {
    // The counter is the caller's own field, changed by reference: starting from 0, two calls pass
    // without firing, the third fires, and so does the sixth.
    counter = Mathf::WrapAdd(counter, 1);
    return counter % 3 == 0;
}

} // namespace

void Actor::InvisibleAtTheBeginningOfTheBattle() {
    const float x = std::max(GetAffixValue(45), 0.0f);
    if (x != 0) invisiblePoint(Mathf::WrapAdd(invisiblePoint(), Mathf::CeilToInt(x)));
}

void Actor::HealingSelfAtTheBeginningOfTheBattle() {
    const float x = std::max(GetAffixValue(33), 0.0f);
    // The value is a share of maximum HP: 0.1 with 50 maximum HP heals 5. The round-end heal
    // passes its value on unmultiplied.
    if (x != 0) ResumeHP(x * GetMaxHP());
}

void Actor::GetDodgePointAtTheBeginningOfTheBattle() {
    const float x = std::max(GetAffixValue(23), 0.0f);
    if (x != 0) dodgePoint(Mathf::WrapAdd(dodgePoint(), Mathf::CeilToInt(x)));
}

void Actor::GetMagicCritPointAtTheBeginningOfTheBattle() {
    magicCritPoint(Mathf::WrapAdd(magicCritPoint(), PositiveWhole(GetAffixValue(65))));
}

void Actor::IncreaseAllFriendlyAttackEveryThreeRounds() {
    const int32_t k = Mathf::CeilToInt(GetAffixValue(29));
    // k is tested first, so the counter stands still while the value rounds to 0. Nothing is
    // clamped here, so -2 is passed on as -2.
    if (k == 0 || !AdvanceEveryThird(incAllEnemyATKCount)) return;
    for (auto* enemy : FloorEnemies())
        enemy->AddTempAttack(k);
}

void Actor::AllFriendlyAddShieldEveryThreeRounds() {
    const int32_t k = Mathf::CeilToInt(GetAffixValue(30));
    if (k == 0 || !AdvanceEveryThird(incAllEnemySPCount)) return;
    for (auto* enemy : FloorEnemies())
        enemy->AddShieldPoint(k);
}

void Actor::GetDPEveryThreeRounds() {
    const int32_t k = PositiveWhole(GetAffixValue(47));
    if (k == 0 || !AdvanceEveryThird(dodgeCount)) return;
    dodgePoint(Mathf::WrapAdd(dodgePoint(), k));
    if (auto* fx = Effects()) fx->CreateDodgePtc(WorldPosition(), static_cast<float>(k));
}

void Actor::GetSPWhenRoundEnd() {
    const int32_t k = PositiveWhole(GetAffixValue(48));
    if (k != 0) AddShieldPoint(k);
}

void Actor::HealingSelfWhenRoundEnd() {
    const float x = std::max(GetAffixValue(50), 0.0f);
    if (x != 0) ResumeHP(x);
}

void Actor::HealingAllSummonEveryThreeRounds() {
    const float x = std::max(GetAffixValue(34), 0.0f);
    if (x == 0 || !AdvanceEveryThird(summonsRSMCount)) return;
    // The carrier's heal bonuses apply here, each summon's own ones once more in its ResumeHP.
    const float heal = IncreaseOfHealAmount(x);
    for (auto* obj : engine::Scene::Current().FindGameObjectsWithTag("summon"))
        if (auto* summon = obj->GetComponent<Actor>()) summon->ResumeHP(heal);
}

void Actor::IncreaseTempAttackEveryThirdAttack() {
    const int32_t k = Mathf::CeilToInt(GetAffixValue(32));
    if (k != 0 && AdvanceEveryThird(numberOfAttacks)) AddTempAttack(k);
}

void Actor::GetDAWhenRest() {
    const float x = std::max(GetAffixValue(49), 0.0f);
    if (x != 0) AddDisposableAttack(Mathf::CeilToInt(x));
}

void Actor::GetDisposableAttackWhenInjury(float damage) {
    const float x = std::max(GetAffixValue(35), 0.0f);
    // Scales with the blow: 0.25 at 10 damage is 2.5, rounded up to 3.
    if (x != 0) AddDisposableAttack(Mathf::CeilToInt(x * damage));
}

void Actor::GetAPWhenInjury() {
    const float x = std::max(GetAffixValue(25), 0.0f);
    if (x != 0) AddAP(Mathf::CeilToInt(x));
}

void Actor::ReduceAttackWhenInjury(float damage) {
    // The sign is flipped, so a negative value raises the debuff: -0.5 at 5 damage adds 3. A
    // positive 0.5 gives -2.5, rounded up to -2, and lowers it.
    const int32_t k = Mathf::CeilToInt(-GetAffixValue(69) * damage);
    if (k == 0) return;
    atkDebuffer(Mathf::WrapAdd(atkDebuffer(), k));
    if (auto* fx = Effects()) fx->CreateUpPtc(WorldPosition(), static_cast<float>(k));
}

void Actor::HealingSelfWhenEnemyDie() {
    const float x = std::max(GetAffixValue(31), 0.0f);
    if (x != 0) ResumeHP(x);
}

void Actor::GetAPWhenEnemyDie() {
    const float x = std::max(GetAffixValue(52), 0.0f);
    if (x != 0) AddAP(Mathf::CeilToInt(x));
}

void Actor::IncreaseMaxHPWhenEnemyDie() {
    const float x = GetAffixValue(67);
    if (x == 0) return;
    auto* heroObj = engine::Scene::Current().FindWithTag("hero");
    auto* hero = heroObj ? heroObj->GetComponent<Actor>() : nullptr;
    // The gain is kept as a buff of affix 1 on the actor tagged hero, whichever actor carries
    // affix 67.
    if (hero) hero->AddBuff(AffixValue{1, x});
    MarkShown(Shown::values);
}

void Actor::IncreaseAttackWhenFriendlyDied() {
    const int32_t k = Mathf::CeilToInt(GetAffixValue(26));
    if (k != 0) AddTempAttack(k);
}

void Actor::IncreaseMaxHPWhenFriendlyDied() {
    const int32_t k = Mathf::CeilToInt(GetAffixValue(27));
    if (k == 0) return;
    tempMaxHP(Mathf::WrapAdd(tempMaxHP(), k));
    if (auto* fx = Effects()) fx->CreateDownPtc(WorldPosition(), static_cast<float>(k));
}

void Actor::TransferOfPoisonPoint(int32_t pp) {
    const float x = GetAffixValue(63);
    // Returning before the draw leaves the random sequence untouched when there is nothing to pass
    // on.
    if (pp == 0 || x == 0) return;
    const std::vector<Actor*> enemies = FloorEnemies();
    if (enemies.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(enemies.size()));
    Actor* chosen = enemies[static_cast<size_t>(pick)];
    // Adds to the poison already there, rounded up: 0.5 of 5 points gives the chosen enemy 3 more.
    chosen->poisonPoint(Mathf::WrapAdd(chosen->poisonPoint(), Mathf::CeilToInt(x * static_cast<float>(pp))));
}

void Actor::GetMagicPointAfterMagicAttack() {
    magicPoint(Mathf::WrapAdd(magicPoint(), PositiveWhole(GetAffixValue(66))));
}
