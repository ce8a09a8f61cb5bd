#pragma once

#include "engine/AssetDecoder.h"

#include <SDL.h>

#include <functional>

namespace engine {

struct SdlTexture;
class SdlAudio;

// Decodes PNG and SVG pictures into textures with SDL_image (SVG rasterised large enough to stay
// crisp on big screens) and sounds with SDL_mixer when a sound device is open.
class SdlAssetDecoder : public AssetDecoder {
public:
    // `audio`: the device sounds are decoded for (nullptr or closed: they are silent). `drawnFromCopies`: the
    // renderer draws pictures from copies at their drawn size, so a picture's own texture is made only when
    // something draws it whole.
    SdlAssetDecoder(SDL_Renderer* renderer, const SdlAudio* audio, bool drawnFromCopies = false)
        : _renderer(renderer), _audio(audio), _drawnFromCopies(drawnFromCopies) {}
    bool Decode(Sprite& sprite) override;
    bool Decode(AudioClip& clip) override;
    void Release(Sprite& sprite) override;
    void Release(AudioClip& clip) override;

    static constexpr int svgMinSize = 256;  // pixels of the longer side at least
    // Told before a picture's texture is freed (so copies made of it can go too).
    std::function<void(SdlTexture*)> onRelease;

private:
    SDL_Renderer* _renderer;
    const SdlAudio* _audio;
    bool _drawnFromCopies;
};

} // namespace engine
