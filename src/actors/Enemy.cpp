/*
 * Gives Actor its enemy side: numbers and affixes come from the actorInfos record at actorId(),
 * friend and foe are told apart by object tag, and a recovered enemy goes to the current floor's
 * pool. Attack and maximum HP are scaled by the run at each request, so nothing scaled is stored
 * here.
 */
#include "actors/Enemy.h"

#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/IconPath.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/world/SpriteRenderer.h"
#include "map/Floor.h"
#include "map/MapData.h"

#include <cmath>

void Enemy::Init(MapPos mapPos, int32_t id) {
    Actor::Init(mapPos, id);
    // Health is held as a rate, so 1 means full whatever maximum the run's scaling gives.
    hpRate(1);
    shieldPoint(0);
}

void Enemy::UpdateCharacter() {
    LoadBody(IconPath::Address(IconPath::actor, actorId()));
    currDir(Direction::up);
}

void Enemy::Recover() {
    if (Floor* map = CurrentFloor())
        RecoverInto(map->enemyPool);
    else
        Actor::Recover();
}

bool Enemy::IsEnemy(engine::GameObject* obj) { return obj && (obj->tag == "hero" || obj->tag == "summon"); }

bool Enemy::IsFriend(engine::GameObject* obj) { return obj && obj->tag == "enemy"; }

ActorProperty Enemy::GetActorPropertyInfo() {
    auto* gm = GameManager::instance();
    if (!gm || actorId() < 0 || actorId() >= static_cast<int32_t>(gm->configManager.actorInfos.size())) return {};
    ActorProperty p = gm->configManager.actorInfos[actorId()].property.Numbers();
    // Stronger enemies on harder runs and, where the content ramps a tier, on its later floors; in single
    // precision (a whole share leaves the difficulty's factor as it is).
    const MapData* run = Run();
    // Difficulty 0 gives 0.7, 1 gives 1.0 and 2 gives 1.3, each then multiplied by the ramp;
    // without a run, difficulty and level count as 0.
    const float f = (0.3f * static_cast<float>(run ? run->difficulty : 0) + 0.7f) *
                    gm->configManager.EnemyRampAt(run ? run->level : 0);
    // Rounded down: 9 attack at a factor of 1.3 is 11.7, so 11.
    p.attack = engine::Mathf::FloorToInt(f * static_cast<float>(p.attack));
    p.maxHP = engine::Mathf::FloorToInt(f * static_cast<float>(p.maxHP));
    return p;
}

std::string Enemy::GetActorName() {
    auto* gm = GameManager::instance();
    return gm ? gm->languages.GetActorName(actorId()) : "";
}

float Enemy::GetAffixValue(int32_t affixId) {
    const ConfigManager& config = Config();
    return SumOfRecord(config, config.actorInfos, actorId(), affixId, 1.0f);
}
