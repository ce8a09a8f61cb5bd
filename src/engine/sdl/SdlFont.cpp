/*
 * Renders glyphs into textures and answers text metrics, keeping both in maps under a packed key.
 * Open settles the file and face index, and Face then lends out the single open font, set to the
 * size and outline a caller needs. GetGlyph and Advance reach for it only on a cache miss. The
 * textures belong to the renderer given at construction, so this object has to go before that
 * renderer does.
 */
#include "engine/sdl/SdlFont.h"

#include "engine/Log.h"

#include <algorithm>

namespace engine {

namespace {
constexpr const char* kFamily = "Noto Sans CJK SC";
constexpr const char* kFallbackPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr int kFallbackFace = 2;  // the Simplified Chinese face of the collection
// GetGlyph clamps to these limits before packing its key: 512 fits the 10 bits for size (up to
// 1023) and 32 the 6 bits for outline (up to 63). Limits beyond those fields would let different
// glyphs share a key.
constexpr int kMaxPixelSize = 512;
constexpr int kMaxOutline = 32;

// The smallest rectangle holding every pixel of a 32-bit surface that is not fully transparent.
SDL_Rect InkBox(SDL_Surface* s) {
    // The box starts inside out, so x1 is still -1 when no pixel has ink. Ink in columns 3 to 7
    // gives x 3 and width 5.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    const Uint32 alpha = s->format->Amask;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] & alpha) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = y;
    }
    return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The inked part of a surface, as its own surface (the surface itself when it is all ink).
SDL_Surface* InkOf(SDL_Surface* s, const SDL_Rect& ink) {
    // The result may be s itself, so the caller frees it separately only when it differs from s.
    if (ink.x == 0 && ink.y == 0 && ink.w == s->w && ink.h == s->h) return s;
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, ink.w, ink.h, 32, s->format->format);
    if (!part) return s;
    // Without blending, the blit copies colour and alpha as they are instead of mixing them into
    // the empty surface.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_Rect from = ink;
    SDL_BlitSurface(s, &from, part, nullptr);
    return part;
}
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
    // Opening at some size proves the file usable; the font stays open for later calls.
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
    // The font is shared: the next call may change its size and outline, so callers use it at
    // once. If the size could not be set they get nullptr rather than wrong measures.
    return _px == px ? _font : nullptr;
}

float SdlFont::Advance(char32_t cp, int px) {
    const uint64_t key = Key(cp, px);
    const auto it = _advances.find(key);
    if (it != _advances.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_Font* f = Face(px);
    // Without metrics a glyph advances half its size, rounded down (25 gives 12), and that is
    // cached too.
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
    // The reference outlives later insertions, since unordered_map does not move its elements when
    // it grows.
    if (it != _glyphs.end()) return it->second;
    Glyph g;
    TTF_Font* f = Face(px, outline);
    SDL_Surface* s = f ? TTF_RenderGlyph32_Blended(f, cp, SDL_Color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255}) : nullptr;
    if (s) {
        g.w = s->w;
        g.h = s->h;
        const SDL_Rect ink = s->format->BytesPerPixel == 4 ? InkBox(s) : SDL_Rect{0, 0, s->w, s->h};
        // A blank glyph such as a space keeps its box size but gets no texture.
        if (ink.w > 0) {
            SDL_Surface* part = InkOf(s, ink);
            g.texture = SDL_CreateTextureFromSurface(_renderer, part);
            g.inkX = ink.x, g.inkY = ink.y, g.inkW = ink.w, g.inkH = ink.h;
            if (part != s) SDL_FreeSurface(part);
        }
        if (g.texture) SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(s);
    }
    // Failures are stored as well, so a glyph that cannot be rendered is not tried again on every
    // draw.
    return _glyphs[key] = g;
}

} // namespace engine
