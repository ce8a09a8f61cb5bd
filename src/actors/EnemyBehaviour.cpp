// How an enemy chooses its target, and what its death pays and sets off.
#include "actors/ActorBehaviour.h"
#include "actors/Enemy.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Scene.h"

namespace {

const ActorInfo* Record(int32_t id) {
    auto* gm = GameManager::instance();
    if (!gm || id < 0 || id >= static_cast<int32_t>(gm->configManager.actorInfos.size())) return nullptr;
    return &gm->configManager.actorInfos[static_cast<size_t>(id)];
}

// The gold a kill pays before the hero's bonus.
float BaseGold(int32_t type) {
    switch (static_cast<EnemyType>(type)) {
    case EnemyType::boss: return 98;
    case EnemyType::elite: return 48;
    case EnemyType::normal: break;
    }
    return 18;
}

} // namespace

void Enemy::StartToAct() { AttackEnemy(); }

void Enemy::AttackEnemy() {
    // An invisible hero or summon is not seen.
    ActorBehaviour::AttackEnemy(*this, [this](engine::GameObject* obj) {
        if (!IsEnemy(obj)) return false;
        const auto* actor = obj->GetComponent<Actor>();
        return actor && actor->invisiblePoint() == 0;
    });
}

void Enemy::MoveToPos(MapPos::Ptr pos) { ActorBehaviour::MoveToPos(*this, pos); }

void Enemy::Death() {
    Actor* hero = FloorHero();
    // The rewards go to the hero whoever dealt the blow.
    if (hero) {
        const ActorInfo* info = Record(actorId());
        const float r = engine::Random::Value();
        const float base = BaseGold(info ? info->type : 0) + static_cast<float>(engine::Mathf::CeilToInt(4 * r));
        hero->gold(engine::Mathf::SaturateAdd(hero->gold(), engine::Mathf::CeilToInt(hero->IncreaseOfGold(base))));
        hero->HealingSelfWhenEnemyDie();
        hero->GetAPWhenEnemyDie();
        hero->IncreaseMaxHPWhenEnemyDie();
    }
    const int32_t poison = poisonPoint();
    Recover();
    for (Actor* friendly : FloorEnemies()) {
        friendly->IncreaseAttackWhenFriendlyDied();
        friendly->IncreaseMaxHPWhenFriendlyDied();
    }
    if (hero) hero->TransferOfPoisonPoint(poison);
    ActorBehaviour::PassTurnIfCurrent(*this);
}
