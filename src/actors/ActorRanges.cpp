// The actor's range shapes and flood searches over the floor, and the reconstruction of walks.
#include "actors/Actor.h"

#include "buildings/Building.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "engine/GameObject.h"
#include "map/Floor.h"
#include "map/FloorSearch.h"

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <deque>

namespace {

// Neighbour order of every search: left, up, right, down.
constexpr int kDirX[4] = {-1, 0, 1, 0};
constexpr int kDirY[4] = {0, 1, 0, -1};

// A boolean work grid of the floor's size, made new for each search.
class WorkGrid {
public:
    WorkGrid(int w, int h) : _h(h), _cells(static_cast<size_t>(w) * h, 0) {}
    bool operator()(int x, int y) const { return _cells[Index(x, y)] != 0; }
    void Set(int x, int y, bool value) { _cells[Index(x, y)] = value ? 1 : 0; }

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(x) * _h + y; }
    int _h;
    std::vector<uint8_t> _cells;
};

// Sorts cells by key, equal keys kept in their order (the lists are short and nearly sorted).
void SortByKey(std::vector<int32_t>& cells, const std::vector<int32_t>& key) {
    for (size_t i = 1; i < cells.size(); ++i) {
        const int32_t c = cells[i];
        size_t j = i;
        for (; j > 0 && key[static_cast<size_t>(cells[j - 1])] > key[static_cast<size_t>(c)]; --j)
            cells[j] = cells[j - 1];
        cells[j] = c;
    }
}

// A building that is used rather than attacked can only be used from a neighbouring cell.
bool IsUsedOnlyFromNextCell(const engine::GameObject* obj) {
    if (!obj) return false;
    const Building* building = obj->GetComponent<Building>();
    return building && building->GetInteractType() == 0;
}

// What each cell of the floor is to the marks, by index (x * h + y).
enum CellKind : uint8_t { wallCell, freeCell, takenCell, nextOnlyCell };

// Every cell's kind: a wall, free, taken, or taken by what is used only from next to it.
void CellKinds(const Floor& map, std::vector<uint8_t>& kinds) {
    kinds.assign(static_cast<size_t>(map.wLimit) * static_cast<size_t>(map.hLimit), wallCell);
    for (int x = 1; x < map.wLimit - 1; ++x)
        for (int y = 1; y < map.hLimit - 1; ++y) {
            const engine::GameObject* obj = map.GetElement(x, y);
            kinds[static_cast<size_t>(x) * map.hLimit + y] = !obj ? freeCell : IsUsedOnlyFromNextCell(obj) ? nextOnlyCell : takenCell;
        }
}

void Mark(Floor& map, int32_t x, int32_t y, engine::Tile& tile) {
    if (map.tipTilemapMap) map.tipTilemapMap->SetTile(x, y, &tile);
}

// A breadth-first flood from `start` through interior cells, occupants ignored, taking every cell within
// Manhattan distance `limit`; `visit` gets each taken cell with its distance.
template <class Visit> void FloodFrom(Floor& map, const MapPos& start, int limit, Visit visit) {
    WorkGrid queued(map.wLimit, map.hLimit);
    std::deque<MapPos> queue{MapPos(start.x, start.y)};
    queued.Set(start.x, start.y, true);
    while (!queue.empty()) {
        const MapPos cell = queue.front();
        queue.pop_front();
        visit(cell, MapPos::CalDistance(cell, start));
        for (int d = 0; d < 4; ++d) {
            const int x = cell.x + kDirX[d], y = cell.y + kDirY[d];
            if (!map.IsInterior(x, y) || queued(x, y)) continue;
            const MapPos next(x, y);
            if (MapPos::CalDistance(next, start) > limit) continue;
            queue.push_back(next);
            queued.Set(x, y, true);
        }
    }
}

// A range's offsets by position: the position of an offset in the range (-1 when it is not in it), and the
// one-cell steps among them in the range's order (the ways a flood over the range walks on).
class RangeIndex {
public:
    // The index of this range, made again only when the range differs from the thread's last one.
    static const RangeIndex& Of(const std::vector<MapPos>& range) {
        thread_local std::vector<MapPos> last;
        thread_local RangeIndex index;
        const auto same = [](const MapPos& a, const MapPos& b) { return a.Equals(b); };
        if (last.empty() || !std::equal(range.begin(), range.end(), last.begin(), last.end(), same)) {
            last = range;
            index = RangeIndex(range);
        }
        return index;
    }
    RangeIndex() = default;
    explicit RangeIndex(const std::vector<MapPos>& range) {
        for (const MapPos& o : range) _r = std::max({_r, std::abs(o.x), std::abs(o.y)});
        _side = 2 * _r + 1;
        _at.assign(static_cast<size_t>(_side) * _side, -1);
        for (size_t k = 0; k < range.size(); ++k) {
            int32_t& at = _at[Slot(range[k].x, range[k].y)];
            if (at >= 0) continue;
            at = static_cast<int32_t>(k);
            if (std::abs(range[k].x) + std::abs(range[k].y) == 1) _steps.push_back(range[k]);
        }
    }
    int32_t Of(int dx, int dy) const {
        return std::abs(dx) > _r || std::abs(dy) > _r ? -1 : _at[Slot(dx, dy)];
    }
    const std::vector<MapPos>& Steps() const { return _steps; }

private:
    size_t Slot(int dx, int dy) const { return static_cast<size_t>(dx + _r) * _side + static_cast<size_t>(dy + _r); }
    int _r = 0, _side = 1;
    std::vector<int32_t> _at;
    std::vector<MapPos> _steps;
};

int32_t Distance(int32_t ax, int32_t ay, const MapPos& b) {
    return MapPos::CalDistance(MapPos(ax, ay), b);
}

} // namespace

std::vector<MapPos> Actor::GetRangeWithDistance(int32_t aDis) {
    std::vector<MapPos> result;
    const int r = std::max(aDis, 0);
    const int side = 2 * r + 1;
    // Offsets already queued or taken, indexed from (-r, -r).
    std::vector<uint8_t> seen(static_cast<size_t>(side) * side, 0);
    auto mark = [&](int dx, int dy) -> uint8_t& { return seen[static_cast<size_t>(dx + r) * side + (dy + r)]; };
    std::deque<MapPos> queue{MapPos(0, 0)};
    mark(0, 0) = 1;
    while (!queue.empty()) {
        const MapPos o = queue.front();
        queue.pop_front();
        result.push_back(o);
        for (int d = 0; d < 4; ++d) {
            const int dx = o.x + kDirX[d], dy = o.y + kDirY[d];
            if (std::abs(dx) + std::abs(dy) > r || mark(dx, dy)) continue;
            mark(dx, dy) = 1;
            queue.emplace_back(dx, dy);
        }
    }
    return result;
}

const std::vector<MapPos>& Actor::RangeAround(int32_t aDis) {
    thread_local std::vector<std::vector<MapPos>> made;
    static const std::vector<MapPos> none;
    if (aDis <= 0) return none;
    const auto r = static_cast<size_t>(aDis);
    if (made.size() <= r) made.resize(r + 1);
    if (made[r].empty()) {
        made[r] = GetRangeWithDistance(aDis);
        made[r].erase(made[r].begin());
    }
    return made[r];
}

void Actor::DisplayMoveRange() {
    Floor* map = CurrentFloor();
    _marksDrawn = 0;
    if (!map || !currPos || !map->IsInside(currPos->x, currPos->y)) {
        // Off the floor nothing is in reach: no walk or act of an earlier turn stays offered.
        _reach.Clear();
        return;
    }
    thread_local std::vector<uint8_t> kinds;
    CellKinds(*map, kinds);
    // Nothing changes during the search, so the move distance read once is the one read for every cell.
    const int32_t m = GetMoveDistance();
    FloorSearch& s = FloorSearch::Begin(map->wLimit, map->hLimit);
    _reach.Begin(currPos, map->wLimit, map->hLimit);
    s.Start(s.Index(currPos->x, currPos->y), currPos->fgValue);
    // The cells in the order they are taken: the walks' cells, and the marks' order.
    std::vector<int32_t>& reached = s.cells;
    while (!s.Empty()) {
        const int32_t item = s.TakeFirst();
        reached.push_back(item);
        s.Set(item, FloorSearch::closed);
        const int32_t ix = s.X(item), iy = s.Y(item);
        for (int d = 0; d < 4; ++d) {
            const int x = ix + kDirX[d], y = iy + kDirY[d];
            if (!map->IsInterior(x, y)) continue;
            const int32_t next = s.Index(x, y);
            if (kinds[static_cast<size_t>(next)] != freeCell || s.Has(next, FloorSearch::open) ||
                s.Has(next, FloorSearch::closed))
                continue;
            const int32_t dist = Distance(x, y, *currPos);
            const int32_t steps = s.steps[static_cast<size_t>(item)] + 1;
            if (dist > m || steps > m) continue;
            s.source[static_cast<size_t>(next)] = item;
            s.steps[static_cast<size_t>(next)] = steps;
            s.Add(next, dist);
        }
    }
    const bool onEmptyBoard = map->tipTilemapMap && map->tipTilemapMap->TileCount() == 0;
    for (const int32_t i : reached) Mark(*map, s.X(i), s.Y(i), map->tipTile_Blue);
    // The walks' list is kept in key order; the cells to act on are found from it in that order.
    SortByKey(reached, s.key);
    for (const int32_t i : reached) _reach.AddMove(i, s.source[static_cast<size_t>(i)], s.key[static_cast<size_t>(i)]);
    DisplayAttackRangeWithPath(s, kinds);
    if (onEmptyBoard) {
        MarksSource(kinds, _marksSource);
        _marksDrawn = map->tipTilemapMap->Version();
    }
}

void Actor::MarksSource(const std::vector<uint8_t>& kinds, std::vector<int64_t>& key) {
    const Floor* map = CurrentFloor();
    key.assign({currPos->x, currPos->y, GetMoveDistance(), GetAttackDistance(), static_cast<int64_t>(_reach.MoveCount()),
                static_cast<int64_t>(_reach.AttackCount())});
    for (const engine::Tile* tile : {&map->tipTile_Blue, &map->tipTile_Red})
        for (const float c : {tile->color.r, tile->color.g, tile->color.b, tile->color.a}) {
            uint32_t bits = 0;  // the browser's library has no std::bit_cast
            std::memcpy(&bits, &c, sizeof bits);
            key.push_back(static_cast<int64_t>(bits));
        }
    key.insert(key.end(), kinds.begin(), kinds.end());
}

bool Actor::MarksStand() {
    const Floor* map = CurrentFloor();
    if (_marksDrawn == 0 || !map || !map->tipTilemapMap || !currPos || map->tipTilemapMap->Version() != _marksDrawn)
        return false;
    thread_local std::vector<uint8_t> kinds;
    thread_local std::vector<int64_t> now;
    CellKinds(*map, kinds);
    MarksSource(kinds, now);
    return now == _marksSource;
}

void Actor::DisplayAttackRangeWithPath(FloorSearch& s, const std::vector<uint8_t>& kinds) {
    Floor* map = CurrentFloor();
    const std::vector<MapPos>& offsets = RangeAround(GetAttackDistance());
    if (offsets.empty()) return;
    // The floor with a margin as wide as the range, so that every offset of an interior cell lands in it: what
    // cannot be acted on (a wall, the margin, a cell in reach, one already taken) and what only from next to it.
    enum : uint8_t { canAct, cannotAct, fromNextOnly };
    const int r = std::abs(offsets.back().x) + std::abs(offsets.back().y), side = map->hLimit + 2 * r;
    thread_local std::vector<uint8_t> grid;
    grid.assign(static_cast<size_t>(map->wLimit + 2 * r) * static_cast<size_t>(side), cannotAct);
    const auto at = [&](int x, int y) { return static_cast<size_t>(x + r) * side + static_cast<size_t>(y + r); };
    for (int x = 1; x < map->wLimit - 1; ++x)
        for (int y = 1; y < map->hLimit - 1; ++y) {
            const int32_t i = s.Index(x, y);
            grid[at(x, y)] = s.Has(i, FloorSearch::closed)                       ? cannotAct
                             : kinds[static_cast<size_t>(i)] == nextOnlyCell ? fromNextOnly
                                                                              : canAct;
        }
    for (const int32_t item : s.cells) {
        const int32_t ix = s.X(item), iy = s.Y(item);
        for (const MapPos& o : offsets) {
            uint8_t& cell = grid[at(ix + o.x, iy + o.y)];
            if (cell == cannotAct || (cell == fromNextOnly && std::abs(o.x) + std::abs(o.y) > 1)) continue;
            cell = cannotAct;
            _reach.AddAttack(s.Index(ix + o.x, iy + o.y), item);
            Mark(*map, ix + o.x, iy + o.y, map->tipTile_Red);
        }
    }
}

void Actor::DisplayEnemyMoveRange() {
    Floor* map = CurrentFloor();
    if (!map || !currPos || !map->IsInside(currPos->x, currPos->y)) return;
    const int32_t m = GetMoveDistance();
    const int32_t a = GetAttackDistance();
    std::vector<MapPos> blue, red;
    FloodFrom(*map, *currPos, m + a, [&](const MapPos& cell, int32_t dist) { (dist > m ? red : blue).push_back(cell); });
    for (const auto& c : blue) Mark(*map, c.x, c.y, map->tipTile_Blue);
    for (const auto& c : red) Mark(*map, c.x, c.y, map->tipTile_Red);
}

void Actor::DisplaySkillRange(int32_t range) {
    Floor* map = CurrentFloor();
    if (!map || !currPos || !map->IsInside(currPos->x, currPos->y)) return;
    FloodFrom(*map, *currPos, range,
              [&](const MapPos& cell, int32_t) { Mark(*map, cell.x, cell.y, map->tipTile_Green); });
}

std::vector<MapPos::Ptr> Actor::FindPathWithRangeAndFunc(const std::vector<MapPos>& range, const TempRes& func) {
    Floor* map = CurrentFloor();
    if (!map || !currPos || !map->IsInside(currPos->x, currPos->y) || !func) return {};
    FloorSearch& s = FloorSearch::Begin(map->wLimit, map->hLimit);
    const int32_t start = s.Index(currPos->x, currPos->y);
    // The targets first: every occupant the test takes (a test only reads, so asking it of an occupant out of
    // reach changes nothing). The flood then looks at these few cells only, not at every cell in range.
    std::vector<int32_t>& targets = s.cells;
    for (int x = 1; x < map->wLimit - 1; ++x)
        for (int y = 1; y < map->hLimit - 1; ++y)
            if (engine::GameObject* occupant = map->GetElement(x, y); occupant && s.Index(x, y) != start && func(occupant))
                targets.push_back(s.Index(x, y));
    if (targets.empty()) return {};
    const RangeIndex& offsets = RangeIndex::Of(range);
    // The walks are kept as a reach map of this thread's: cells are made only for the targets found.
    thread_local ReachMap found;
    found.Begin(currPos, map->wLimit, map->hLimit);
    s.Start(start, currPos->fgValue);
    size_t left = targets.size();
    // A target is found from the first cell the flood takes that has it in range; the targets found from one
    // cell come in the range's order. `seen` marks the targets found.
    thread_local std::vector<std::pair<int32_t, int32_t>> here;  // (range position, target)
    while (!s.Empty() && left > 0) {
        const int32_t item = s.TakeFirst();
        s.Set(item, FloorSearch::closed);
        found.AddMove(item, s.source[static_cast<size_t>(item)], s.key[static_cast<size_t>(item)]);
        const int32_t ix = s.X(item), iy = s.Y(item);
        here.clear();
        for (const int32_t t : targets)
            if (!s.Has(t, FloorSearch::seen))
                if (const int32_t k = offsets.Of(s.X(t) - ix, s.Y(t) - iy); k >= 0) here.emplace_back(k, t);
        std::sort(here.begin(), here.end());
        for (const auto& [k, t] : here) {
            found.AddAttack(t, item);
            s.Set(t, FloorSearch::seen);
            --left;
        }
        for (const MapPos& o : offsets.Steps()) {
            const int x = ix + o.x, y = iy + o.y;
            if (!map->IsInterior(x, y)) continue;
            const int32_t cell = s.Index(x, y);
            if (s.Has(cell, FloorSearch::open) || s.Has(cell, FloorSearch::closed) || map->GetElement(x, y)) continue;
            s.source[static_cast<size_t>(cell)] = item;
            s.Add(cell, Distance(x, y, *currPos));
        }
    }
    return found.AttackCells();
}

std::vector<MapPos::Ptr> Actor::GetPath(const MapPos::Ptr& targetPos) {
    std::vector<MapPos::Ptr> path;
    // The start cell of a search is no step at all.
    if (!targetPos || !targetPos->source) return path;
    path.push_back(targetPos);
    while (path.back()->source->source) path.push_back(path.back()->source);
    std::reverse(path.begin(), path.end());
    return path;
}

size_t Actor::StepsTo(const MapPos::Ptr& targetPos) {
    size_t n = 0;
    for (const MapPos* p = targetPos.get(); p && p->source; p = p->source.get()) ++n;
    return n;
}

std::vector<MapPos::Ptr> Actor::GetEmptyPos(const MapPos& tPos, int32_t num) {
    std::vector<MapPos::Ptr> result;
    Floor* map = CurrentFloor();
    if (!map || num <= 0) return result;
    WorkGrid queued(map->wLimit, map->hLimit), visited(map->wLimit, map->hLimit);
    std::deque<MapPos> queue{MapPos(tPos.x, tPos.y)};
    if (map->IsInside(tPos.x, tPos.y)) queued.Set(tPos.x, tPos.y, true);
    while (!queue.empty()) {
        const MapPos cell = queue.front();
        queue.pop_front();
        if (map->IsInside(cell.x, cell.y)) visited.Set(cell.x, cell.y, true);
        for (int d = 0; d < 4; ++d) {
            const int x = cell.x + kDirX[d], y = cell.y + kDirY[d];
            if (!map->IsInterior(x, y) || queued(x, y) || visited(x, y)) continue;
            if (!map->GetElement(x, y)) {
                auto empty = std::make_shared<MapPos>(x, y);
                empty->fgValue = MapPos::CalDistance(*empty, tPos);
                result.push_back(empty);
                if (static_cast<int32_t>(result.size()) == num) return result;
            }
            queue.emplace_back(x, y);
            queued.Set(x, y, true);
        }
    }
    return result;
}
