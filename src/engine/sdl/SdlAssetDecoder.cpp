/*
 * Turns picture and sound files into SDL objects hung on the engine's sprites and clips, and frees
 * them again. A picture becomes an SDL surface, through the raster cache if it is an SVG, and is
 * then wrapped in an SdlTexture. A sound becomes either a streamed music object or a fully loaded
 * chunk, depending on its file size. The sprite or clip holds the result as a raw pointer until
 * the matching Release deletes it and clears the pointer.
 */
#include "engine/sdl/SdlAssetDecoder.h"

#include "engine/Log.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlSound.h"
#include "engine/sdl/SdlTexture.h"
#include "engine/sdl/SvgRasterCache.h"

#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

namespace {
// The length test comes first because the unsigned subtraction would wrap for a string shorter
// than the suffix.
bool EndsWith(const std::string& s, const char* suffix) {
    const std::string x(suffix);
    return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

// The drawing at no less than the minimum size; `w`, `h` get its own size, in which its slice borders are given.
SDL_Surface* RasteriseSvg(const std::string& path, int& w, int& h) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* natural = IMG_LoadSVG_RW(rw);
    if (!natural) {
        SDL_RWclose(rw);
        return nullptr;
    }
    w = natural->w;
    h = natural->h;
    const int longer = std::max(natural->w, natural->h);
    // A longer side of zero or less would break the division below, so such a surface is returned
    // as it came.
    if (longer >= SdlAssetDecoder::svgMinSize || longer <= 0) {
        SDL_RWclose(rw);
        return natural;
    }
    // A 100x50 drawing gives k = 2.56 and a 256x128 raster, while `w` and `h` stay 100 and 50.
    const float k = static_cast<float>(SdlAssetDecoder::svgMinSize) / static_cast<float>(longer);
    SDL_FreeSurface(natural);
    // The first load has read the stream to its end, so it must be rewound before the second.
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    SDL_Surface* sized = IMG_LoadSizedSVG_RW(rw, static_cast<int>(w * k + 0.5f), static_cast<int>(h * k + 0.5f));
    SDL_RWclose(rw);
    return sized;
}

// The drawing's raster from the cache of an earlier start, or drawn now and kept there.
SDL_Surface* LoadSvg(const std::string& path, int& w, int& h) {
    if (SDL_Surface* kept = SvgRasterCache::Load(path, w, h)) return kept;
    SDL_Surface* drawn = RasteriseSvg(path, w, h);
    // The drawing's own size is kept beside the raster, which can't tell it once scaled up.
    SvgRasterCache::Store(path, drawn, w, h);
    return drawn;
}
} // namespace

bool SdlAssetDecoder::Decode(Sprite& sprite) {
    int naturalW = 0, naturalH = 0;
    SDL_Surface* surface = EndsWith(sprite.path, ".svg") ? LoadSvg(sprite.path, naturalW, naturalH) : IMG_Load(sprite.path.c_str());
    if (!surface) {
        Log::Warn("cannot decode picture " + sprite.path + ": " + IMG_GetError());
        return false;
    }
    auto* tex = new SdlTexture;
    tex->pixels = surface;
    tex->width = surface->w;
    tex->height = surface->h;
    // From here the surface belongs to `tex`, so the failure path below lets go of it through
    // Free.
    tex->opaque = SdlTexture::IsOpaque(surface);
    if (!_drawnFromCopies && !tex->Whole(_renderer)) {
        Log::Warn("cannot make a texture of " + sprite.path + ": " + SDL_GetError());
        tex->Free();
        delete tex;
        return false;
    }
    // A drawing keeps its own size (its raster is finer); a bitmap's size is its raster's.
    sprite.width = naturalW > 0 ? naturalW : tex->width;
    // Both natural sizes stay 0 for a bitmap, which selects the raster's size.
    sprite.height = naturalH > 0 ? naturalH : tex->height;
    sprite.texture = tex;
    return true;
}

void SdlAssetDecoder::Release(Sprite& sprite) {
    auto* tex = static_cast<SdlTexture*>(sprite.texture);
    // The callback runs while the texture is still whole; a sprite without one skips it.
    if (tex && onRelease) onRelease(tex);
    if (tex) tex->Free();
    delete tex;
    sprite.texture = nullptr;
}

bool SdlAssetDecoder::Decode(AudioClip& clip) {
    // isOpen waits for a device still opening in the background. The clip's data is left unset,
    // and SdlAudio::Start answers such a clip with noVoice.
    if (!_audio || !_audio->isOpen()) return true;  // silent: the clip exists but plays nothing
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(clip.path, ec);
    auto sound = std::make_unique<SdlSound>();
    // If the size can't be read, the clip takes the chunk path, where a missing file is then
    // reported.
    if (!ec && bytes >= static_cast<uintmax_t>(SdlSound::streamFromBytes)) {
        sound->music = Mix_LoadMUS(clip.path.c_str());
        // SDL_mixer gives a negative duration when it can't tell, which becomes 0 here.
        if (sound->music) clip.length = static_cast<float>(std::max(0.0, Mix_MusicDuration(sound->music)));
    } else {
        sound->chunk = Mix_LoadWAV(clip.path.c_str());
        int freq = 0, channels = 0;
        Uint16 format = 0;
        if (sound->chunk && Mix_QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0) {
            // The low byte of an SDL audio format is its bits per sample: 16 gives 2 bytes.
            const int bytesPerSample = (format & 0xFF) / 8;
            // The chunk was converted to the device's format on loading, so its byte count is
            // divided by the device's rate, not the file's. At 44100 Hz, 2 channels and 2 bytes,
            // 352800 bytes last 2 seconds.
            clip.length = static_cast<float>(sound->chunk->alen) /
                          static_cast<float>(freq * channels * std::max(1, bytesPerSample));
        }
    }
    if (!sound->chunk && !sound->music) {
        Log::Warn("cannot decode sound " + clip.path + ": " + Mix_GetError());
        return false;
    }
    // The clip owns the sound from here; on the failure return above, the unique_ptr still deletes
    // it.
    clip.data = sound.release();
    return true;
}

void SdlAssetDecoder::Release(AudioClip& clip) {
    auto* sound = static_cast<SdlSound*>(clip.data);
    if (sound && sound->chunk) Mix_FreeChunk(sound->chunk);
    if (sound && sound->music) Mix_FreeMusic(sound->music);
    delete sound;
    clip.data = nullptr;
}

} // namespace engine
