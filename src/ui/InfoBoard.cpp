#include "ui/InfoBoard.h"

void InfoBoard::Init(Actor* actor) {
    if (actor == currActor) return;
    currActor = actor;
    shown = true;
    Record("Init", actor);
    RefreshBoardValue(actor);
}

void InfoBoard::Recover(Actor* actor) {
    Record("Recover", actor);
    if (actor != currActor) return;
    currActor = nullptr;
    shown = false;
}

void InfoBoard::UpdateHP(Actor* actor) {
    Record("UpdateHP", actor);
    UpdateAttack(actor);
}

void InfoBoard::RefreshBoardValue(Actor* actor) {
    UpdateHP(actor);
    UpdateMoveDistance(actor);
    UpdateDefense(actor);
    UpdateAP(actor);
}

int InfoBoard::CountOf(const std::string& op, const Actor* actor) const {
    int n = 0;
    for (const auto& c : calls)
        if (c.op == op && (!actor || c.actor == actor)) ++n;
    return n;
}
