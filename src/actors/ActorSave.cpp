// An actor's part of the turn snapshot: what SaveState reads is what LoadState writes back, field by field.
#include "actors/Actor.h"
#include "engine/GameObject.h"

// SaveOwnState runs after the cell and facing are filled and before the shared counters, so a
// counter it set would be overwritten below. `at` and `level` are not assigned in this body. With
// no currPos the cell is stored as 0, 0, which the snapshot cannot tell from a real 0, 0.
ActorState Actor::SaveState() const {
    ActorState s;
    s.kind = gameObject ? gameObject->tag.str() : "";
    s.id = actorId();
    s.x = currPos ? currPos->x : 0;
    s.y = currPos ? currPos->y : 0;
    s.dir = static_cast<int32_t>(_currDir);
    SaveOwnState(s);
    // LoadState skips the same three fields by the same test. Keep the two conditions alike, or a
    // load would put values that were never saved here over the hero's.
    if (s.kind != "hero") {
        s.hpRate = hpRate();
        s.shieldPoint = shieldPoint();
        s.gold = gold();
    }
    s.isEndOfTurn = isEndOfTurn;
    s.ap = _ap;
    s.poisonPoint = _poisonPoint;
    s.disposableAttack = _disposableAttack;
    s.magicCritPoint = _magicCritPoint;
    s.brokenPoint = _brokenPoint;
    s.faintPoint = _faintPoint;
    s.invisiblePoint = _invisiblePoint;
    s.dodgePoint = _dodgePoint;
    s.magicPoint = _magicPoint;
    s.defense = _defense;
    s.tempAttack = _tempAttack;
    s.tempMaxHP = _tempMaxHP;
    s.atkDebuffer = _atkDebuffer;
    s.numberOfAttacks = numberOfAttacks;
    s.summonsRSMCount = summonsRSMCount;
    s.dodgeCount = dodgeCount;
    s.incAllEnemyATKCount = incAllEnemyATKCount;
    s.incAllEnemySPCount = incAllEnemySPCount;
    return s;
}

// Kind, id and cell are not written back, so the actor must already be the right one on the right
// cell.
void Actor::LoadState(const ActorState& s) {
    if (s.kind != "hero") {
        _hpRate = s.hpRate;
        _shieldPoint = s.shieldPoint;
        _gold = s.gold;
    }
    isEndOfTurn = s.isEndOfTurn;
    _ap = s.ap;
    _poisonPoint = s.poisonPoint;
    _disposableAttack = s.disposableAttack;
    _magicCritPoint = s.magicCritPoint;
    _brokenPoint = s.brokenPoint;
    _faintPoint = s.faintPoint;
    _dodgePoint = s.dodgePoint;
    _magicPoint = s.magicPoint;
    _defense = s.defense;
    _tempAttack = s.tempAttack;
    _tempMaxHP = s.tempMaxHP;
    _atkDebuffer = s.atkDebuffer;
    numberOfAttacks = s.numberOfAttacks;
    summonsRSMCount = s.summonsRSMCount;
    dodgeCount = s.dodgeCount;
    incAllEnemyATKCount = s.incAllEnemyATKCount;
    incAllEnemySPCount = s.incAllEnemySPCount;
    // Through the setters that draw: the see-through body and the facing (neither rises a label).
    _invisiblePoint = 0;
    // The field was zeroed first so that the setter starts from 0, whatever the actor held before
    // the load.
    invisiblePoint(s.invisiblePoint);
    currDir(static_cast<Direction>(s.dir));
}
