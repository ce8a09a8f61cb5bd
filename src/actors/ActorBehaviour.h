#pragma once

#include "actors/Actor.h"

#include <vector>

// What enemies and summons share: choosing a target and walking to it, and leaving the floor on death.
class ActorBehaviour {
public:
    // Strikes the opponent with the shortest walk, walks toward it, or rests when none can be reached.
    static void AttackEnemy(Actor& actor, const TempRes& isTarget);
    // Walks toward the cell a target is struck from, at most the move distance.
    static void MoveToPos(Actor& actor, const MapPos::Ptr& pos);
    // Off the floor; the round goes on when it was this actor's turn.
    static void LeaveFloor(Actor& actor);
    static void PassTurnIfCurrent(Actor& actor);
};
