/*
 * Draws a frame by measuring where each command lands, letting _damage compare that with the last
 * frame, and repainting only the damaged rectangles of a kept texture before copying it to the
 * output. If no such texture can be made or drawn into, each frame is painted whole, straight to
 * the output. Measure has to run before DrawCommands, which looks up areas by command index.
 * Scaled copies of pictures are cached by picture address, so a picture must be forgotten here
 * before it is released.
 */
#include "engine/sdl/SdlRenderer.h"

#include "engine/sdl/SdlFont.h"
#include "engine/sdl/SdlTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {
// Adding a half rounds to the nearest step: 0.5 becomes 128, and 1 stays 255.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_FRect ToF(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

// The modulation stays on the texture, which many commands share, so it is set anew before each
// draw.
void Tint(SDL_Texture* t, const Color& c) {
    SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(t, Byte(c.a));
}

uint32_t Rgb(const Color& c) { return (uint32_t{Byte(c.r)} << 16) | (uint32_t{Byte(c.g)} << 8) | Byte(c.b); }
} // namespace

// Pixel edges: rounding each edge keeps neighbouring parts (tiles, slices) seamless.
SdlRenderer::QuadPixels SdlRenderer::PixelsOf(const DrawCommand& c, const SdlTexture& tex) {
    QuadPixels q;
    // The width comes from the rounded edges, not from rounding the width itself. A quad from 10.4
    // to 15.6 covers 10 up to 16, and a neighbour starting at 15.6 also begins at 16, leaving
    // neither gap nor overlap.
    q.x0 = static_cast<int>(std::lround(c.dst.x)), q.y0 = static_cast<int>(std::lround(c.dst.y));
    q.w = static_cast<int>(std::lround(c.dst.xMax())) - q.x0, q.h = static_cast<int>(std::lround(c.dst.yMax())) - q.y0;
    // The source is given as fractions of the picture: 0.25 of a 100 pixel width is column 25. A
    // very thin part still gets one pixel.
    q.part = {static_cast<int>(std::lround(c.src.x * tex.width)), static_cast<int>(std::lround(c.src.y * tex.height)),
              std::max(1, static_cast<int>(std::lround(c.src.w * tex.width))),
              std::max(1, static_cast<int>(std::lround(c.src.h * tex.height)))};
    return q;
}

bool SdlRenderer::UsesScaledCopy(const DrawCommand& c, const QuadPixels& q) const {
    // A part shown at its own size needs no copy. The size limit bounds one copy to 2048 × 2048 ×
    // 4 bytes, 16 MiB, a third of the cache's budget.
    return _prescale && c.angle == 0 && q.w > 0 && q.h > 0 && q.w <= 2048 && q.h <= 2048 &&
           (q.w != q.part.w || q.h != q.part.h);
}

bool SdlRenderer::DrawnExact(const DrawCommand& c, const SdlTexture& tex) const { return UsesScaledCopy(c, PixelsOf(c, tex)); }

const SdlFont::Glyph* SdlRenderer::FindGlyph(const DrawCommand& c) {
    // The colour is part of the glyph's cache key but its alpha is not, so a fading text keeps
    // using the same textures.
    return _font ? &_font->GetGlyph(c.codepoint, c.pixelSize, c.outline, Rgb(c.color)) : nullptr;
}

SdlRenderer::~SdlRenderer() {
    ClearScaled();
    if (_dot) SDL_DestroyTexture(_dot);
    if (_picture) SDL_DestroyTexture(_picture);
}

void SdlRenderer::ClearScaled() {
    for (auto& [key, t] : _scaled)
        if (t) SDL_DestroyTexture(t);
    _scaled.clear();
    _scaledBytes = 0;
}

void SdlRenderer::ForgetScaled(const SdlTexture* tex) {
    // The picture's address may come back as another picture's: nothing kept of it is trusted.
    _damage.Invalidate();
    for (auto it = _scaled.begin(); it != _scaled.end();) {
        if (it->first.tex != tex) {
            ++it;
            continue;
        }
        if (it->second) SDL_DestroyTexture(it->second);
        // Scaled counts the bytes of failed copies too, so they are taken off here whether or not
        // there is a texture. The min keeps the unsigned total from wrapping below zero.
        _scaledBytes -= std::min(_scaledBytes, static_cast<size_t>(it->first.w) * static_cast<size_t>(it->first.h) * 4);
        it = _scaled.erase(it);
    }
}

SDL_Texture* SdlRenderer::Scaled(SdlTexture& tex, bool grey, const SDL_Rect& part, int w, int h) {
    const ScaledKey key{&tex, part.x, part.y, part.w, part.h, w, h, grey};
    if (const auto it = _scaled.find(key); it != _scaled.end()) return it->second;
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    // A full cache is emptied outright rather than trimmed; copies still in use are made again
    // when next drawn.
    if (_scaled.size() >= maxScaled || _scaledBytes + bytes > maxScaledBytes) ClearScaled();
    _scaledBytes += bytes;
    SDL_Texture* made = nullptr;
    SDL_Surface* src = tex.Argb();
    SDL_Surface* dst = src ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    SDL_Rect from = part;
    if (dst && SDL_SoftStretchLinear(src, &from, dst, nullptr) == 0) {
        // Only the scaled copy turns grey; the picture's own pixels stay as they are.
        if (grey) SdlTexture::MakeGrey(dst);
        made = SDL_CreateTextureFromSurface(_renderer, dst);
    }
    if (dst) SDL_FreeSurface(dst);
    // A failed copy is remembered as nullptr, so later draws go directly to the fallback in
    // DrawQuad.
    return _scaled[key] = made;
}

SDL_Texture* SdlRenderer::DotTexture() {
    if (_dot) return _dot;
    constexpr int n = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Pixel centres are mapped to -1 to 1 across the texture, so d is 0 in the middle and
            // 1 at the rim; the corners lie beyond 1 and clamp to fully transparent.
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1 - d, 0.0f, 1.0f);
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            // White takes on whatever colour Tint sets.
            p[0] = p[1] = p[2] = 255;
            // The smoothstep curve eases the fade at both ends: halfway out a is 0.5 and alpha
            // 128, a quarter of the way out a is 0.75 and alpha 215.
            p[3] = Byte(a * a * (3 - 2 * a));
        }
    SDL_UnlockSurface(s);
    _dot = SDL_CreateTextureFromSurface(_renderer, s);
    SDL_FreeSurface(s);
    return _dot;
}

PixelRect SdlRenderer::ClipOf(const DrawList& list, int clip, int w, int h) const {
    const PixelRect screen{0, 0, w, h};
    // An index outside the list, such as -1, means no clip but the screen.
    if (clip < 0 || static_cast<size_t>(clip) >= list.clips.size()) return screen;
    const Rect& r = list.clips[static_cast<size_t>(clip)];
    // Rounding outwards keeps partly covered pixels: 10.3 to 20.2 becomes 10 up to 21, the far
    // edge excluded.
    return screen.Intersect({static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                             static_cast<int>(std::ceil(r.xMax())), static_cast<int>(std::ceil(r.yMax()))});
}

// Remembers the clip last set, to skip repeated calls to SDL. That holds only while every clip
// change goes through here, apart from the reset at the start of Draw.
void SdlRenderer::SetClip(const PixelRect* rect) {
    if (!rect) {
        if (_clipOn) SDL_RenderSetClipRect(_renderer, nullptr);
        _clipOn = false;
        return;
    }
    if (_clipOn && *rect == _clipRect) return;
    const SDL_Rect r{rect->x0, rect->y0, rect->x1 - rect->x0, rect->y1 - rect->y0};
    SDL_RenderSetClipRect(_renderer, &r);
    _clipOn = true;
    _clipRect = *rect;
}

void SdlRenderer::Fill(const Color& c, const PixelRect* rect) {
    // The last command's clip would otherwise cut the fill short.
    SetClip(nullptr);
    // The background has to replace the old pixels, not blend with them.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, Byte(c.r), Byte(c.g), Byte(c.b), 255);
    if (!rect) {
        SDL_RenderClear(_renderer);
        return;
    }
    const SDL_Rect r{rect->x0, rect->y0, rect->x1 - rect->x0, rect->y1 - rect->y0};
    SDL_RenderFillRect(_renderer, &r);
}

void SdlRenderer::Draw(const DrawList& list) {
    // The clip may have been changed outside since the last frame, so it is cleared directly and
    // the remembered state starts from a known point.
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipOn = false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    Measure(list, w, h);
    if (!KeepPicture(w, h)) {
        Fill(list.background, nullptr);
        DrawCommands(list, nullptr, w, h);
        SetClip(nullptr);
        return;
    }
    _damage.Compare(list, _areas, w, h);
    if (_damage.full() || !_damage.rects().empty()) {
        if (SDL_SetRenderTarget(_renderer, _picture) != 0) {
            _pictureFailed = true;
            _damage.Invalidate();
            // This recurses only once: with _pictureFailed set, KeepPicture returns false and the
            // frame goes straight to the output.
            return Draw(list);
        }
        if (_damage.full()) {
            Fill(list.background, nullptr);
            DrawCommands(list, nullptr, w, h);
        }
        for (const PixelRect& r : _damage.rects()) {
            Fill(list.background, &r);
            DrawCommands(list, &r, w, h);
        }
        // The clip is lifted before the target changes, so the remembered state is true of the
        // output as well.
        SetClip(nullptr);
        SDL_SetRenderTarget(_renderer, nullptr);
    }
    // The copy is made even when nothing changed, because SDL does not promise that the output
    // keeps its contents after being presented.
    SDL_RenderCopy(_renderer, _picture, nullptr, nullptr);
}

bool SdlRenderer::KeepPicture(int w, int h) {
    if (_pictureFailed) return false;
    if (_picture && w == _pictureW && h == _pictureH) return true;
    if (_picture) SDL_DestroyTexture(_picture);
    // In the window's own format, showing it is a plain copy (and drawing into it blends as the window does).
    SDL_Window* window = SDL_RenderGetWindow(_renderer);
    const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    _picture = SDL_CreateTexture(_renderer, format != SDL_PIXELFORMAT_UNKNOWN ? format : Uint32{SDL_PIXELFORMAT_ARGB8888},
                                 SDL_TEXTUREACCESS_TARGET, w, h);
    _pictureW = w, _pictureH = h;
    // A new texture holds nothing usable, so the coming frame must be painted in full.
    _damage.Invalidate();
    if (!_picture) {
        // Nothing resets this, so the texture is not attempted again by this renderer object.
        _pictureFailed = true;
        return false;
    }
    SDL_SetTextureBlendMode(_picture, SDL_BLENDMODE_NONE);
    return true;
}

void SdlRenderer::DrawCommands(const DrawList& list, const PixelRect* area, int w, int h) {
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        // Commands keep their list order within each area, so overlaps come out as in a full
        // repaint.
        if (area && !_areas[i].rect.Overlaps(*area)) continue;
        const PixelRect own = ClipOf(list, c.clip, w, h);
        const PixelRect clip = area ? own.Intersect(*area) : own;
        if (clip.Empty()) continue;
        // With neither a clip nor an area, clipping is switched off altogether.
        SetClip(c.clip < 0 && !area ? nullptr : &clip);
        switch (c.kind) {
        case DrawCommand::Kind::Quad: DrawQuad(c); break;
        case DrawCommand::Kind::Glyph: DrawGlyph(c); break;
        case DrawCommand::Kind::Dot: DrawDot(c); break;
        }
    }
}

void SdlRenderer::Measure(const DrawList& list, int w, int h) {
    if (_areas.capacity() < list.commands.size()) _areas.reserve(2 * list.commands.size());
    _areas.resize(list.commands.size());
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        CommandArea& a = _areas[i];
        // Elements kept by resize still hold the last frame's values. A glyph without a texture,
        // or a sprite without a picture, then stays empty.
        a = {};
        const auto* tex = c.sprite ? static_cast<const SdlTexture*>(c.sprite->texture) : nullptr;
        if (c.kind == DrawCommand::Kind::Glyph) {
            const SdlFont::Glyph* g = FindGlyph(c);
            if (g && g->texture) {
                // This must match the rectangle in DrawGlyph, or changed glyphs would leave
                // remains behind. With x 100, outline 2 and ink offset 3, the ink starts at 101.
                const int x = static_cast<int>(c.dst.x) - c.outline + g->inkX;
                const int y = static_cast<int>(c.dst.y) - c.outline + g->inkY;
                a.rect = {x, y, x + g->inkW, y + g->inkH};
            }
        } else if (!c.sprite || tex) {
            // Whole pixels around what it covers, turned or not, with a pixel to spare for filtering.
            const float reach = c.angle == 0 ? 0 : std::hypot(c.dst.w, c.dst.h) / 2;
            // A turned quad stays within half its diagonal of the centre whatever the angle: 30 ×
            // 40 reaches at most 25.
            const Vec2 mid = c.dst.center();
            const float hw = c.angle == 0 ? c.dst.w / 2 : reach, hh = c.angle == 0 ? c.dst.h / 2 : reach;
            a.rect = {static_cast<int>(std::floor(mid.x - hw)) - 1, static_cast<int>(std::floor(mid.y - hh)) - 1,
                      static_cast<int>(std::ceil(mid.x + hw)) + 1, static_cast<int>(std::ceil(mid.y + hh)) + 1};
            // In software a stretched blit samples from where its clipped part starts: drawn whole, it
            // stays pixel for pixel the same.
            a.whole = _prescale && (c.kind == DrawCommand::Kind::Dot || (tex && !DrawnExact(c, *tex)));
        }
        // What lies outside the clip cannot show, so it does not count towards the area.
        a.rect = a.rect.Intersect(ClipOf(list, c.clip, w, h));
    }
}

void SdlRenderer::DrawQuad(const DrawCommand& c) {
    auto* tex = c.sprite ? static_cast<SdlTexture*>(c.sprite->texture) : nullptr;
    if (!tex) {
        // A plain colour (or a sprite with no picture yet, headless or still loading).
        if (c.sprite) return;
        SDL_SetRenderDrawBlendMode(_renderer, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a));
        const SDL_FRect r = ToF(c.dst);
        SDL_RenderFillRectF(_renderer, &r);
        return;
    }
    const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    const QuadPixels q = PixelsOf(c, *tex);
    if (UsesScaledCopy(c, q)) {
        // When no copy can be made, the quad falls through to stretching the whole texture below.
        if (SDL_Texture* t = Scaled(*tex, c.grey, q.part, q.w, q.h)) {
            Tint(t, c.color);
            // An opaque picture drawn whole needs no blending, which the software renderer does slowly.
            const bool opaque = tex->opaque && c.color.a >= 1 && !c.additive;
            SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            const SDL_Rect dst{q.x0, q.y0, q.w, q.h};
            if (flip == 0) SDL_RenderCopy(_renderer, t, nullptr, &dst);
            else SDL_RenderCopyEx(_renderer, t, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
            return;
        }
    }
    // Without a grey twin, the picture is drawn in its own colours rather than left out.
    SDL_Texture* t = c.grey ? tex->Grey(_renderer) : nullptr;
    if (!t) t = tex->Whole(_renderer);
    if (!t) return;
    Tint(t, c.color);
    SDL_SetTextureBlendMode(t, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    // Here the edges stay fractional; only the source part is in whole pixels.
    const SDL_FRect dst = ToF(c.dst);
    if (c.angle == 0 && flip == 0) SDL_RenderCopyF(_renderer, t, &q.part, &dst);
    else SDL_RenderCopyExF(_renderer, t, &q.part, &dst, c.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawGlyph(const DrawCommand& c) {
    const SdlFont::Glyph* g = FindGlyph(c);
    if (!g || !g->texture) return;
    // The colour is already in the texture, so only the alpha is applied. It is set on every draw,
    // as equal glyphs share one texture.
    SDL_SetTextureAlphaMod(g->texture, Byte(c.color.a));
    const SDL_Rect dst{static_cast<int>(c.dst.x) - c.outline + g->inkX, static_cast<int>(c.dst.y) - c.outline + g->inkY,
                       g->inkW, g->inkH};
    SDL_RenderCopy(_renderer, g->texture, nullptr, &dst);
}

void SdlRenderer::DrawDot(const DrawCommand& c) {
    SDL_Texture* t = DotTexture();
    if (!t) return;
    Tint(t, c.color);
    // Additive dots brighten what lies beneath them, while others cover it according to their
    // alpha.
    SDL_SetTextureBlendMode(t, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const SDL_FRect dst = ToF(c.dst);
    SDL_RenderCopyF(_renderer, t, nullptr, &dst);
}

} // namespace engine
