#pragma once

#include "engine/AssetDecoder.h"
#include "engine/AudioClip.h"
#include "engine/Sprite.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// Sprites and sound clips by address ("Icons/Players/player_0.png"), loaded asynchronously: the completion
// runs on the main thread at the start of a later frame, never inside the call. An address is the file of
// that name under the assets root or, failing that, the same stem in another encoding we ship (.png/.svg
// for images, .ogg/.wav for sound). A missing or unreadable asset logs once and its completion never runs.
// Loaded assets are cached by address and live until Clear; the pointers handed out stay valid until then.
class Assets {
public:
    using SpriteDone = std::function<void(Sprite*)>;
    using ClipDone = std::function<void(AudioClip*)>;

    static void LoadSprite(const std::string& address, SpriteDone done);
    static void LoadAudioClip(const std::string& address, ClipDone done);

    // The file an address resolves to ("" when there is none, or the address leaves the root).
    static std::string ResolveSprite(const std::string& address);
    static std::string ResolveAudioClip(const std::string& address);

    // The folder addresses are relative to (default: the shipped assets). Changing it empties the cache.
    static void SetRoot(const std::string& root);
    static const std::string& Root();
    // The backend's decoder (not owned; nullptr: headless). Changing it empties the cache.
    static void SetDecoder(AssetDecoder* decoder);
    static size_t CachedCount();
    // Releases every cached asset and forgets failed addresses (so they log again).
    static void Clear();
};

} // namespace engine
