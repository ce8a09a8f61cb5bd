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
    ClearScaled();
    if (_dot) SDL_DestroyTexture(_dot);
    if (_still) SDL_DestroyTexture(_still);
}

void SdlRenderer::ClearScaled() {
    for (auto& [key, t] : _scaled)
        if (t) SDL_DestroyTexture(t);
    _scaled.clear();
    _scaledBytes = 0;
}

void SdlRenderer::ForgetScaled(const SdlTexture* tex) {
    for (auto it = _scaled.begin(); it != _scaled.end();) {
        if (it->first.tex != tex) {
            ++it;
            continue;
        }
        if (it->second) SDL_DestroyTexture(it->second);
        _scaledBytes -= std::min(_scaledBytes, static_cast<size_t>(it->first.w) * static_cast<size_t>(it->first.h) * 4);
        it = _scaled.erase(it);
    }
}

SDL_Texture* SdlRenderer::Scaled(SdlTexture& tex, bool grey, const SDL_Rect& part, int w, int h) {
    const ScaledKey key{&tex, part.x, part.y, part.w, part.h, w, h, grey};
    if (const auto it = _scaled.find(key); it != _scaled.end()) return it->second;
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    if (_scaled.size() >= maxScaled || _scaledBytes + bytes > maxScaledBytes) ClearScaled();
    _scaledBytes += bytes;
    SDL_Texture* made = nullptr;
    SDL_Surface* src = tex.pixels ? SDL_ConvertSurfaceFormat(tex.pixels, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_Surface* dst = src ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    SDL_Rect from = part;
    if (dst && SDL_SoftStretchLinear(src, &from, dst, nullptr) == 0) {
        if (grey) SdlTexture::MakeGrey(dst);
        made = SDL_CreateTextureFromSurface(_renderer, dst);
    }
    if (dst) SDL_FreeSurface(dst);
    if (src) SDL_FreeSurface(src);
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
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clip = -1;
    const bool kept = ShowStill(list);
    if (!kept) {
        SDL_SetRenderDrawColor(_renderer, Byte(list.background.r), Byte(list.background.g), Byte(list.background.b), 255);
        SDL_RenderClear(_renderer);
    }
    DrawCommands(list, kept ? list.stillCount : 0, list.commands.size());
    SDL_RenderSetClipRect(_renderer, nullptr);
}

void SdlRenderer::DrawCommands(const DrawList& list, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        const DrawCommand& c = list.commands[i];
        SetClip(list, c.clip);
        switch (c.kind) {
        case DrawCommand::Kind::Quad: DrawQuad(c); break;
        case DrawCommand::Kind::Glyph: DrawGlyph(c); break;
        case DrawCommand::Kind::Dot: DrawDot(c); break;
        }
    }
}

bool SdlRenderer::ShowStill(const DrawList& list) {
    if (list.stillCount == 0 || _stillFailed) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    if (!_still || w != _stillW || h != _stillH) {
        if (_still) SDL_DestroyTexture(_still);
        // In the window's own format, showing it is a plain copy (and drawing into it blends as the window does).
        SDL_Window* window = SDL_RenderGetWindow(_renderer);
        const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : SDL_PIXELFORMAT_UNKNOWN;
        _still = SDL_CreateTexture(_renderer, format != SDL_PIXELFORMAT_UNKNOWN ? format : SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_TARGET, w, h);
        _stillW = w, _stillH = h;
        _stillCommands.clear();
        if (!_still) {
            _stillFailed = true;
            return false;
        }
        SDL_SetTextureBlendMode(_still, SDL_BLENDMODE_NONE);
    }
    const auto first = list.commands.begin(), end = first + static_cast<std::ptrdiff_t>(list.stillCount);
    const bool same = list.background == _stillBackground && _stillCommands.size() == list.stillCount &&
                      std::equal(first, end, _stillCommands.begin());
    if (!same) {
        if (SDL_SetRenderTarget(_renderer, _still) != 0) {
            _stillFailed = true;
            return false;
        }
        SDL_SetRenderDrawColor(_renderer, Byte(list.background.r), Byte(list.background.g), Byte(list.background.b), 255);
        SDL_RenderClear(_renderer);
        DrawCommands(list, 0, list.stillCount);
        SDL_RenderSetClipRect(_renderer, nullptr);
        _clip = -1;
        SDL_SetRenderTarget(_renderer, nullptr);
        _stillCommands.assign(first, end);
        _stillBackground = list.background;
    }
    SDL_RenderCopy(_renderer, _still, nullptr, nullptr);
    return true;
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
    // Pixel edges: rounding each edge keeps neighbouring parts (tiles, slices) seamless.
    const int x0 = static_cast<int>(std::lround(c.dst.x)), y0 = static_cast<int>(std::lround(c.dst.y));
    const int w = static_cast<int>(std::lround(c.dst.xMax())) - x0, h = static_cast<int>(std::lround(c.dst.yMax())) - y0;
    const SDL_Rect part{static_cast<int>(std::lround(c.src.x * tex->width)), static_cast<int>(std::lround(c.src.y * tex->height)),
                        std::max(1, static_cast<int>(std::lround(c.src.w * tex->width))),
                        std::max(1, static_cast<int>(std::lround(c.src.h * tex->height)))};
    if (_prescale && c.angle == 0 && w > 0 && h > 0 && w <= 2048 && h <= 2048 && (w != part.w || h != part.h)) {
        if (SDL_Texture* t = Scaled(*tex, c.grey, part, w, h)) {
            Tint(t, c.color);
            // An opaque picture drawn whole needs no blending, which the software renderer does slowly.
            const bool opaque = tex->opaque && c.color.a >= 1 && !c.additive;
            SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            const SDL_Rect dst{x0, y0, w, h};
            if (flip == 0) SDL_RenderCopy(_renderer, t, nullptr, &dst);
            else SDL_RenderCopyEx(_renderer, t, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
            return;
        }
    }
    SDL_Texture* t = c.grey ? tex->Grey(_renderer) : tex->texture;
    if (!t) t = tex->texture;
    Tint(t, c.color);
    SDL_SetTextureBlendMode(t, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const SDL_FRect dst = ToF(c.dst);
    if (c.angle == 0 && flip == 0) SDL_RenderCopyF(_renderer, t, &part, &dst);
    else SDL_RenderCopyExF(_renderer, t, &part, &dst, c.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawGlyph(const DrawCommand& c) {
    if (!_font) return;
    const uint32_t rgb = (uint32_t{Byte(c.color.r)} << 16) | (uint32_t{Byte(c.color.g)} << 8) | Byte(c.color.b);
    const SdlFont::Glyph& g = _font->GetGlyph(c.codepoint, c.pixelSize, c.outline, rgb);
    if (!g.texture) return;
    SDL_SetTextureAlphaMod(g.texture, Byte(c.color.a));
    const SDL_Rect dst{static_cast<int>(c.dst.x) - c.outline, static_cast<int>(c.dst.y) - c.outline, g.w, g.h};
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
