#pragma once

#include "engine/ui/FontMetrics.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

// The game font (Noto Sans CJK, Simplified Chinese face, found through fontconfig) at every pixel
// size asked for, with a cache of glyph textures: each glyph is rendered once per size and colour
// (tinting a white glyph as it is drawn is slow in the software renderer), faded by alpha when drawn.
class SdlFont : public FontMetrics {
public:
    // `w` × `h`: the glyph's whole box; the texture holds only its inked part, `inkX`, `inkY` into the box
    // (the blank rest of the box would only be blended for nothing).
    struct Glyph {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int inkX = 0, inkY = 0, inkW = 0, inkH = 0;
    };

    explicit SdlFont(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SdlFont() override;
    SdlFont(const SdlFont&) = delete;
    SdlFont& operator=(const SdlFont&) = delete;

    // Finds and checks the font file; false (logged) when no usable font is installed.
    bool Open();
    float Advance(char32_t codepoint, int pixelSize) override;
    float LineHeight(int pixelSize) override;
    // The glyph's texture, its top-left at the pen position of its line (nullptr texture: nothing to draw).
    // With an outline, the glyph widened by that many pixels all round: one picture of a dark rim, drawn
    // `outline` pixels up and left of the pen. `rgb` is the colour, 0xRRGGBB.
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize, int outline = 0, uint32_t rgb = 0xFFFFFF);
    size_t CachedGlyphs() const { return _glyphs.size(); }

    // The font file and face index for a family ("" when none): fontconfig on the desktop, the packed
    // subset in the browser, chosen when linking.
    static std::string FindFontFile(const std::string& family, int& faceIndex);

private:
    TTF_Font* Face(int pixelSize, int outline = 0);
    // Size in bits 0-9, outline in 10-15, colour in 16-39, code point above.
    static uint64_t Key(char32_t cp, int px, int outline = 0, uint32_t rgb = 0xFFFFFF) {
        return (static_cast<uint64_t>(cp) << 40) | (static_cast<uint64_t>(rgb & 0xFFFFFF) << 16) |
               (static_cast<uint64_t>(outline & 0x3F) << 10) | static_cast<uint64_t>(px & 0x3FF);
    }
    SDL_Renderer* _renderer;
    std::string _path;
    int _face = 0;
    TTF_Font* _font = nullptr;
    int _px = 0, _outline = 0;
    std::unordered_map<uint64_t, Glyph> _glyphs;
    std::unordered_map<uint64_t, float> _advances;
};

} // namespace engine
