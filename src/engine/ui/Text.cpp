/*
 * Turns the string into placed glyphs and keeps the result until an input differs from those saved
 * at the last build. PreferredSize shares this single cache with Layout, so asking at another
 * scale replaces the layout held.
 */
#include "engine/ui/Text.h"

#include "engine/GameObject.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

int Text::PixelSize(float pixelsPerUnit) const {
    const RectTransform* rt = rectTransform();
    const float scale = rt ? std::abs(rt->LossyScale().y) : 1;
    // 32 units at 1.5 pixels per unit and a scale of 0.5 give 24 pixels. The minimum of 1 also
    // means the initial _builtPx of -1 forces the first build.
    return std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit * scale)));
}

const TextLayout& Text::Layout(float pixelsPerUnit) {
    const RectTransform* rt = rectTransform();
    const Rect box = rt ? rt->CanvasRect() : Rect{0, 0, 0, 0};
    const int px = PixelSize(pixelsPerUnit);
    const float w = box.w * pixelsPerUnit, h = box.h * pixelsPerUnit;
    const bool same = px == _builtPx && std::abs(w - _builtW) < 0.01f && std::abs(h - _builtH) < 0.01f &&
                      color == _builtColor && alignment == _builtAnchor && richText == _builtRich &&
                      wrap == _builtWrap && lineSpacing == _builtSpacing && text == _builtText;
    if (same) return _layout;
    _layout.Build(ParseRichText(text, color, richText), FontMetrics::Current(), px, w, h, alignment, wrap, lineSpacing);
    _builtText = text;
    _builtPx = px;
    _builtW = w;
    _builtH = h;
    _builtColor = color;
    _builtAnchor = alignment;
    _builtRich = richText;
    _builtWrap = wrap;
    _builtSpacing = lineSpacing;
    return _layout;
}

Vec2 Text::PreferredSize() {
    // Laid out as drawn (at its scale on the canvas), measured back in its own units.
    const TextLayout& l = Layout(1);
    const RectTransform* rt = rectTransform();
    const Vec2 scale = rt ? rt->LossyScale() : Vec2{1, 1};
    // A zero scale counts as 1 to avoid dividing by zero; a width of 200 at scale 0.5 comes back
    // as 400.
    const float sx = std::abs(scale.x) > 0 ? std::abs(scale.x) : 1, sy = std::abs(scale.y) > 0 ? std::abs(scale.y) : 1;
    return {l.width / sx, l.height / sy};
}

} // namespace engine
