#include "engine/sdl/SdlRenderer.h"

#include "engine/sdl/SdlFont.h"
#include "engine/sdl/SdlTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_FRect ToF(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

void Tint(SDL_Texture* t, const Color& c) {
    SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(t, Byte(c.a));
}
} // namespace

SdlRenderer::~SdlRenderer() {
    if (_dot) SDL_DestroyTexture(_dot);
}

SDL_Texture* SdlRenderer::DotTexture() {
    if (_dot) return _dot;
    constexpr int n = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1 - d, 0.0f, 1.0f);
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = Byte(a * a * (3 - 2 * a));
        }
    SDL_UnlockSurface(s);
    _dot = SDL_CreateTextureFromSurface(_renderer, s);
    SDL_FreeSurface(s);
    return _dot;
}

void SdlRenderer::SetClip(const DrawList& list, int clip) {
    if (clip == _clip) return;
    _clip = clip;
    if (clip < 0 || static_cast<size_t>(clip) >= list.clips.size()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const Rect& r = list.clips[static_cast<size_t>(clip)];
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const SDL_Rect rect{x0, y0, static_cast<int>(std::ceil(r.xMax())) - x0, static_cast<int>(std::ceil(r.yMax())) - y0};
    SDL_RenderSetClipRect(_renderer, &rect);
}

void SdlRenderer::Draw(const DrawList& list) {
    SDL_SetRenderDrawColor(_renderer, Byte(list.background.r), Byte(list.background.g), Byte(list.background.b), 255);
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clip = -1;
    SDL_RenderClear(_renderer);
    for (const DrawCommand& c : list.commands) {
        SetClip(list, c.clip);
        switch (c.kind) {
        case DrawCommand::Kind::Quad: DrawQuad(c); break;
        case DrawCommand::Kind::Glyph: DrawGlyph(c); break;
        case DrawCommand::Kind::Dot: DrawDot(c); break;
        }
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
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
    SDL_Texture* t = c.grey ? tex->Grey(_renderer) : tex->texture;
    if (!t) t = tex->texture;
    Tint(t, c.color);
    SDL_SetTextureBlendMode(t, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const SDL_Rect src{static_cast<int>(std::lround(c.src.x * tex->width)), static_cast<int>(std::lround(c.src.y * tex->height)),
                       std::max(1, static_cast<int>(std::lround(c.src.w * tex->width))),
                       std::max(1, static_cast<int>(std::lround(c.src.h * tex->height)))};
    const SDL_FRect dst = ToF(c.dst);
    const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    if (c.angle == 0 && flip == 0) SDL_RenderCopyF(_renderer, t, &src, &dst);
    else SDL_RenderCopyExF(_renderer, t, &src, &dst, c.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawGlyph(const DrawCommand& c) {
    if (!_font) return;
    const SdlFont::Glyph& g = _font->GetGlyph(c.codepoint, c.pixelSize);
    if (!g.texture) return;
    Tint(g.texture, c.color);
    const SDL_Rect dst{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), g.w, g.h};
    SDL_RenderCopy(_renderer, g.texture, nullptr, &dst);
}

void SdlRenderer::DrawDot(const DrawCommand& c) {
    SDL_Texture* t = DotTexture();
    if (!t) return;
    Tint(t, c.color);
    SDL_SetTextureBlendMode(t, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const SDL_FRect dst = ToF(c.dst);
    SDL_RenderCopyF(_renderer, t, nullptr, &dst);
}

} // namespace engine
