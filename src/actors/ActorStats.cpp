/*
 * Each stat is worked out afresh on every call and nothing is stored, so a changed counter, hit
 * point rate or affix shows at the next read. The float stats mostly add flat bonuses, clamp the
 * sum from below and, for some, scale it by one plus a ratio affix. The whole-number stats go
 * through AtLeastOne, except one case of the attack distance. Chances have a lower bound only and
 * may pass 1.
 */
#include "actors/Actor.h"
#include "core/GameManager.h"
#include "engine/Mathf.h"

#include <algorithm>
#include <cstdint>

// The derived stats: base stats, counters and affix sums turned into the numbers the rules use.
// Affixes are referred to by number only; v(n) below is GetAffixValue(n).

namespace {

using engine::Mathf;

// max(base + ceil(bonus), 1): levels, counts and distances never fall below 1.
int32_t AtLeastOne(int32_t base, float bonus) {
    // Rounding up makes a bonus of 0.2 count as a whole step, while -1.5 takes away only 1: base 3
    // gives 4 and 2.
    return std::max(Mathf::WrapAdd(base, Mathf::CeilToInt(bonus)), 1);
}

} // namespace

// With this body every affix term is 0, so the stats come down to their base values and counters.
float Actor::GetAffixValue(int32_t) {
    return 0;
}

// The floor of 1 comes before the ratio. Attack 5, tempAttack 2 and atkDebuffer -10 make -3,
// raised to 1; a ratio of 0.5 then gives 1.5, and a ratio of -0.5 gives 0.5. The debuffer is
// added, so it must be negative to weaken.
float Actor::GetAttack() {
    const ActorProperty p = GetActorPropertyInfo();
    const int32_t counters = Mathf::WrapAdd(Mathf::WrapAdd(p.attack, tempAttack()), atkDebuffer());
    const float raw = static_cast<float>(counters) + IncreaseAttackWhenFullHP() + IncreaseAttackWhenDying() +
                      GetAffixValue(0);
    return std::max(raw, 1.0f) * (1 + GetAffixValue(75));
}

float Actor::GetMaxHP() {
    const ActorProperty p = GetActorPropertyInfo();
    const float raw = static_cast<float>(Mathf::WrapAdd(p.maxHP, tempMaxHP())) + GetAffixValue(1);
    return std::max(raw, 1.0f) * (1 + GetAffixValue(76));
}

// Only the rate is kept, so current hit points move with the maximum: at rate 0.5, a maximum going
// from 40 to 60 lifts them from 20 to 30.
float Actor::GetHP() {
    return GetMaxHP() * hpRate();
}

float Actor::GetDefense() {
    // The comparison is exact: a rate even slightly under 1 loses this bonus.
    const float whenUnhurt = hpRate() == 1 ? GetAffixValue(70) : 0;
    return std::max(whenUnhurt + GetAffixValue(37) + 1, 0.0f);
}

float Actor::GetCritChance() {
    return std::max(0.1f * static_cast<float>(invisiblePoint()) + GetAffixValue(2), 0.0f);
}

float Actor::GetCritDamage() {
    return std::max(GetAffixValue(3) + 2, 0.1f);
}

float Actor::GetMagicAttack() {
    const float raw = GetAffixValue(5) + static_cast<float>(magicPoint()) + 10;
    return std::max(raw, 1.0f) * (1 + GetAffixValue(73));
}

float Actor::GetMagicCritChance() {
    // The points act as a switch: one point or five give the same 0.4.
    const float fromPoints = magicCritPoint() > 0 ? 0.4f : 0.0f;
    return std::max(fromPoints + GetAffixValue(15), 0.0f);
}

float Actor::GetBlockChance() {
    return std::max(GetAffixValue(7), 0.0f);
}

float Actor::GetBlockAmount() {
    return std::max(GetAffixValue(13) + 2, 0.0f) * (1 + GetAffixValue(72));
}

float Actor::GetPoisonAttack() {
    return std::max(GetAffixValue(8), 0.0f) * (1 + GetAffixValue(77));
}

float Actor::GetBrokenAttack() {
    return std::max(GetAffixValue(40), 0.0f);
}

float Actor::GetSuckingBloodAttackChance() {
    return std::max(GetAffixValue(9), 0.0f);
}

float Actor::GetRatioOfSuckingBlood() {
    return std::max(GetAffixValue(17) + 0.1f, 0.0f);
}

float Actor::GetAmountOfInjuryReflex() {
    return std::max(GetAffixValue(6), 0.0f) * (1 + GetAffixValue(78));
}

float Actor::GetCounterattackChance() {
    return std::max(GetAffixValue(11), 0.0f);
}

float Actor::GetContinuousAttackChance() {
    return std::max(GetAffixValue(12), 0.0f);
}

float Actor::GetNumberOfContinuousAttack() {
    return std::max(GetAffixValue(20) + 1, 0.0f);
}

float Actor::IncreaseAttackWhenFullHP() {
    return hpRate() == 1 ? GetAffixValue(18) : 0;
}

float Actor::IncreaseAttackWhenDying() {
    // Strictly below a fifth; a rate of exactly 0.2f gets nothing.
    return hpRate() < 0.2f ? GetAffixValue(24) : 0;
}

// The affix is this actor's and the rate is the target's; target must not be null.
float Actor::IncreaseDamageWhenEnemyFullHP(Actor* target) {
    return target->hpRate() == 1 ? GetAffixValue(14) : 0;
}

float Actor::IncreaseDamageWhenEnemyHalfHP(Actor* target) {
    // A rate of exactly 0.5 does not count, and no target can earn both this bonus and the
    // full-health one.
    return target->hpRate() < 0.5f ? GetAffixValue(16) : 0;
}

float Actor::IncreaseDamageRatioFromMaxHP(float damage) {
    // The share is of this actor's own maximum, not the target's: 0.1 of 50 added to damage 8
    // gives 13.
    return std::max(GetAffixValue(28) * GetMaxHP() + damage, 1.0f);
}

float Actor::DamageFluctuation() {
    return std::max(GetAffixValue(46), 0.0f);
}

float Actor::IncreaseOfGold(float gold) {
    return GetAffixValue(10) + gold;
}

float Actor::IncreaseOfHealAmount(float baseHealAmount) {
    return std::max(GetAffixValue(22) + baseHealAmount, 0.0f) * (1 + GetAffixValue(74));
}

float Actor::IncreaseMagicAttackAccordingToTheNumberOfEnemies(int32_t targetNums, int32_t atkNums,
                                                              float damage) {
    if (targetNums == 0) return damage; // a spell with no target gains nothing (and divides by nothing)
    // With atkNums 9, targetNums 3, damage 10 and affix 39 at 0.5, the shortfall of 6 adds 6 * 10
    // * 0.5 / 3 = 10, giving 20. More targets than atkNums makes the shortfall negative and lowers
    // the damage.
    const float shortOfRange = static_cast<float>(Mathf::WrapAdd(atkNums, -targetNums));
    return damage +
           shortOfRange * damage * std::max(GetAffixValue(39), 0.0f) / static_cast<float>(targetNums);
}

float Actor::IncreaseAttackOfSummon(float attack) {
    return std::max(GetAffixValue(42) + attack, 1.0f) * (1 + GetAffixValue(71));
}

float Actor::IncreaseMaxHPOfSummon(float hp) {
    return std::max(GetAffixValue(19) + hp, 1.0f) * (1 + GetAffixValue(79));
}

float Actor::GetChanceOfSummonDoubleProperty() {
    return std::max(GetAffixValue(44), 0.0f);
}

float Actor::GetChanceOfSummoningTheMaximumNumber() {
    return std::max(GetAffixValue(64), 0.0f);
}

float Actor::GetHealAmountFromFountainOfLife() {
    return std::max(GetAffixValue(59) + 15, 1.0f);
}

int32_t Actor::GetAPLimit() {
    return AtLeastOne(GetActorPropertyInfo().MPLimit, GetAffixValue(54));
}

int32_t Actor::GetAPResume() {
    return AtLeastOne(GetActorPropertyInfo().MPResume, GetAffixValue(60));
}

int32_t Actor::GetMoveDistance() {
    return AtLeastOne(GetActorPropertyInfo().mDis, GetAffixValue(53));
}

int32_t Actor::GetAttackDistance() {
    const ActorProperty p = GetActorPropertyInfo();
    // Type 0 ignores affix 55 and skips the floor of 1, so its distance can be 0 or less, for
    // which RangeAround returns an empty range.
    if (p.AType == 0) return p.attackDis;
    return AtLeastOne(p.attackDis, GetAffixValue(55));
}

int32_t Actor::GetAttackLevel() {
    return AtLeastOne(1, GetAffixValue(56));
}

int32_t Actor::GetDefendLevel() {
    return AtLeastOne(1, GetAffixValue(61));
}

int32_t Actor::GetSummonLevel() {
    return AtLeastOne(1, GetAffixValue(68));
}

int32_t Actor::GetLimitNumberOfSummons() {
    return AtLeastOne(1, GetAffixValue(57));
}

int32_t Actor::GetNumberOfSoulsInChest() {
    return AtLeastOne(3, GetAffixValue(58));
}

int32_t Actor::GetRangeOfMagicAttack() {
    return AtLeastOne(2, GetAffixValue(62));
}
