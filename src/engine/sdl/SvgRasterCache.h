#pragma once

#include <SDL.h>

#include <string>

namespace engine {

// Rasterised drawings kept on disk, so a later start reads their pixels instead of drawing them again:
// one file per drawing, named after its path, size, modification time and the raster size asked for.
// A missing, stale or damaged file reads as nothing (the drawing is rasterised and stored again).
class SvgRasterCache {
public:
    // The folder (made when first written); "" turns the cache off (the default).
    static void SetFolder(std::string folder);
    static const std::string& Folder();
    // The user's cache folder for pictures: $XDG_CACHE_HOME/soulstair/pictures or
    // ~/.cache/soulstair/pictures ("" when neither is known).
    static std::string DefaultFolder();

    // The stored raster of the drawing at `path` with the drawing's own size, or nullptr.
    static SDL_Surface* Load(const std::string& path, int& naturalW, int& naturalH);
    static void Store(const std::string& path, SDL_Surface* raster, int naturalW, int naturalH);
};

} // namespace engine
