#pragma once

#include "actors/Actor.h"
#include "actors/CMDType.h"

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

private:
    HeroInfoBoard* HeroBoard();
};
