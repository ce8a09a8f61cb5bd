#pragma once

#include "map/MapPos.h"

#include <cstdint>
#include <vector>

// What an actor can walk to and act on from where it stands, as its last move search found them: cells by
// index (x * h + y), each linked to the cell it is reached or acted on from. Shared cells with their chains of
// sources are made only when asked (a command, a tutorial's pointer), once per search, so a search that no one
// reads back costs no cell objects.
class ReachMap {
public:
    // Forgets every cell: nothing is in reach.
    void Clear();
    // A new search from `start` on a floor of w x h cells; cells are then added in their list's order.
    void Begin(MapPos::Ptr start, int32_t w, int32_t h);
    // A cell walked to, reached from `source` (-1: the start itself), with its key (distance from the start).
    void AddMove(int32_t i, int32_t source, int32_t key);
    // A cell acted on from the reached cell `source`.
    void AddAttack(int32_t i, int32_t source);

    size_t MoveCount() const { return _moves.size(); }
    size_t AttackCount() const { return _attacks.size(); }
    // The cells in reach, in key order (equal keys in the order they were reached), and the cells to act on.
    const std::vector<MapPos::Ptr>& MoveCells() const;
    const std::vector<MapPos::Ptr>& AttackCells() const;
    // The entry on cell `at` of each list, or null.
    MapPos::Ptr MoveCellAt(const MapPos& at) const;
    MapPos::Ptr AttackCellAt(const MapPos& at) const;

private:
    enum Kind : uint8_t { none, move, attack };
    Kind KindAt(const MapPos& at) const;
    // The shared cell of index i with its chain of sources, made once.
    const MapPos::Ptr& Cell(int32_t i) const;

    MapPos::Ptr _start;
    int32_t _w = 0, _h = 0;
    std::vector<int32_t> _moves, _attacks;
    std::vector<Kind> _kind;
    std::vector<int32_t> _source, _key;
    mutable std::vector<MapPos::Ptr> _made;
    mutable std::vector<MapPos::Ptr> _moveCells, _attackCells;
    mutable bool _moveCellsMade = false, _attackCellsMade = false;
};
