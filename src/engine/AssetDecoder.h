#pragma once

#include "engine/AudioClip.h"
#include "engine/Sprite.h"

namespace engine {

// Turns a resolved file into the backend's texture or sound. The SDL backend provides one; headless runs
// have none and keep the file's path and what the engine can read itself (a PNG's size).
class AssetDecoder {
public:
    virtual ~AssetDecoder() = default;
    // Fills in the handle (and size or length); false when the file cannot be decoded.
    virtual bool Decode(Sprite& sprite) = 0;
    virtual bool Decode(AudioClip& clip) = 0;
    // Frees the handles made by Decode.
    virtual void Release(Sprite& sprite) = 0;
    virtual void Release(AudioClip& clip) = 0;
};

} // namespace engine
