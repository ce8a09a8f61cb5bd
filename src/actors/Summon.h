#pragma once

#include "actors/Actor.h"

// An ally summoned by the hero; a level-2 summon wears a crown.
class Summon : public Actor {
public:
    int32_t level = 1;
    engine::GameObject* crown = nullptr;

    void Init(MapPos mapPos, int32_t id, int32_t lv);
    void UpdateCharacter() override;
    void Recover() override;
    void StartToAct() override;
    void Death() override;
    bool IsEnemy(engine::GameObject* obj) override;
    bool IsFriend(engine::GameObject* obj) override;
    ActorProperty GetActorPropertyInfo() override;
    std::string GetActorName() override;
    // The record's affixes, each value x level.
    float GetAffixValue(int32_t affixId) override;

    // ---- behaviour (SummonBehaviour.cpp) ----
    // Strikes or walks toward the nearest enemy, invisible or not, or rests.
    void AttackEnemy();
    void MoveToPos(MapPos::Ptr pos);
    // Struck by the hero: removed like Recover, without a death.
    void BeAttacked();

protected:
    void SaveOwnState(ActorState& s) const override { s.level = level; }

private:
    using Actor::Init;
    engine::GameObject* Crown();
};
