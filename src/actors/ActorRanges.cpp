// The actor's range shapes and flood searches over the floor, and the reconstruction of walks.
#include "actors/Actor.h"

#include "buildings/Building.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "engine/GameObject.h"
#include "map/MapManager.h"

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
    const std::vector<uint8_t>& Cells() const { return _cells; }

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(x) * _h + y; }
    int _h;
    std::vector<uint8_t> _cells;
};

void SortByFgValue(std::vector<MapPos::Ptr>& cells) {
    std::stable_sort(cells.begin(), cells.end(),
                     [](const MapPos::Ptr& a, const MapPos::Ptr& b) { return a->fgValue < b->fgValue; });
}

// The open list of a search: cells are taken lowest key first and, among equal keys, in the order they
// were added, which is what sorting the list stably by key before every expansion and taking its first
// cell gives. Keys are Manhattan distances on the floor, so one bucket per distance serves.
class OpenList {
public:
    OpenList(int w, int h) : _grid(w, h), _buckets(static_cast<size_t>(w + h + 1)) {}
    bool Empty() const { return _size == 0; }
    bool Contains(int x, int y) const { return _grid(x, y); }
    void Add(MapPos::Ptr cell) {
        const size_t key = std::min(static_cast<size_t>(std::max(cell->fgValue, 0)), _buckets.size() - 1);
        _grid.Set(cell->x, cell->y, true);
        _buckets[key].cells.push_back(std::move(cell));
        _lowest = std::min(_lowest, key);
        ++_size;
    }
    MapPos::Ptr TakeFirst() {
        while (_buckets[_lowest].head == _buckets[_lowest].cells.size()) ++_lowest;
        Bucket& bucket = _buckets[_lowest];
        MapPos::Ptr item = std::move(bucket.cells[bucket.head++]);
        _grid.Set(item->x, item->y, false);
        --_size;
        return item;
    }

private:
    struct Bucket {
        std::vector<MapPos::Ptr> cells;
        size_t head = 0;
    };
    WorkGrid _grid;
    std::vector<Bucket> _buckets;
    size_t _lowest = 0;
    size_t _size = 0;
};

// Steps from the start of a search to this cell.
size_t PathLength(const MapPos::Ptr& cell) {
    size_t n = 0;
    for (const MapPos* p = cell.get(); p && p->source; p = p->source.get()) ++n;
    return n;
}

// A building that is used rather than attacked can only be used from a neighbouring cell.
bool IsUsedOnlyFromNextCell(const engine::GameObject* obj) {
    if (!obj) return false;
    const Building* building = obj->GetComponent<Building>();
    return building && building->GetInteractType() == 0;
}

void Mark(MapManager& map, int32_t x, int32_t y, engine::Tile& tile) {
    if (map.tipTilemapMap) map.tipTilemapMap->SetTile(x, y, &tile);
}

void MarkAll(MapManager& map, const std::vector<MapPos::Ptr>& cells, engine::Tile& tile) {
    for (const auto& c : cells) Mark(map, c->x, c->y, tile);
}

// A breadth-first flood from `start` through interior cells, occupants ignored, taking every cell within
// Manhattan distance `limit`; `visit` gets each taken cell with its distance.
template <class Visit> void FloodFrom(MapManager& map, const MapPos& start, int limit, Visit visit) {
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

void Actor::DisplayMoveRange() {
    MapManager* map = Map();
    _marksDrawn = 0;
    if (!map || !currPos || !map->IsInside(currPos->x, currPos->y)) {
        // Off the floor nothing is in reach: no walk or act of an earlier turn stays offered.
        moveRangePos.clear();
        attackRangePos.clear();
        return;
    }
    // Nothing changes during the search, so the move distance read once is the one read for every cell.
    const int32_t m = GetMoveDistance();
    OpenList open(map->wLimit, map->hLimit);
    WorkGrid closedGrid(map->wLimit, map->hLimit);
    std::vector<MapPos::Ptr> closed;
    open.Add(currPos);
    while (!open.Empty()) {
        MapPos::Ptr item = open.TakeFirst();
        closed.push_back(item);
        closedGrid.Set(item->x, item->y, true);
        for (int d = 0; d < 4; ++d) {
            const int x = item->x + kDirX[d], y = item->y + kDirY[d];
            if (!map->IsInterior(x, y) || open.Contains(x, y) || closedGrid(x, y) || map->GetElement(x, y)) continue;
            auto cell = std::make_shared<MapPos>(x, y);
            const int32_t dist = MapPos::CalDistance(*cell, *currPos);
            if (dist > m) continue;
            cell->source = item;
            cell->fgValue = dist;
            if (PathLength(cell) > static_cast<size_t>(m)) continue;
            open.Add(std::move(cell));
        }
    }
    const bool onEmptyBoard = map->tipTilemapMap && map->tipTilemapMap->TileCount() == 0;
    MarkAll(*map, closed, map->tipTile_Blue);
    moveRangePos = closed;
    DisplayAttackRangeWithPath(moveRangePos, closedGrid.Cells());
    if (onEmptyBoard) {
        _marksSource = MarksSource();
        _marksDrawn = map->tipTilemapMap->Version();
    }
}

std::vector<int64_t> Actor::MarksSource() {
    const MapManager* map = Map();
    std::vector<int64_t> key{currPos->x, currPos->y, GetMoveDistance(), GetAttackDistance(),
                             static_cast<int64_t>(moveRangePos.size()), static_cast<int64_t>(attackRangePos.size())};
    for (const engine::Tile* tile : {&map->tipTile_Blue, &map->tipTile_Red})
        for (const float c : {tile->color.r, tile->color.g, tile->color.b, tile->color.a}) {
            uint32_t bits = 0;  // the browser's library has no std::bit_cast
            std::memcpy(&bits, &c, sizeof bits);
            key.push_back(static_cast<int64_t>(bits));
        }
    // Every cell: a wall, free, taken, or taken by what is used only from next to it.
    for (int x = 0; x < map->wLimit; ++x)
        for (int y = 0; y < map->hLimit; ++y) {
            const engine::GameObject* obj = map->IsInterior(x, y) ? map->GetElement(x, y) : nullptr;
            key.push_back(!map->IsInterior(x, y) ? 0 : !obj ? 1 : IsUsedOnlyFromNextCell(obj) ? 3 : 2);
        }
    return key;
}

bool Actor::MarksStand() {
    const MapManager* map = Map();
    return _marksDrawn != 0 && map && map->tipTilemapMap && currPos && map->tipTilemapMap->Version() == _marksDrawn &&
           MarksSource() == _marksSource;
}

void Actor::DisplayAttackRangeWithPath(std::vector<MapPos::Ptr>& path, const std::vector<uint8_t>& grid) {
    MapManager* map = Map();
    if (!map) return;
    std::vector<MapPos> offsets = GetRangeWithDistance(GetAttackDistance());
    offsets.erase(offsets.begin());
    SortByFgValue(path);
    const int h = map->hLimit;
    auto reachable = [&](int x, int y) {
        const size_t i = static_cast<size_t>(x) * h + y;
        return i < grid.size() && grid[i] != 0;
    };
    WorkGrid taken(map->wLimit, map->hLimit);
    std::vector<MapPos::Ptr> result;
    for (const auto& item : path) {
        for (const auto& o : offsets) {
            const int x = item->x + o.x, y = item->y + o.y;
            if (!map->IsInterior(x, y) || reachable(x, y) || taken(x, y)) continue;
            auto cell = std::make_shared<MapPos>(x, y);
            if (IsUsedOnlyFromNextCell(map->GetElement(x, y)) && MapPos::CalDistance(*cell, *item) > 1) continue;
            cell->source = item;
            result.push_back(cell);
            taken.Set(x, y, true);
        }
    }
    MarkAll(*map, result, map->tipTile_Red);
    attackRangePos = std::move(result);
}

void Actor::DisplayEnemyMoveRange() {
    MapManager* map = Map();
    if (!map || !currPos || !map->IsInside(currPos->x, currPos->y)) return;
    const int32_t m = GetMoveDistance();
    const int32_t a = GetAttackDistance();
    std::vector<MapPos> blue, red;
    FloodFrom(*map, *currPos, m + a, [&](const MapPos& cell, int32_t dist) { (dist > m ? red : blue).push_back(cell); });
    for (const auto& c : blue) Mark(*map, c.x, c.y, map->tipTile_Blue);
    for (const auto& c : red) Mark(*map, c.x, c.y, map->tipTile_Red);
}

void Actor::DisplaySkillRange(int32_t range) {
    MapManager* map = Map();
    if (!map || !currPos || !map->IsInside(currPos->x, currPos->y)) return;
    FloodFrom(*map, *currPos, range,
              [&](const MapPos& cell, int32_t) { Mark(*map, cell.x, cell.y, map->tipTile_Green); });
}

std::vector<MapPos::Ptr> Actor::FindPathWithRangeAndFunc(const std::vector<MapPos>& range, const TempRes& func) {
    std::vector<MapPos::Ptr> result;
    MapManager* map = Map();
    if (!map || !currPos || !map->IsInside(currPos->x, currPos->y)) return result;
    OpenList open(map->wLimit, map->hLimit);
    // `seen` marks occupied cells already judged: found targets and objects that are not targets.
    WorkGrid closedGrid(map->wLimit, map->hLimit), seen(map->wLimit, map->hLimit);
    open.Add(currPos);
    while (!open.Empty()) {
        MapPos::Ptr item = open.TakeFirst();
        closedGrid.Set(item->x, item->y, true);
        for (const auto& o : range) {
            const int x = item->x + o.x, y = item->y + o.y;
            if (!map->IsInterior(x, y) || open.Contains(x, y) || closedGrid(x, y)) continue;
            engine::GameObject* occupant = map->GetElement(x, y);
            const bool oneStep = std::abs(o.x) + std::abs(o.y) == 1;
            if (!occupant && !oneStep) continue;
            if (occupant && seen(x, y)) continue;
            if (occupant) seen.Set(x, y, true);
            if (occupant && (!func || !func(occupant))) continue;
            auto cell = std::make_shared<MapPos>(x, y);
            cell->source = item;
            if (occupant) {
                result.push_back(std::move(cell));
            } else {
                cell->fgValue = MapPos::CalDistance(*cell, *currPos);
                open.Add(std::move(cell));
            }
        }
    }
    return result;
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

std::vector<MapPos::Ptr> Actor::GetEmptyPos(const MapPos& tPos, int32_t num) {
    std::vector<MapPos::Ptr> result;
    MapManager* map = Map();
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
