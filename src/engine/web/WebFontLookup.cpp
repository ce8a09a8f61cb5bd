#include "engine/sdl/SdlFont.h"

namespace engine {

// The browser has no font folders: the page packs its own subset of the game font (one face) here.
std::string SdlFont::FindFontFile(const std::string& family, int& faceIndex) {
    faceIndex = 0;
    return "/fonts/NotoSansCJKsc-Subset.otf";
}

} // namespace engine
