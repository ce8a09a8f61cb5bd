// A summon's stats through the hero's summon affixes, its target choice, and its removal.
#include "actors/ActorBehaviour.h"
#include "actors/Summon.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"

#include <algorithm>

namespace {

const SummonInfo* Record(int32_t id) {
    auto* gm = GameManager::instance();
    if (!gm || id < 0 || id >= static_cast<int32_t>(gm->configManager.summonInfos.size())) return nullptr;
    return &gm->configManager.summonInfos[static_cast<size_t>(id)];
}

} // namespace

ActorProperty Summon::GetActorPropertyInfo() {
    const SummonInfo* info = Record(actorId());
    if (!info) return {};
    ActorProperty p = info->property.Numbers();
    // The hero's summon affixes raise the record; a level-2 summon has both doubled.
    Actor* hero = FloorHero();
    const float attack = hero ? hero->IncreaseAttackOfSummon(static_cast<float>(p.attack)) : static_cast<float>(p.attack);
    const float maxHP = hero ? hero->IncreaseMaxHPOfSummon(static_cast<float>(p.maxHP)) : static_cast<float>(p.maxHP);
    p.attack = level * engine::Mathf::CeilToInt(attack);
    p.maxHP = level * engine::Mathf::CeilToInt(maxHP);
    return p;
}

void Summon::StartToAct() { AttackEnemy(); }

void Summon::AttackEnemy() {
    ActorBehaviour::AttackEnemy(*this, [this](engine::GameObject* obj) { return IsEnemy(obj); });
}

void Summon::MoveToPos(MapPos::Ptr pos) { ActorBehaviour::MoveToPos(*this, pos); }

void Summon::BeAttacked() { Recover(); }

void Summon::Death() { ActorBehaviour::LeaveFloor(*this); }
