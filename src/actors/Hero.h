#pragma once

#include "actors/Actor.h"
#include "actors/CMDType.h"
#include "engine/world/Vec3Int.h"
#include "map/SoulData.h"
#include "progression/BookCondition.h"

class Building;
struct RecordedCommand;
class Enemy;
class Summon;

// The player's actor. Its hit points, shield and gold live in the run record, so they outlast the floor.
class Hero : public Actor {
public:
    bool waitCmd = false;
    CMDType currCMD = CMDType::move;
    // The building the hero last used: while its window is open, that is the question the hero is asked.
    Building* usedBuilding = nullptr;

    float hpRate() const override;
    void hpRate(float value) override;
    int32_t shieldPoint() const override;
    void shieldPoint(int32_t value) override;
    int32_t gold() const override;
    void gold(int32_t value) override;

    void Init(MapPos mapPos, int32_t id) override;
    void UpdateCharacter() override;
    void Recover() override;
    void ReadyToAct() override;
    void StartToAct() override;
    void StartMove(std::vector<MapPos::Ptr> path) override;
    void PlayFootSteps() override;
    bool IsEnemy(engine::GameObject* obj) override;
    bool IsFriend(engine::GameObject* obj) override;
    ActorProperty GetActorPropertyInfo() override;
    std::string GetActorName() override;

    // ---- commands (HeroCommands.cpp) ----
    // A tap on a cell of the board: moves, attacks, uses, casts or summons by the mode and the markings.
    void RunCMD(engine::Vec3Int cmdPos);
    // Arm or disarm the spell and the summoning; each refuses while the other is armed.
    void ReadyToCastSpell();
    void ReadyToSummonMonsters();
    void StartUseSkill(Enemy* enemy);
    void StartSummon(MapPos tPos);
    // Strikes a building or one of the hero's own summons; no AP is spent and the turn ends.
    engine::Routine AttackBuilding(Building* build);
    engine::Routine AttackSummon(Summon* build);
    void StartAttack(Actor* actor) override;
    void Rest() override;
    void StartDefend() override;
    // Stands up again on a resurrection point, or the run is over.
    void Death() override;

    // Clears every marking of the board.
    void HideMarkBoxInMap();
    // Uses a building from the cell beside it; the turn ends when the building is done. A chest given an
    // `offer` offers those souls instead of drawing them (a continued turn's open chest).
    void UseBuilding(Building* building, const std::vector<int>* offer = nullptr);

    // ---- build: talents, book, souls and buffs (HeroBuild.cpp) ----
    // Talents + book + souls + buffs at that id, summed afresh at every call.
    float GetAffixValue(int32_t affixId) override;
    // Sums by affix id, one slot per affixInfos entry.
    std::vector<float> GetTalentAffixs();
    std::vector<float> GetBookAffixs();
    std::vector<float> GetSoulAffixs();
    std::vector<float> GetBuffAffixs();
    // Whether the run's souls meet every condition (an empty list is met).
    static bool CheckCondition(const std::vector<BookCondition>& conditions, Hero* hero);
    // The run's entry of that soul, or a fresh (soulId, 0) that is not stored.
    SoulData GetSoul(int32_t soulId);
    void AddSoul(int32_t soulId, int32_t amount);
    void ReduceSoul(int32_t soulId, int32_t amount);
    void AddBuff(AffixValue affix) override;

    // The hit points the spell and a summoning each cost (taken through the shield like any loss).
    float CommandHPCost() { return GetMaxHP() * 0.1f; }
    // Arming the spell (`skill`) or summon command now would go ahead, and its cost would bring the hero down.
    bool ArmingIsLethal(CMDType mode);

private:
    void ChangeSoul(int32_t soulId, int32_t delta, bool appendWhenMissing);
    void RefreshBuildBoard();

    // RunCMD in move mode, and the act on a red cell within reach.
    void RunMoveCMD(const MapPos& tPos, engine::GameObject* item);
    void ActOn(engine::GameObject* item);
    // The lunge, the projectile at range, the blow, and the end of the turn.
    engine::Routine StrikeObject(engine::Vec3 at, std::function<void()> blow);
    // Leaves the spell or summon mode and shows the move range again.
    void LeaveCommandMode();
    // Resting, for the rest button and a tap on the hero's own cell alike.
    void TakeRest();
    // Puts a command the hero took into the run's record.
    void Accept(const RecordedCommand& command);
};
