/*
 * Keeps the result of a move search in flat arrays by cell index and turns entries into linked
 * cell objects only on request. Begin must come first, as it sizes or wipes the arrays; AddMove
 * and AddAttack then fill them, each source before the cells that name it. The lists and the
 * lookups by position both get their objects from Cell, which caches them, so they share one
 * object per index.
 */
#include "map/ReachMap.h"

#include <algorithm>
#include <utility>

void ReachMap::Clear() {
    Begin(nullptr, 0, 0);
}

void ReachMap::Begin(MapPos::Ptr start, int32_t w, int32_t h) {
    _start = std::move(start);
    const size_t cells = static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0));
    // Width and height are compared separately because an index is x * h + y: 6 x 4 and 4 x 6 both
    // have 24 cells but number them differently. `_source` and `_key` may keep old values, as they
    // are read only for listed cells.
    if (w != _w || h != _h || _kind.size() != cells) {
        _kind.assign(cells, none);
        _made.assign(cells, nullptr);
        _source.resize(cells);
        _key.resize(cells);
    } else {
        // Only the cells the last search listed hold anything.
        for (const std::vector<int32_t>* list : {&_moves, &_attacks})
            for (const int32_t i : *list) {
                _kind[static_cast<size_t>(i)] = none;
                _made[static_cast<size_t>(i)] = nullptr;
            }
    }
    _w = w;
    _h = h;
    _moves.clear();
    _attacks.clear();
    _moveCells.clear();
    _attackCells.clear();
    _moveCellsMade = _attackCellsMade = false;
}

void ReachMap::AddMove(int32_t i, int32_t source, int32_t key) {
    _moves.push_back(i);
    _kind[static_cast<size_t>(i)] = move;
    _source[static_cast<size_t>(i)] = source;
    _key[static_cast<size_t>(i)] = key;
    // The start is the actor's own cell object, as every walk's chain ends in it.
    if (source < 0) _made[static_cast<size_t>(i)] = _start;
}

void ReachMap::AddAttack(int32_t i, int32_t source) {
    _attacks.push_back(i);
    _kind[static_cast<size_t>(i)] = attack;
    _source[static_cast<size_t>(i)] = source;
    _key[static_cast<size_t>(i)] = 0;
}

const MapPos::Ptr& ReachMap::Cell(int32_t i) const {
    // The reference stays valid through the recursion below, which fills `_made` but never resizes
    // it.
    MapPos::Ptr& made = _made[static_cast<size_t>(i)];
    if (made) return made;
    // Sources first: a chain never loops, as each cell's source was added before it.
    const int32_t source = _source[static_cast<size_t>(i)];
    // Undoes x * h + y: with h = 8, index 19 is cell (2, 3).
    auto cell = std::make_shared<MapPos>(i / _h, i % _h);
    cell->fgValue = _key[static_cast<size_t>(i)];
    if (source >= 0) cell->source = Cell(source);
    made = std::move(cell);
    return made;
}

const std::vector<MapPos::Ptr>& ReachMap::MoveCells() const {
    if (!_moveCellsMade) {
        for (const int32_t i : _moves) _moveCells.push_back(Cell(i));
        _moveCellsMade = true;
    }
    return _moveCells;
}

const std::vector<MapPos::Ptr>& ReachMap::AttackCells() const {
    if (!_attackCellsMade) {
        for (const int32_t i : _attacks) _attackCells.push_back(Cell(i));
        _attackCellsMade = true;
    }
    return _attackCells;
}

ReachMap::Kind ReachMap::KindAt(const MapPos& at) const {
    // Needed before indexing: with h = 8, (1, 8) would otherwise read the entry of (2, 0).
    if (at.x < 0 || at.y < 0 || at.x >= _w || at.y >= _h) return none;
    return _kind[static_cast<size_t>(at.x * _h + at.y)];
}

MapPos::Ptr ReachMap::MoveCellAt(const MapPos& at) const {
    return KindAt(at) == move ? Cell(at.x * _h + at.y) : nullptr;
}

MapPos::Ptr ReachMap::AttackCellAt(const MapPos& at) const {
    return KindAt(at) == attack ? Cell(at.x * _h + at.y) : nullptr;
}
