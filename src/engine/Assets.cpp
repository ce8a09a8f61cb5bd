#include "engine/Assets.h"

#include "engine/Log.h"
#include "engine/MainQueue.h"

#include <filesystem>
#include <cstdint>
#include <fstream>
#include <unordered_map>
#include <unordered_set>

namespace engine {

namespace fs = std::filesystem;

namespace {
struct AssetsState {
    std::string root = SOULSTAIR_DATA_DIR "/assets";
    AssetDecoder* decoder = nullptr;
    std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites;
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips;
    // Addresses that are missing or unreadable, by kind: never completed and never looked up on disk again.
    std::unordered_set<std::string> failedSprites, failedClips;
};
AssetsState& S() {
    static auto* s = new AssetsState();  // never destroyed: components release sprites while the program exits
    return *s;
}

// An address is a relative path that stays below the root: no absolute paths, no "..".
bool IsSafe(const fs::path& address) {
    // The root name test also catches a Windows path such as "C:x.png", which has a drive but does
    // not count as absolute.
    if (address.empty() || address.is_absolute() || address.has_root_name()) return false;
    for (const auto& part : address)
        if (part == "..") return false;
    return true;
}

// Returns an empty string when the address is refused or no file matches, which Obtain reports as
// not found.
std::string Resolve(const std::string& address, std::initializer_list<const char*> alternatives) {
    const fs::path rel(address);
    if (!IsSafe(rel)) return "";
    const fs::path base = fs::path(S().root) / rel;
    // With an error code, a file system error counts as "no such file" instead of throwing.
    std::error_code ec;
    if (fs::is_regular_file(base, ec)) return base.string();
    // The address as given wins over the alternatives: "a.mp3" is tried first, then "a.ogg", then
    // "a.wav".
    for (const char* ext : alternatives) {
        fs::path other = base;
        other.replace_extension(ext);
        if (other != base && fs::is_regular_file(other, ec)) return other.string();
    }
    return "";
}

// Width and height from a PNG's header, which headless runs can know without decoding.
void ReadPngSize(Sprite& sprite) {
    std::ifstream in(sprite.path, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes cover the signature, the length and name of the first chunk, then width at 16
    // and height at 20. If anything differs, the size is left as it was.
    if (!std::equal(signature, signature + 8, head) || std::string(head + 12, head + 16) != "IHDR") return;
    // PNG stores numbers with the high byte first: 0, 0, 1, 0 is 256.
    auto word = [&](int at) {
        return static_cast<int>((head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]);
    };
    sprite.width = word(16);
    sprite.height = word(20);
}

// A WAV's length from its format and data chunks, which headless runs can know without decoding.
void ReadWavLength(AudioClip& clip) {
    std::ifstream in(clip.path, std::ios::binary);
    char riff[12] = {};
    if (!in.read(riff, sizeof riff) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE") return;
    // WAV stores numbers with the low byte first, so the loop starts from the last byte.
    auto little = [](const unsigned char* b, int n) {
        uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[i];
        return v;
    };
    uint32_t bytesPerSecond = 0;
    unsigned char head[8];
    while (in.read(reinterpret_cast<char*>(head), sizeof head)) {
        const std::string id(reinterpret_cast<char*>(head), 4);
        const uint32_t size = little(head + 4, 4);
        if (id == "fmt " && size >= 16) {
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) return;
            bytesPerSecond = little(fmt + 8, 4);
            // 16 bytes of the chunk are already read. Chunks are padded to an even length, hence
            // the extra byte for an odd size.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (id == "data") {
            // 176400 bytes at 88200 bytes a second give 2 seconds. Without an earlier format chunk
            // the rate is 0 and the length stays unset.
            if (bytesPerSecond > 0) clip.length = static_cast<float>(size) / static_cast<float>(bytesPerSecond);
            return;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
}

void Fail(std::unordered_set<std::string>& failed, const std::string& kind, const std::string& address,
          const std::string& why) {
    // Logged once: a failed address is remembered and never looked up again.
    failed.insert(address);
    Log::Warn(kind + " \"" + address + "\" " + why + " under " + S().root);
}

bool Decode(Sprite& sprite) {
    // Runs before the decoder, which may then replace the size. Without a decoder, loading
    // succeeds even if the header was not understood.
    ReadPngSize(sprite);
    return !S().decoder || S().decoder->Decode(sprite);
}
bool Decode(AudioClip& clip) {
    ReadWavLength(clip);
    return !S().decoder || S().decoder->Decode(clip);
}

// Finds or makes the cached asset for an address; nullptr when it is missing or cannot be decoded. The
// cache and the failed addresses are asked first, so the files are looked for once per address.
template <class Asset>
Asset* Obtain(std::unordered_map<std::string, std::unique_ptr<Asset>>& cache, std::unordered_set<std::string>& failed,
              const std::string& kind, const std::string& address, std::string (*resolve)(const std::string&)) {
    if (auto it = cache.find(address); it != cache.end()) return it->second.get();
    if (failed.count(address)) return nullptr;
    std::string path = resolve(address);
    if (path.empty()) {
        Fail(failed, kind, address, "was not found");
        return nullptr;
    }
    auto asset = std::make_unique<Asset>();
    asset->address = address;
    asset->path = std::move(path);
    if (!Decode(*asset)) {
        Fail(failed, kind, address, "could not be decoded");
        return nullptr;
    }
    return (cache[address] = std::move(asset)).get();
}
} // namespace

void Assets::LoadSprite(const std::string& address, SpriteDone done) {
    MainQueue::Post([address, done = std::move(done)] {
        Sprite* s = Obtain(S().sprites, S().failedSprites, "sprite", address, &Assets::ResolveSprite);
        if (s && done) done(s);
    });
}

void Assets::LoadAudioClip(const std::string& address, ClipDone done) {
    MainQueue::Post([address, done = std::move(done)] {
        AudioClip* c = Obtain(S().clips, S().failedClips, "clip", address, &Assets::ResolveAudioClip);
        if (c && done) done(c);
    });
}

std::string Assets::ResolveSprite(const std::string& address) { return Resolve(address, {".png", ".svg"}); }
std::string Assets::ResolveAudioClip(const std::string& address) { return Resolve(address, {".ogg", ".wav"}); }

void Assets::SetRoot(const std::string& root) {
    // Cached assets and remembered failures belong to the old root, so they go before it changes.
    Clear();
    S().root = root;
}

const std::string& Assets::Root() { return S().root; }

void Assets::SetDecoder(AssetDecoder* decoder) {
    // Must come before the switch: the handles have to be released by the decoder that made them.
    Clear();
    S().decoder = decoder;
}

size_t Assets::CachedCount() { return S().sprites.size() + S().clips.size(); }

void Assets::Clear() {
    auto& s = S();
    if (s.decoder) {
        for (auto& [address, sprite] : s.sprites) s.decoder->Release(*sprite);
        for (auto& [address, clip] : s.clips) s.decoder->Release(*clip);
    }
    s.sprites.clear();
    s.clips.clear();
    s.failedSprites.clear();
    s.failedClips.clear();
}

} // namespace engine
