#pragma once

#include "engine/ui/DrawList.h"
#include "engine/sdl/SdlFont.h"
#include "engine/ui/FrameDamage.h"

#include <SDL.h>

#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

struct SdlTexture;

// Replays a frame's draw list on an SDL renderer: sprites (grey twins for grey materials), plain
// colour quads, glyphs from the font cache and soft round particles, with clipping. The picture is kept
// in a texture the size of the output and only the parts where the frame differs from the last one are
// drawn into it again; the kept picture is then shown.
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
    // The next frame is drawn whole (the renderer lost its textures' contents).
    void Invalidate() { _damage.Invalidate(); }
    // The copies kept at once: a frame's pictures fit many times over; a window dragged through many
    // sizes starts afresh when they are full.
    static constexpr size_t maxScaled = 768;
    static constexpr size_t maxScaledBytes = size_t{48} << 20;

private:
    // Makes the kept picture the output's size; false when the renderer cannot draw into a texture.
    bool KeepPicture(int w, int h);
    // Where each command may draw (`_areas`), and whether it must be drawn whole.
    void Measure(const DrawList& list, int w, int h);
    PixelRect ClipOf(const DrawList& list, int clip, int w, int h) const;
    // The commands that reach `area` (all of them when nullptr), each clipped to its own clip and the area.
    void DrawCommands(const DrawList& list, const PixelRect* area, int w, int h);
    void SetClip(const PixelRect* rect);
    void Fill(const Color& c, const PixelRect* rect);
    // A textured quad in whole pixels, and the part of its picture.
    struct QuadPixels {
        int x0 = 0, y0 = 0, w = 0, h = 0;
        SDL_Rect part{};
    };
    static QuadPixels PixelsOf(const DrawCommand& c, const SdlTexture& tex);
    // Drawn from a copy at its drawn size (software): a plain blit, the same pixels however it is clipped.
    bool UsesScaledCopy(const DrawCommand& c, const QuadPixels& q) const;
    bool DrawnExact(const DrawCommand& c, const SdlTexture& tex) const;
    const SdlFont::Glyph* FindGlyph(const DrawCommand& c);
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
    bool _clipOn = false;
    PixelRect _clipRect;
    SDL_Texture* _picture = nullptr;  // the kept picture, the size of the output
    int _pictureW = 0, _pictureH = 0;
    bool _pictureFailed = false;  // the renderer cannot draw into a texture
    FrameDamage _damage;
    std::vector<CommandArea> _areas;
};

} // namespace engine
