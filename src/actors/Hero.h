#pragma once

#include "actors/Actor.h"
#include "actors/CMDType.h"
#include "map/SoulData.h"
#include "progression/BookCondition.h"

class HeroInfoBoard;

// The player's actor. Its hit points, shield and gold live in the run record, so they outlast the floor.
class Hero : public Actor {
public:
    bool waitCmd = false;
    CMDType currCMD = CMDType::move;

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
    InfoBoard* GetActorInfoBoard() override;
    std::string GetActorName() override;

    // Clears every marking of the board.
    void HideMarkBoxInMap();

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
    // Adds to the run's buff of the same affix id, or appends it.
    void AddBuff(AffixValue affix);

private:
    HeroInfoBoard* HeroBoard();

    // Each source hands its (affix id, value) contributions to `add`, in order.
    template <class Add> void ForEachTalentAffix(Add& add);
    template <class Add> void ForEachBookAffix(Add& add);
    template <class Add> void ForEachSoulAffix(Add& add);
    template <class Add> void ForEachBuffAffix(Add& add);
    void ChangeSoul(int32_t soulId, int32_t delta, bool appendWhenMissing);
    void RefreshBuildBoard();
};
