#pragma once

#include "actors/Actor.h"

// A computer-controlled opponent of the hero and its summons.
class Enemy : public Actor {
public:
    void Init(MapPos mapPos, int32_t id) override;
    void UpdateCharacter() override;
    void Recover() override;
    void StartToAct() override;
    void Death() override;
    bool IsEnemy(engine::GameObject* obj) override;
    bool IsFriend(engine::GameObject* obj) override;
    ActorProperty GetActorPropertyInfo() override;
    std::string GetActorName() override;
    // The record's affixes unscaled.
    float GetAffixValue(int32_t affixId) override;

    // ---- behaviour (EnemyBehaviour.cpp) ----
    // Strikes or walks toward the nearest visible hero or summon, or rests.
    void AttackEnemy();
    void MoveToPos(MapPos::Ptr pos);
};
