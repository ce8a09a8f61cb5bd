#pragma once

#include "actors/ActorState.h"
#include "actors/Direction.h"
#include "core/ConfigManager.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vec.h"
#include "map/MapPos.h"
#include "map/ReachMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class SpriteRenderer;
} // namespace engine
class FloorSearch;
class GameObjPool;

// A target test of the searches: takes the object standing on a cell, true when it is a target.
using TempRes = std::function<bool(engine::GameObject*)>;

// Everything that takes turns on the floor: the hero, the enemies and the summons.
// Properties are read as `ap()` and written as `ap(value)`; every setter clamps, refreshes the actor's
// information board and, for the harmful states, raises a floating label.
class Actor : public engine::Component {
public:
    Actor();
    ~Actor() override;

    // ---- state ----
    engine::SpriteRenderer* sprite = nullptr;
    MapPos::Ptr currPos;
    bool isEndOfTurn = false;
    int32_t numberOfAttacks = 0;
    int32_t summonsRSMCount = 0;
    int32_t dodgeCount = 0;
    int32_t incAllEnemyATKCount = 0;
    int32_t incAllEnemySPCount = 0;
    // The cells the last move search found in reach and to act on, each linked to the cell it is reached or
    // acted on from (made as shared cells only when read).
    const std::vector<MapPos::Ptr>& moveRangePos() const { return _reach.MoveCells(); }
    const std::vector<MapPos::Ptr>& attackRangePos() const { return _reach.AttackCells(); }
    const ReachMap& reach() const { return _reach; }
    int32_t fastModeRes = 0;
    // Switches the game's fast mode, taken at once by every actor on the floor too (a player who turns it on
    // mid-floor sees the change); during a run the switch is in its record, as the pace is part of the run.
    static void SetFastMode(bool fast);

    int32_t poisonPoint() const { return _poisonPoint; }
    void poisonPoint(int32_t value);
    int32_t ap() const { return _ap; }
    void ap(int32_t value);
    int32_t disposableAttack() const { return _disposableAttack; }
    void disposableAttack(int32_t value);
    int32_t magicCritPoint() const { return _magicCritPoint; }
    void magicCritPoint(int32_t value);
    int32_t brokenPoint() const { return _brokenPoint; }
    void brokenPoint(int32_t value);
    int32_t faintPoint() const { return _faintPoint; }
    void faintPoint(int32_t value);
    int32_t invisiblePoint() const { return _invisiblePoint; }
    void invisiblePoint(int32_t value);
    int32_t dodgePoint() const { return _dodgePoint; }
    void dodgePoint(int32_t value);
    int32_t magicPoint() const { return _magicPoint; }
    void magicPoint(int32_t value);
    int32_t defense() const { return _defense; }
    void defense(int32_t value);
    int32_t tempAttack() const { return _tempAttack; }
    void tempAttack(int32_t value);
    int32_t tempMaxHP() const { return _tempMaxHP; }
    void tempMaxHP(int32_t value);
    int32_t atkDebuffer() const { return _atkDebuffer; }
    void atkDebuffer(int32_t value);

    // ---- virtual slots ----
    virtual float hpRate() const { return _hpRate; }
    virtual void hpRate(float value);
    virtual int32_t shieldPoint() const { return _shieldPoint; }
    virtual void shieldPoint(int32_t value);
    virtual int32_t gold() const { return _gold; }
    virtual void gold(int32_t value);
    virtual int32_t actorId() const { return _actorId; }
    virtual void actorId(int32_t value) { _actorId = value; }
    virtual void Init(MapPos mapPos, int32_t id);
    virtual void UpdateCharacter() {}
    virtual void Recover();
    virtual void ReadyToAct();
    virtual void StartToAct() {}
    virtual void StartMove(std::vector<MapPos::Ptr> path);
    virtual void PlayFootSteps();
    virtual void MoveEnd();
    virtual void StartDefend();
    virtual void Rest();
    virtual void StartAttack(Actor* target);
    virtual void CreateHitEffect(engine::Vec3 targetPos);
    virtual float CreateProjectile(engine::Vec3 targetPos);
    virtual void Death() {}
    virtual bool IsEnemy(engine::GameObject* obj) { return false; }
    virtual bool IsFriend(engine::GameObject* obj) { return false; }
    // Adds to the run's buff of the same affix id, or appends it (only the hero keeps buffs).
    virtual void AddBuff(AffixValue) {}
    // The record's numbers as they stand for this actor (its affixes are read through GetAffixValue).
    virtual ActorProperty GetActorPropertyInfo();
    // Marks what changed that a board shows (Shown bits); a board takes the marks when it is next drawn.
    void MarkShown(uint32_t what) { _shown |= what; }
    uint32_t TakeShown() {
        const uint32_t marks = _shown;
        _shown = 0;
        return marks;
    }
    virtual std::string GetActorName() { return ""; }
    virtual float GetAffixValue(int32_t affixId);

    // ---- the turn snapshot (ActorSave.cpp) ----
    ActorState SaveState() const;
    // Puts this actor, placed on its cell by its Init, back into a saved state: exactly the saved numbers,
    // without the labels a rise would raise.
    void LoadState(const ActorState& state);

    // ---- set-up and facing ----
    void ResetProperties();
    void SetDirection(const MapPos& tempPos);
    Direction currDir() const { return _currDir; }

    // ---- turn cycle ----
    void BeginningOfTheBattle();
    // The start of a turn: the pause, the poison tick, the every-third-round effects, then ActReadly.
    engine::Routine ActReadly2();
    // After every action: act again, lose the turn to faint, or end the turn.
    engine::Routine ActReadly();
    void ActEnd();

    // ---- movement, paths and ranges ----
    // Every offset within Manhattan distance aDis, (0, 0) first, in breadth-first neighbour order.
    static std::vector<MapPos> GetRangeWithDistance(int32_t aDis);
    // The same without (0, 0), made once per distance and thread.
    static const std::vector<MapPos>& RangeAround(int32_t aDis);
    void DisplayMoveRange();
    // The move and attack marks drawn last still stand as drawn, on a board that held no others, and the floor
    // they were drawn from is unchanged: drawing them again would give the very same marks and cells.
    bool MarksStand();
    void DisplayEnemyMoveRange();
    void DisplaySkillRange(int32_t range);
    std::vector<MapPos::Ptr> FindPathWithRangeAndFunc(const std::vector<MapPos>& range, const TempRes& func);
    // The walk from the start of a search to targetPos, first step first, the start cell left out.
    static std::vector<MapPos::Ptr> GetPath(const MapPos::Ptr& targetPos);
    // The length of that walk, counted without making it.
    static size_t StepsTo(const MapPos::Ptr& targetPos);
    std::vector<MapPos::Ptr> GetEmptyPos(const MapPos& tPos, int32_t num);
    void OnMoveComplete(std::vector<MapPos::Ptr> path);
    void ChangePos(const MapPos& tPos);

    // ---- derived stats and combat ----
    // Derived stats (ActorStats.cpp): base stats, counters and affix sums; v(n) is GetAffixValue(n).
    float GetAttack();
    float GetMaxHP();
    float GetHP();
    float GetDefense();
    float GetCritChance();
    float GetCritDamage();
    float GetMagicAttack();
    float GetMagicCritChance();
    float GetBlockChance();
    float GetBlockAmount();
    float GetPoisonAttack();
    float GetBrokenAttack();
    float GetSuckingBloodAttackChance();
    float GetRatioOfSuckingBlood();
    float GetAmountOfInjuryReflex();
    float GetCounterattackChance();
    float GetContinuousAttackChance();
    float GetNumberOfContinuousAttack();
    float IncreaseAttackWhenFullHP();
    float IncreaseAttackWhenDying();
    float IncreaseDamageWhenEnemyFullHP(Actor* target);
    float IncreaseDamageWhenEnemyHalfHP(Actor* target);
    float IncreaseDamageRatioFromMaxHP(float damage);
    float DamageFluctuation();
    float IncreaseOfGold(float gold);
    float IncreaseOfHealAmount(float baseHealAmount);
    float IncreaseMagicAttackAccordingToTheNumberOfEnemies(int32_t targetNums, int32_t atkNums, float damage);
    float IncreaseAttackOfSummon(float attack);
    float IncreaseMaxHPOfSummon(float hp);
    float GetChanceOfSummonDoubleProperty();
    float GetChanceOfSummoningTheMaximumNumber();
    float GetHealAmountFromFountainOfLife();
    int32_t GetAPLimit();
    int32_t GetAPResume();
    int32_t GetMoveDistance();
    int32_t GetAttackDistance();
    int32_t GetAttackLevel();
    int32_t GetDefendLevel();
    int32_t GetSummonLevel();
    int32_t GetLimitNumberOfSummons();
    int32_t GetNumberOfSoulsInChest();
    int32_t GetRangeOfMagicAttack();

    // Combat (ActorCombat.cpp): the attack sequence, one hit's pipeline, defending, resting, and the only
    // ways hit points, shield, AP and attack counters change in a fight.
    // The timed attack: `num` hits at halving strength, then the target's counterattack test.
    engine::Routine AttackController(int32_t num, Actor* target);
    // One hit with the whole pipeline, this actor striking.
    void Attacking(Actor* target, float attack);
    float GetDamage(float attack, Actor* target);
    void Injured(float damage);
    void reduceHP(float value);
    // True when a loss of `value` taken as reduceHP takes it (shield first) would bring this actor to 0 HP.
    bool LossIsLethal(float value);
    void ResumeHP(float value);
    // The only writer of hit points: a whole-number change, its label, and death at 0.
    void CalculateHP(int32_t value);
    void AddAP(int32_t k);
    void AddTempAttack(int32_t k);
    void AddShieldPoint(int32_t k);
    void AddDisposableAttack(int32_t k);
    engine::Routine DefendAction();
    float DivideDamageEqually(float damage);
    void DamageToAllEnemiesAfterKillingEnemies(Actor* enemy, float damage, float hp);
    void TheftAttack(Actor* target);
    void StunTheEnemy(Actor* actor);
    void StealGold();
    // The lunge toward a world position and back, each half `time` seconds.
    void DisplayAttackAnim(engine::Vec3 pos, float time);

    // Triggered effects (ActorTriggers.cpp), each at its moment of the game.
    void InvisibleAtTheBeginningOfTheBattle();
    void HealingSelfAtTheBeginningOfTheBattle();
    void GetDodgePointAtTheBeginningOfTheBattle();
    void GetMagicCritPointAtTheBeginningOfTheBattle();
    void IncreaseAllFriendlyAttackEveryThreeRounds();
    void AllFriendlyAddShieldEveryThreeRounds();
    void GetDPEveryThreeRounds();
    void GetSPWhenRoundEnd();
    void HealingSelfWhenRoundEnd();
    void HealingAllSummonEveryThreeRounds();
    void IncreaseTempAttackEveryThirdAttack();
    void GetDAWhenRest();
    void GetDisposableAttackWhenInjury(float damage);
    void GetAPWhenInjury();
    void ReduceAttackWhenInjury(float damage);
    void HealingSelfWhenEnemyDie();
    void GetAPWhenEnemyDie();
    void IncreaseMaxHPWhenEnemyDie();
    void IncreaseAttackWhenFriendlyDied();
    void IncreaseMaxHPWhenFriendlyDied();
    void TransferOfPoisonPoint(int32_t pp);
    void GetMagicPointAfterMagicAttack();

    engine::Vec3 WorldPosition() const;
    // The actors tagged "enemy" on the floor, and the hero (nullptr when none), found by scene query.
    static std::vector<Actor*> FloorEnemies();
    static Actor* FloorHero();

protected:
    void currDir(Direction value);
    // A floating status word of the `actor` text list over this actor (only when the value rises).
    void CreateStatusLabel(int32_t textIdx, const char* color);
    // Leaves the floor for good: the base Recover, back into `pool`, and off the information board.
    void RecoverInto(GameObjPool& pool);
    // The sum of one affix id over the affixes of entry `recordId` of a configured list, each value x scale (0 for
    // an entry or an affix id the configuration lacks).
    template <class Info>
    static float SumOfRecord(const ConfigManager& config, const std::vector<Info>& infos, int32_t recordId,
                             int32_t affixId, float scale) {
        if (recordId < 0 || static_cast<size_t>(recordId) >= infos.size()) return 0;
        if (affixId < 0 || static_cast<size_t>(affixId) >= config.affixInfos.size()) return 0;
        float sum = 0;
        for (const auto& affix : infos[static_cast<size_t>(recordId)].property.affixs)
            if (affix.id == affixId) sum += affix.value * scale;
        return sum;
    }
    // What a kind of actor adds to its part of the turn snapshot (a summon's level).
    virtual void SaveOwnState(ActorState&) const {}
    // Shows the body's picture at this address (the renderer loads it).
    void LoadBody(const std::string& address);
    // The position of cell (x, y) in this actor's parent's space.
    engine::Vec3 LocalPositionOfCell(int32_t x, int32_t y) const;

    float _hpRate = 1;
    int32_t _shieldPoint = 0;
    int32_t _gold = 0;

private:
    int32_t _poisonPoint = 0;
    int32_t _ap = 0;
    int32_t _disposableAttack = 0;
    int32_t _magicCritPoint = 0;
    int32_t _brokenPoint = 0;
    int32_t _faintPoint = 0;
    int32_t _invisiblePoint = 0;
    int32_t _dodgePoint = 0;
    int32_t _magicPoint = 0;
    int32_t _defense = 0;
    int32_t _tempAttack = 0;
    int32_t _tempMaxHP = 0;
    int32_t _atkDebuffer = 0;
    Direction _currDir = Direction::down;
    int32_t _actorId = 0;
    uint32_t _shown = 0;
    // The cells to act on from the cells in reach (the search's closed cells, in key order in its list).
    void DisplayAttackRangeWithPath(FloorSearch& search, const std::vector<uint8_t>& kinds);
    ReachMap _reach;
    // What the marks were drawn from (MarksSource), and the mark map's version right after (0: not kept).
    void MarksSource(const std::vector<uint8_t>& kinds, std::vector<int64_t>& key);
    std::vector<int64_t> _marksSource;
    uint64_t _marksDrawn = 0;
};
