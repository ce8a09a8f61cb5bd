#pragma once

#include "engine/ui/DrawList.h"

#include <SDL.h>

#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

class SdlFont;
struct SdlTexture;

// Replays a frame's draw list on an SDL renderer: sprites (grey twins for grey materials), plain
// colour quads, glyphs from the font cache and soft round particles, with clipping.
class SdlRenderer {
public:
    // `prescale`: keep copies of pictures at the sizes they are drawn at (the software renderer scales
    // slowly; the copies make every draw a plain blit).
    SdlRenderer(SDL_Renderer* renderer, SdlFont* font, bool prescale)
        : _renderer(renderer), _font(font), _prescale(prescale) {}
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Draw(const DrawList& list);
    // Forgets the scaled copies (their pictures are about to be released), all or those of one picture.
    void ClearScaled();
    void ForgetScaled(const SdlTexture* tex);
    // The copies kept at once: a frame's pictures fit many times over; a window dragged through many
    // sizes starts afresh when they are full.
    static constexpr size_t maxScaled = 768;
    static constexpr size_t maxScaledBytes = size_t{48} << 20;

private:
    void SetClip(const DrawList& list, int clip);
    // The background and the still tile maps: shown from the kept layer, drawn into it again when they
    // changed (or the screen did); false when the renderer keeps no layer (they are then drawn as usual).
    bool ShowStill(const DrawList& list);
    void DrawCommands(const DrawList& list, size_t from, size_t to);
    void DrawQuad(const DrawCommand& c);
    void DrawGlyph(const DrawCommand& c);
    void DrawDot(const DrawCommand& c);
    SDL_Texture* DotTexture();
    // The part `src` of the picture at exactly w × h pixels (nullptr when it cannot be made).
    SDL_Texture* Scaled(SdlTexture& tex, bool grey, const SDL_Rect& src, int w, int h);
    struct ScaledKey {
        const SdlTexture* tex;
        int sx, sy, sw, sh, w, h;
        bool grey;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledHash {
        size_t operator()(const ScaledKey& k) const {
            size_t v = std::hash<const void*>()(k.tex);
            for (int x : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, static_cast<int>(k.grey)}) v = v * 1000003u ^ static_cast<size_t>(x);
            return v;
        }
    };
    SDL_Renderer* _renderer;
    SdlFont* _font;
    bool _prescale;
    std::unordered_map<ScaledKey, SDL_Texture*, ScaledHash> _scaled;
    size_t _scaledBytes = 0;
    SDL_Texture* _dot = nullptr;
    int _clip = -2;
    SDL_Texture* _still = nullptr;  // the kept layer, the size of the output
    int _stillW = 0, _stillH = 0;
    bool _stillFailed = false;                // the renderer cannot draw into a texture
    std::vector<DrawCommand> _stillCommands;  // what the kept layer shows
    Color _stillBackground;
};

} // namespace engine
