/*
 * Picks one action for an actor that plays by itself: strike, walk or rest. Each choice ends in an
 * Actor call that spends the action or ends the turn, so the round keeps going.
 */
#include "actors/ActorBehaviour.h"

#include "core/GameManager.h"
#include "core/GameParts.h"
#include "engine/GameObject.h"
#include "map/Floor.h"

#include <algorithm>

void ActorBehaviour::AttackEnemy(Actor& actor, const TempRes& isTarget) {
    std::vector<MapPos::Ptr> candidates =
        actor.FindPathWithRangeAndFunc(Actor::RangeAround(actor.GetAttackDistance()), isTarget);
    if (candidates.empty()) {
        actor.Rest();
        return;
    }
    // Shortest walk first; equal walks keep the order the search found them in.
    std::vector<size_t> lengths;
    for (const MapPos::Ptr& c : candidates) lengths.push_back(Actor::StepsTo(c));
    // min_element returns the first smallest, so lengths 3, 2, 2 pick index 1.
    const auto nearest = std::min_element(lengths.begin(), lengths.end()) - lengths.begin();
    const MapPos::Ptr& best = candidates[static_cast<size_t>(nearest)];
    // A source other than the actor's own cell means the target is out of reach from here. The
    // walk ends in ActReadly, so a strike is a separate action.
    if (best->source && !best->source->Equals(*actor.currPos)) {
        MoveToPos(actor, best);
        return;
    }
    Floor* map = CurrentFloor();
    engine::GameObject* obj = map ? map->GetElement(best->x, best->y) : nullptr;
    Actor* target = obj ? obj->GetComponent<Actor>() : nullptr;
    if (target)
        actor.StartAttack(target);
    else
        actor.Rest();
}

void ActorBehaviour::MoveToPos(Actor& actor, const MapPos::Ptr& pos) {
    std::vector<MapPos::Ptr> path = Actor::GetPath(pos->source);
    const auto steps = static_cast<size_t>(std::max(actor.GetMoveDistance(), 0));
    // A path of 5 with a move distance of 3 keeps its first 3 steps.
    if (path.size() > steps) path.resize(steps);
    actor.StartMove(std::move(path));
}

void ActorBehaviour::LeaveFloor(Actor& actor) {
    // The cell is freed before the turn passes, so the next actor finds it empty.
    actor.Recover();
    PassTurnIfCurrent(actor);
}

void ActorBehaviour::PassTurnIfCurrent(Actor& actor) {
    Floor* map = CurrentFloor();
    // An actor felled during another's turn must not advance the round.
    if (map && map->currActor == actor.gameObject) map->NextActorAct();
}
