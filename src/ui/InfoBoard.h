#pragma once

#include "engine/Component.h"

#include <string>
#include <vector>

class Actor;

// Headless stand-in for the information board of an actor: it keeps the actor shown and records which
// readouts were asked to refresh, so rules can be checked without a screen.
class InfoBoard : public engine::Component {
public:
    struct Call {
        std::string op;
        const Actor* actor = nullptr;
    };

    Actor* currActor = nullptr;
    bool shown = false;
    std::vector<Call> calls;

    virtual void Init(Actor* actor);
    virtual void Recover(Actor* actor);
    virtual void UpdateHP(Actor* actor);
    virtual void OpenDetailInfo() {}
    virtual void RefreshBoardValue(Actor* actor);

    void UpdateAttack(Actor* actor) { Record("UpdateAttack", actor); }
    void UpdateAP(Actor* actor) { Record("UpdateAP", actor); }
    void UpdateMoveDistance(Actor* actor) { Record("UpdateMoveDistance", actor); }
    void UpdatePoisonPoint(Actor* actor) { Record("UpdatePoisonPoint", actor); }
    void UpdateShieldPoint(Actor* actor) { Record("UpdateShieldPoint", actor); }
    void UpdateDisposableATK(Actor* actor) { Record("UpdateDisposableATK", actor); }
    void UpdateDefense(Actor* actor) { Record("UpdateDefense", actor); }
    void UpdateMagicCritPoint(Actor* actor) { Record("UpdateMagicCritPoint", actor); }
    void UpdateMagicPoint(Actor* actor) { Record("UpdateMagicPoint", actor); }
    void UpdateBrokenPoint(Actor* actor) { Record("UpdateBrokenPoint", actor); }
    void UpdateFaintPoint(Actor* actor) { Record("UpdateFaintPoint", actor); }
    void UpdateInvisiblePoint(Actor* actor) { Record("UpdateInvisiblePoint", actor); }
    void UpdateDodgePoint(Actor* actor) { Record("UpdateDodgePoint", actor); }

    // How many times `op` was asked for `actor` (any actor when null).
    int CountOf(const std::string& op, const Actor* actor = nullptr) const;

protected:
    void Record(const std::string& op, const Actor* actor) { calls.push_back({op, actor}); }
};
