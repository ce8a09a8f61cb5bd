#pragma once

#include "core/RecordOf.h"

#include <cstdint>
#include <string>

// Everything one actor on the floor holds between two commands: its kind and record, its cell and facing,
// its points and every counter of its triggers and its turn. The hero's hit points, shield and gold live in
// the run record instead, so they are not repeated here.
struct ActorState {
    // "hero", "enemy" or "summon".
    std::string kind;
    // Its place among the floor's pieces (actors and buildings): the order of the turns and of the drawing.
    int32_t at = 0;
    int32_t id = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t dir = 0;
    // A summon's level (1 or 2); 0 for the others.
    int32_t level = 0;
    float hpRate = 1;
    int32_t shieldPoint = 0;
    int32_t gold = 0;
    bool isEndOfTurn = false;
    int32_t ap = 0;
    int32_t poisonPoint = 0;
    int32_t disposableAttack = 0;
    int32_t magicCritPoint = 0;
    int32_t brokenPoint = 0;
    int32_t faintPoint = 0;
    int32_t invisiblePoint = 0;
    int32_t dodgePoint = 0;
    int32_t magicPoint = 0;
    int32_t defense = 0;
    int32_t tempAttack = 0;
    int32_t tempMaxHP = 0;
    int32_t atkDebuffer = 0;
    int32_t numberOfAttacks = 0;
    int32_t summonsRSMCount = 0;
    int32_t dodgeCount = 0;
    int32_t incAllEnemyATKCount = 0;
    int32_t incAllEnemySPCount = 0;

    bool operator==(const ActorState&) const = default;
};

template <class V, RecordOf<ActorState> R> void Fields(V& v, R& r) {
    v("kind", r.kind);
    v("at", r.at);
    v("id", r.id);
    v("x", r.x);
    v("y", r.y);
    v("dir", r.dir);
    v("level", r.level);
    v("hpRate", r.hpRate);
    v("shieldPoint", r.shieldPoint);
    v("gold", r.gold);
    v("isEndOfTurn", r.isEndOfTurn);
    v("ap", r.ap);
    v("poisonPoint", r.poisonPoint);
    v("disposableAttack", r.disposableAttack);
    v("magicCritPoint", r.magicCritPoint);
    v("brokenPoint", r.brokenPoint);
    v("faintPoint", r.faintPoint);
    v("invisiblePoint", r.invisiblePoint);
    v("dodgePoint", r.dodgePoint);
    v("magicPoint", r.magicPoint);
    v("defense", r.defense);
    v("tempAttack", r.tempAttack);
    v("tempMaxHP", r.tempMaxHP);
    v("atkDebuffer", r.atkDebuffer);
    v("numberOfAttacks", r.numberOfAttacks);
    v("summonsRSMCount", r.summonsRSMCount);
    v("dodgeCount", r.dodgeCount);
    v("incAllEnemyATKCount", r.incAllEnemyATKCount);
    v("incAllEnemySPCount", r.incAllEnemySPCount);
}
