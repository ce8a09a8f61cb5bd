#pragma once

#include "engine/ui/DrawList.h"

#include <SDL.h>

namespace engine {

class SdlFont;

// Replays a frame's draw list on an SDL renderer: sprites (grey twins for grey materials), plain
// colour quads, glyphs from the font cache and soft round particles, with clipping.
class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, SdlFont* font) : _renderer(renderer), _font(font) {}
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Draw(const DrawList& list);

private:
    void SetClip(const DrawList& list, int clip);
    void DrawQuad(const DrawCommand& c);
    void DrawGlyph(const DrawCommand& c);
    void DrawDot(const DrawCommand& c);
    SDL_Texture* DotTexture();
    SDL_Renderer* _renderer;
    SdlFont* _font;
    SDL_Texture* _dot = nullptr;
    int _clip = -2;
};

} // namespace engine
