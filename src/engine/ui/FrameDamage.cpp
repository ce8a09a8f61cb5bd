#include "engine/ui/FrameDamage.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace engine {

namespace {
uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2))) * 0x100000001b3ull; }
uint64_t MixFloat(uint64_t h, float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return Mix(h, static_cast<uint64_t>(bits));
}
uint64_t MixRect(uint64_t h, const Rect& r) { return MixFloat(MixFloat(MixFloat(MixFloat(h, r.x), r.y), r.w), r.h); }
} // namespace

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelRect PixelRect::Union(const PixelRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

FrameDamage::Entry FrameDamage::MakeEntry(const DrawList& list, size_t i, const CommandArea& area) {
    Entry e;
    e.command = list.commands[i];
    if (e.command.clip >= 0 && static_cast<size_t>(e.command.clip) < list.clips.size())
        e.clip = list.clips[static_cast<size_t>(e.command.clip)];
    e.command.clip = -1;
    e.texture = e.command.sprite ? e.command.sprite->texture : nullptr;
    e.area = area;
    e.hash = Hash(e);
    return e;
}

uint64_t FrameDamage::Hash(const Entry& e) {
    const DrawCommand& c = e.command;
    uint64_t h = Mix(0xcbf29ce484222325ull, static_cast<uint64_t>(c.kind));
    h = Mix(h, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(c.sprite)));
    h = Mix(h, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(e.texture)));
    h = MixRect(MixRect(MixRect(h, c.dst), c.src), e.clip);
    h = MixFloat(MixFloat(MixFloat(MixFloat(h, c.color.r), c.color.g), c.color.b), c.color.a);
    h = MixFloat(h, c.angle);
    const uint64_t flags = (c.flipX ? 1u : 0u) | (c.flipY ? 2u : 0u) | (c.grey ? 4u : 0u) | (c.additive ? 8u : 0u);
    h = Mix(h, flags | (static_cast<uint64_t>(c.codepoint) << 8));
    return Mix(h, static_cast<uint64_t>(c.pixelSize) << 32 | static_cast<uint32_t>(c.outline));
}

// Room for twice the commands, in every buffer at once: a busier frame later does not allocate.
void FrameDamage::Reserve(size_t n) {
    if (_next.capacity() >= n && _kept.capacity() >= n) return;
    for (auto* v : {&_kept, &_next}) v->reserve(2 * n);
    for (auto* v : {&_keptOrder, &_cursor}) v->reserve(2 * n);
    _keptMatched.reserve(2 * n);
}

void FrameDamage::Compare(const DrawList& list, const std::vector<CommandArea>& areas, int width, int height) {
    Reserve(list.commands.size());
    _next.clear();
    for (size_t i = 0; i < list.commands.size(); ++i) _next.push_back(MakeEntry(list, i, i < areas.size() ? areas[i] : CommandArea{}));
    _rects.clear();
    _full = _invalid || width != _width || height != _height || !(list.background == _background);
    if (!_full) {
        Match();
        GrowOverWholeCommands();
        long marked = 0;
        for (const PixelRect& r : _rects) marked += r.Area();
        if (static_cast<float>(marked) > fullShare * static_cast<float>(width) * static_cast<float>(height)) _full = true;
    }
    if (_full) _rects.clear();
    std::swap(_kept, _next);
    _keptSorted = false;
    _width = width, _height = height;
    _background = list.background;
    _invalid = false;
}

// Each new command takes the first equal one of the last frame that comes after the one matched before it
// (so matches keep their order); what finds none marks its area, and so does every old one left unmatched.
void FrameDamage::Match() {
    _keptMatched.assign(_kept.size(), 0);
    long last = -1;
    for (const Entry& e : _next) {
        if (e.area.rect.Empty()) continue;
        // Most commands follow the one matched before them, as they did last frame.
        if (const size_t k = static_cast<size_t>(last + 1); k < _kept.size() && _kept[k] == e) {
            _keptMatched[k] = 1;
            last = static_cast<long>(k);
            continue;
        }
        SortKept();
        const auto run = std::lower_bound(_keptOrder.begin(), _keptOrder.end(), e.hash,
                                          [this](uint32_t k, uint64_t h) { return _kept[k].hash < h; });
        bool found = false;
        if (run != _keptOrder.end() && _kept[*run].hash == e.hash) {
            uint32_t& at = _cursor[static_cast<size_t>(run - _keptOrder.begin())];
            for (; at < _keptOrder.size() && _kept[_keptOrder[at]].hash == e.hash && !found; ++at) {
                const uint32_t k = _keptOrder[at];
                if (static_cast<long>(k) > last && _kept[k] == e) {
                    found = true;
                    _keptMatched[k] = 1;
                    last = k;
                }
            }
        }
        if (!found) Mark(e.area.rect);
    }
    for (size_t k = 0; k < _kept.size(); ++k)
        if (!_keptMatched[k]) Mark(_kept[k].area.rect);
}

// The last frame's commands by (hash, index), made the first time a command is not where it was before:
// a frame that changed little never needs them.
void FrameDamage::SortKept() {
    if (_keptSorted) return;
    _keptSorted = true;
    _keptOrder.resize(_kept.size());
    std::iota(_keptOrder.begin(), _keptOrder.end(), 0u);
    std::sort(_keptOrder.begin(), _keptOrder.end(), [this](uint32_t a, uint32_t b) {
        return _kept[a].hash != _kept[b].hash ? _kept[a].hash < _kept[b].hash : a < b;
    });
    _cursor.resize(_kept.size());
    std::iota(_cursor.begin(), _cursor.end(), 0u);
}

// Adds a rectangle, merging it with those it overlaps so the set stays disjoint; when there are too many,
// with the one it grows least.
void FrameDamage::Mark(const PixelRect& area) {
    PixelRect r = area.Intersect({0, 0, _width, _height});
    if (r.Empty()) return;
    for (size_t i = 0; i < _rects.size();) {
        if (!_rects[i].Overlaps(r)) {
            ++i;
            continue;
        }
        r = r.Union(_rects[i]);
        _rects[i] = _rects.back();
        _rects.pop_back();
        i = 0;
    }
    if (_rects.size() < maxRects) {
        _rects.push_back(r);
        return;
    }
    size_t best = 0;
    long growth = -1;
    for (size_t i = 0; i < _rects.size(); ++i) {
        const long g = _rects[i].Union(r).Area() - _rects[i].Area();
        if (growth < 0 || g < growth) best = i, growth = g;
    }
    r = r.Union(_rects[best]);
    _rects[best] = _rects.back();
    _rects.pop_back();
    Mark(r);
}

// A command drawn whole that a marked rectangle only partly covers makes the rectangle cover it.
void FrameDamage::GrowOverWholeCommands() {
    for (int pass = 0; pass < 8; ++pass) {
        bool grew = false;
        for (const Entry& e : _next) {
            if (!e.area.whole || e.area.rect.Empty()) continue;
            for (const PixelRect& r : _rects)
                if (r.Overlaps(e.area.rect) && !r.Contains(e.area.rect)) {
                    Mark(e.area.rect);
                    grew = true;
                    break;
                }
        }
        if (!grew) return;
    }
    _full = true;
}

} // namespace engine
