/*
 * Measures and renders glyphs from a single open font, which Face sets to the wanted size and
 * outline before each use. Advance caches widths and GetGlyph caches textures, failures included,
 * under packed integer keys. Open has to come first, since it settles which file Face loads. The
 * textures belong to the renderer passed in, so the font must be destroyed before it.
 */
#include "engine/sdl/SdlFont.h"

#include "engine/Log.h"

#include <algorithm>

namespace engine {

namespace {
constexpr const char* kFamily = "Noto Sans CJK SC";
constexpr const char* kFallbackPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr int kFallbackFace = 2;  // the Simplified Chinese face of the collection
// Both limits fit the bits that Key gives them (1023 for size, 63 for outline), so the values
// clamped in GetGlyph can't run into each other.
constexpr int kMaxPixelSize = 512;
constexpr int kMaxOutline = 32;
} // namespace

SdlFont::~SdlFont() {
    for (auto& [key, g] : _glyphs)
        if (g.texture) SDL_DestroyTexture(g.texture);
    if (_font) TTF_CloseFont(_font);
}

bool SdlFont::Open() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("cannot start the font library: ") + TTF_GetError());
        return false;
    }
    int face = kFallbackFace;
    _path = FindFontFile(kFamily, face);
    _face = face;
    if (_path.empty()) {
        _path = kFallbackPath;
        _face = kFallbackFace;
    }
    // A trial load proves the file usable, and the font stays open for later calls.
    if (!Face(32)) {
        Log::Error("cannot open the game font " + _path + ": " + TTF_GetError() +
                   " (install fonts-noto-cjk)");
        return false;
    }
    return true;
}

// One open font set to each size and outline in turn: every open copy of the CJK face holds its own
// tables, some 13 MB each, while glyphs are rendered only once per size and colour anyway.
TTF_Font* SdlFont::Face(int px, int outline) {
    px = std::clamp(px, 1, kMaxPixelSize);
    outline = std::clamp(outline, 0, kMaxOutline);
    if (!_font) {
        _font = TTF_OpenFontIndex(_path.c_str(), px, _face);
        if (!_font) return nullptr;
        TTF_SetFontHinting(_font, TTF_HINTING_LIGHT);
        _px = px;
    }
    if (px != _px && TTF_SetFontSize(_font, px) == 0) _px = px;
    if (outline != _outline) {
        TTF_SetFontOutline(_font, outline);
        _outline = outline;
    }
    // When resizing fails, _px still holds the old size and the caller gets nullptr rather than
    // glyphs of the wrong size; the next call tries again.
    return _px == px ? _font : nullptr;
}

float SdlFont::Advance(char32_t cp, int px) {
    const uint64_t key = Key(cp, px);
    const auto it = _advances.find(key);
    if (it != _advances.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // Asking without an outline also clears one left by GetGlyph, which would affect the metrics.
    TTF_Font* f = Face(px);
    // Half the size stands in for a failed measurement, 16 for a size of 32, and is cached like a
    // real one.
    if (!f || TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = px / 2;
    return _advances[key] = static_cast<float>(advance);
}

float SdlFont::LineHeight(int px) {
    TTF_Font* f = Face(px);
    return f ? static_cast<float>(TTF_FontHeight(f)) : px * 1.45f;
}

const SdlFont::Glyph& SdlFont::GetGlyph(char32_t cp, int px, int outline, uint32_t rgb) {
    px = std::clamp(px, 1, kMaxPixelSize);
    outline = std::clamp(outline, 0, kMaxOutline);
    const uint64_t key = Key(cp, px, outline, rgb);
    const auto it = _glyphs.find(key);
    if (it != _glyphs.end()) return it->second;
    Glyph g;
    TTF_Font* f = Face(px, outline);
    // The colour is baked in at full alpha: 0xFF8000 becomes 255, 128, 0. Fading is left to the
    // draw.
    SDL_Surface* s = f ? TTF_RenderGlyph32_Blended(f, cp, SDL_Color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255}) : nullptr;
    if (s) {
        g.texture = SDL_CreateTextureFromSurface(_renderer, s);
        g.w = s->w;
        g.h = s->h;
        if (g.texture) SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(s);
    }
    // An empty glyph is stored too, so a failed one isn't rendered again every frame. The map's
    // references survive later insertions, and entries are not erased while the font lives.
    return _glyphs[key] = g;
}

} // namespace engine
