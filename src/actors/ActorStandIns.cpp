// Plain bodies for rules that are written elsewhere: the behaviour of enemies and summons. Each is replaced
// where those rules are written.
#include "actors/Actor.h"
#include "actors/Enemy.h"
#include "actors/Summon.h"
#include "core/GameManager.h"
#include "engine/Mathf.h"
#include "map/MapManager.h"

#include <algorithm>
#include <cmath>

using engine::Mathf;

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
