// Plain bodies for rules that are written elsewhere: the derived stats and the combat actions, and the
// behaviour of enemies and summons. Each is replaced where those rules are written.
#include "actors/Actor.h"
#include "actors/Enemy.h"
#include "actors/Summon.h"
#include "core/GameManager.h"
#include "engine/Mathf.h"
#include "map/MapManager.h"

#include <algorithm>
#include <cmath>

using engine::Mathf;

float Actor::GetAffixValue(int32_t) { return 0; }

int32_t Actor::GetAPLimit() { return std::max(GetActorPropertyInfo().MPLimit + Mathf::CeilToInt(GetAffixValue(54)), 1); }

int32_t Actor::GetAPResume() {
    return std::max(GetActorPropertyInfo().MPResume + Mathf::CeilToInt(GetAffixValue(60)), 1);
}

int32_t Actor::GetMoveDistance() { return std::max(GetActorPropertyInfo().mDis + Mathf::CeilToInt(GetAffixValue(53)), 1); }

int32_t Actor::GetAttackDistance() {
    const ActorProperty p = GetActorPropertyInfo();
    if (p.AType == 0) return p.attackDis;
    return std::max(p.attackDis + Mathf::CeilToInt(GetAffixValue(55)), 1);
}

float Actor::GetMaxHP() {
    const ActorProperty p = GetActorPropertyInfo();
    return std::max(static_cast<float>(p.maxHP + tempMaxHP()) + GetAffixValue(1), 1.0f) * (1 + GetAffixValue(76));
}

void Actor::reduceHP(float value) {
    if (hpRate() == 0) return;
    const int32_t s = shieldPoint();
    shieldPoint(s - Mathf::CeilToInt(value));
    const float rest = std::max(value - static_cast<float>(s), 0.0f);
    const float maxHP = GetMaxHP();
    const float hp = std::min(std::max(maxHP * hpRate() - static_cast<float>(Mathf::CeilToInt(rest)), 0.0f), maxHP);
    hpRate(hp / maxHP);
    if (hpRate() == 0) Death();
}

void Actor::StartDefend() { ActEnd(); }

void Actor::Rest() { ActEnd(); }

void Actor::StartAttack(Actor*) {
    ap(ap() - 1);
    StartCoroutine(ActReadly());
}

void Actor::CreateHitEffect(engine::Vec3) {}

float Actor::CreateProjectile(engine::Vec3) { return 0; }

void Enemy::StartToAct() { Rest(); }

void Enemy::Death() {
    Recover();
    auto* gm = GameManager::instance();
    if (gm && gm->map && gm->map->currActor == gameObject) gm->map->NextActorAct();
}

void Summon::StartToAct() { Rest(); }

void Summon::Death() {
    Recover();
    auto* gm = GameManager::instance();
    if (gm && gm->map && gm->map->currActor == gameObject) gm->map->NextActorAct();
}

ActorProperty Summon::GetActorPropertyInfo() {
    auto* gm = GameManager::instance();
    if (!gm || actorId() < 0 || actorId() >= static_cast<int32_t>(gm->configManager.summonInfos.size())) return {};
    ActorProperty p = gm->configManager.summonInfos[actorId()].property;
    p.attack *= level;
    p.maxHP *= level;
    return p;
}
