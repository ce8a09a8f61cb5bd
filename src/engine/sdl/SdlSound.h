#pragma once

#include <SDL_mixer.h>

namespace engine {

// What a clip holds on SDL_mixer: a short sound decoded whole (a chunk, played on a channel), or a long one
// streamed from its file while it plays (music), so that loading a track never stalls a frame.
struct SdlSound {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;

    // Files at least this large stream.
    static constexpr long streamFromBytes = 256 * 1024;
};

} // namespace engine
