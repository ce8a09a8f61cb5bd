/*
 * Turns the scene into a flat list of draw commands: first the world as the main camera sees it,
 * then the tree of each active canvas. World items are gathered in _world and sorted by their
 * order. Canvas widgets need no sort, as the walk emits a parent before its children and siblings
 * in turn. Clip rectangles are kept in the list itself, and the walk hands down the index of the
 * one in force, -1 meaning none.
 */
#include "engine/ui/SceneRenderer.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/BeforeDraw.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleBurst.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/Tilemap.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
enum WorldKind { kSprite, kTilemap, kBurst };

Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Adds up the rotations from the object to the root: 30 on the parent and 15 on the child give 45.
float WorldRotation(const GameObject* g) {
    float r = 0;
    for (; g; g = g->parent()) r += g->transform.rotation;
    return r;
}

// The y axis turns over between canvas and screen, so the canvas rectangle's upper edge, yMax,
// becomes the y of the screen rectangle.
Rect ToScreen(const Rect& canvas) {
    const float s = Canvas::ScaleFactor();
    const Vec2 topLeft = Canvas::CanvasToScreen({canvas.x, canvas.yMax()});
    return {topLeft.x, topLeft.y, canvas.w * s, canvas.h * s};
}

void PushQuad(DrawList& out, const Sprite* sprite, Rect dst, Rect src, Color color, int clip) {
    DrawCommand c;
    c.sprite = sprite;
    c.dst = dst;
    c.src = src;
    c.color = color;
    c.clip = clip;
    out.commands.push_back(c);
}

// Nine parts: corners keep their size, edges stretch one way, the middle both ways.
void PushSliced(DrawList& out, const Image& img, Rect dst, Color color, int clip) {
    const Sprite* sp = img.sprite;
    const float b = img.border;
    // The border as a fraction of the sprite: 8 pixels of 32 give 0.25. The division needs a
    // sprite with a size, which DrawImage checks before it calls.
    const float bu = b / static_cast<float>(sp->width), bv = b / static_cast<float>(sp->height);
    // A corner takes at most half of the target, so opposite corners meet instead of overlapping.
    // With a wanted 8 in a target 12 wide it becomes 6, and the middle column, now 0 wide, is
    // skipped below.
    const float bs = std::min({b * img.borderScale * Canvas::ScaleFactor(), dst.w / 2, dst.h / 2});
    const float xs[4] = {dst.x, dst.x + bs, dst.xMax() - bs, dst.xMax()};
    const float ys[4] = {dst.y, dst.y + bs, dst.yMax() - bs, dst.yMax()};
    const float us[4] = {0, bu, 1 - bu, 1};
    const float vs[4] = {0, bv, 1 - bv, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const Rect d{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            if (d.w <= 0 || d.h <= 0) continue;
            PushQuad(out, sp, d, {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}, color, clip);
            // PushQuad does not take the grey flag, so it is set on the command just added.
            out.commands.back().grey = img.grey();
        }
}
} // namespace

void SceneRenderer::CollectWorld(GameObject* g) {
    for (const auto& c : g->components()) {
        if (!c->enabled) continue;
        // The number of items gathered so far grows in the order of the visit, which lets it break
        // ties in the sort.
        const int seq = static_cast<int>(_world.size());
        // The kind is noted with the item so that DrawWorld can cast statically instead of testing
        // types again.
        if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) _world.push_back({s->sortingOrder, seq, s, kSprite});
        else if (auto* t = dynamic_cast<Tilemap*>(c.get())) _world.push_back({t->sortingOrder, seq, t, kTilemap});
        else if (auto* p = dynamic_cast<ParticleBurst*>(c.get()))
            _world.push_back({p->settings.sortingOrder, seq, p, kBurst});
    }
}

void SceneRenderer::Build(DrawList& out) {
    // Comes ahead of any reading of the scene, so whatever it changes there is already in this
    // list.
    BeforeDraw::Run();
    out.Clear();
    Camera* cam = Camera::main();
    // Without a main camera the world is left out and the canvases are still drawn. Refit comes
    // before DrawWorld reads the camera's scale and view.
    if (cam) {
        cam->Refit();
        out.background = cam->backgroundColor;
        DrawWorld(out, *cam);
    }
    for (Canvas* canvas : Canvas::All())
        if (canvas->isActiveAndEnabled()) DrawCanvasTree(out, canvas->gameObject, -1);
}

void SceneRenderer::DrawWorld(DrawList& out, const Camera& cam) {
    _world.clear();
    Scene::Current().ForEach([this](GameObject* g) { CollectWorld(g); }, false);
    // In place (a stable sort would allocate every frame): equal orders keep hierarchy order.
    std::sort(_world.begin(), _world.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    const float ppu = cam.PixelsPerUnit();
    const Rect view = cam.ViewRect();
    for (const WorldItem& item : _world) {
        if (item.kind == kTilemap) {
            const auto* map = static_cast<const Tilemap*>(item.component);
            map->ForEachCell([&](Vec3Int cell, const Tilemap::Cell& c) {
                const Vec3 w = map->CellToWorld(cell);
                // A cell is one unit wide and high from its lower-left corner; one wholly outside
                // the view is dropped before any projection.
                if (w.x + 1 < view.x || w.x > view.xMax() || w.y + 1 < view.y || w.y > view.yMax()) return;
                // Upper-left and lower-right corners of the cell. Both are rounded and the size is
                // taken from the rounded values, so neighbours share an edge without gap or
                // overlap: edges at 0, 16.4 and 32.8 become 0, 16 and 33, giving widths of 16 and
                // 17.
                const Vec2 a = cam.WorldToScreenPoint({w.x, w.y + 1, 0});
                const Vec2 b = cam.WorldToScreenPoint({w.x + 1, w.y, 0});
                const float x0 = std::round(a.x), y0 = std::round(a.y);
                PushQuad(out, c.tile->sprite, {x0, y0, std::round(b.x) - x0, std::round(b.y) - y0}, {0, 0, 1, 1},
                         Mul(map->color, c.color), -1);
            });
        } else if (item.kind == kSprite) {
            const auto* sr = static_cast<const SpriteRenderer*>(item.component);
            if (!sr->sprite || sr->color.a <= 0) continue;
            const Vec3 pos = sr->gameObject->Position();
            const Vec3 scale = sr->gameObject->LossyScale();
            const Vec2 size = sr->WorldSize();
            // Only the magnitude of the scale counts for the size; its sign becomes a flip below.
            const float w = size.x * std::abs(scale.x), h = size.y * std::abs(scale.y);
            // Moves from the pivot to the middle of the sprite: for a width of 2, pivot x 0 puts
            // the centre 1 to the right of the position, and pivot 0.5 leaves it there.
            const Vec3 centre{pos.x + (0.5f - sr->pivot.x) * w, pos.y + (0.5f - sr->pivot.y) * h, 0};
            const Vec2 s = cam.WorldToScreenPoint(centre);
            PushQuad(out, sr->sprite, {s.x - w * ppu / 2, s.y - h * ppu / 2, w * ppu, h * ppu}, {0, 0, 1, 1},
                     sr->color, -1);
            DrawCommand& c = out.commands.back();
            // Two mirrorings cancel out: a flipped sprite on an object with negative scale is
            // drawn unflipped.
            c.flipX = sr->flipX != (scale.x < 0);
            c.flipY = sr->flipY != (scale.y < 0);
            c.angle = -WorldRotation(sr->gameObject);
        } else {
            const auto* burst = static_cast<const ParticleBurst*>(item.component);
            if (!burst->isPlaying()) continue;
            const Vec3 pos = burst->gameObject->Position();
            const Vec3 scale = burst->gameObject->LossyScale();
            for (const auto& p : burst->particles()) {
                // A particle past its life may still be in the list, but is not drawn.
                if (p.age >= p.life) continue;
                // The size follows the vertical scale alone, which keeps the particle square,
                // while its position follows both axes.
                const float size = burst->SizeOf(p) * std::abs(scale.y) * ppu;
                const Vec2 s = cam.WorldToScreenPoint({pos.x + p.pos.x * scale.x, pos.y + p.pos.y * scale.y, 0});
                DrawCommand c;
                c.kind = burst->settings.sprite ? DrawCommand::Kind::Quad : DrawCommand::Kind::Dot;
                c.sprite = burst->settings.sprite;
                c.dst = {s.x - size / 2, s.y - size / 2, size, size};
                c.color = burst->ColorOf(p);
                c.angle = burst->settings.sprite ? p.angle : 0;
                // While calm() holds, the burst's own additive setting has no effect.
                c.additive = burst->settings.additive && !ParticleBurst::calm();
                out.commands.push_back(c);
            }
        }
    }
}

void SceneRenderer::DrawCanvasTree(DrawList& out, GameObject* g, int clip) {
    // Testing the object's own flag is enough: the walk starts at an active canvas and stops at
    // the first inactive object, which hides all below it.
    if (!g->activeSelf()) return;
    RectTransform* rt = RectTransform::Of(g);
    // An object without a RectTransform draws nothing and cannot clip, yet its children are still
    // visited.
    if (rt) {
        if (g->GetComponent<RectMask>()) {
            Rect r = ToScreen(rt->CanvasRect());
            // Cutting by the enclosing clip makes each entry complete, so a command needs one
            // index however deep the masks nest. `clip` is this call's own copy, so siblings of
            // the mask keep theirs.
            if (clip >= 0) r = r.Intersect(out.clips[static_cast<size_t>(clip)]);
            out.clips.push_back(r);
            clip = static_cast<int>(out.clips.size()) - 1;
        }
        for (const auto& c : g->components()) {
            if (!c->enabled) continue;
            if (auto* img = dynamic_cast<Image*>(c.get())) DrawImage(out, *img, *rt, clip);
            else if (auto* text = dynamic_cast<Text*>(c.get())) DrawText(out, *text, *rt, clip);
        }
    }
    const auto& kids = g->children();
    for (size_t i = 0; i < kids.size(); ++i) DrawCanvasTree(out, kids[i], clip);
}

void SceneRenderer::DrawImage(DrawList& out, Image& img, const RectTransform& rt, int clip) {
    const Color color = Mul(img.color, img.stateTint);
    if (color.a <= 0) return;
    Rect dst = ToScreen(rt.CanvasRect());
    const Sprite* sp = img.sprite;
    if (img.preserveAspect && sp && sp->width > 0 && sp->height > 0) {
        const float aspect = static_cast<float>(sp->width) / static_cast<float>(sp->height);
        // The largest size of the sprite's proportions that fits, centred: a 200 by 100 sprite in
        // a 100 by 100 box has aspect 2, so w is 100, h is 50 and y moves by 25.
        const float w = std::min(dst.w, dst.h * aspect), h = w / aspect;
        dst = {dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
    }
    // A sliced image without a sprite or a border falls through and is drawn as a single quad.
    if (img.type == Image::Type::Sliced && sp && img.border > 0 && sp->width > 0 && sp->height > 0)
        return PushSliced(out, img, dst, color, clip);
    Rect src{0, 0, 1, 1};
    if (img.type == Image::Type::Filled) {
        // Target and source are cut by the same share, so the picture is cropped, not squeezed. At
        // 0.25 from the End side, a target 200 wide from x 0 becomes 50 wide from x 150, with the
        // source starting at 0.75.
        const float f = std::clamp(img.fillAmount, 0.0f, 1.0f);
        if (f <= 0) return;
        const bool fromEnd = img.fillOrigin == Image::FillOrigin::End;
        if (img.fillMethod == Image::FillMethod::Horizontal) {
            if (fromEnd) dst.x += dst.w * (1 - f), src.x = 1 - f;
            dst.w *= f;
            src.w = f;
        } else {
            // Start means the bottom and screen y runs down, so here it is Start that moves the
            // upper edge: 0.25 of a height of 100 leaves 75 to 100.
            if (!fromEnd) dst.y += dst.h * (1 - f), src.y = 1 - f;
            dst.h *= f;
            src.h = f;
        }
    }
    PushQuad(out, sp, dst, src, color, clip);
    DrawCommand& c = out.commands.back();
    c.grey = img.grey();
    c.angle = -WorldRotation(img.gameObject);
    const Vec2 scale = rt.LossyScale();
    c.flipX = scale.x < 0;
    c.flipY = scale.y < 0;
}

void SceneRenderer::DrawText(DrawList& out, Text& text, const RectTransform& rt, int clip) {
    if (text.color.a <= 0 || text.text.empty()) return;
    const float scale = Canvas::ScaleFactor();
    // The layout is made for the canvas scale, so glyph positions are in screen pixels and are
    // simply added to the box's corner.
    const TextLayout& layout = text.Layout(scale);
    const Rect box = ToScreen(rt.CanvasRect());
    const int px = text.PixelSize(scale);
    // One pass over the glyphs. `over` replaces their colour but keeps each glyph's alpha as a
    // factor, so faded text casts a fainter shadow: 0.8 over a glyph of 0.5 gives 0.4.
    auto emit = [&](float dx, float dy, const Color* over, int outline) {
        for (const auto& g : layout.glyphs) {
            if (g.codepoint == U' ') continue;
            DrawCommand c;
            c.kind = DrawCommand::Kind::Glyph;
            c.codepoint = g.codepoint;
            c.pixelSize = px;
            c.outline = outline;
            c.dst = {std::round(box.x + g.x + dx), std::round(box.y + g.y + dy), 0, 0};
            c.color = over ? Color{over->r, over->g, over->b, over->a * g.color.a} : g.color;
            c.clip = clip;
            out.commands.push_back(c);
        }
    };
    // The shadow's distance grows with the text and is at least 1 pixel: 14 pixels give 1, 42 give
    // 3.
    const float d = std::max(1.0f, std::round(px / 14.0f));
    // The rim is one widened copy of each glyph, not eight shifted ones: a blended blit costs the same either way.
    if (text.outline) emit(0, 0, &text.shadowColor, std::max(1, static_cast<int>(std::lround(px / 20.0f))));
    if (text.shadow) emit(d, d, &text.shadowColor, 0);
    // Comes last, so that the glyphs in their own colours lie over rim and shadow.
    emit(0, 0, nullptr, 0);
}

} // namespace engine
