/*
 * Checks how Assets resolves addresses, delivers loads on later frames, caches results and reports
 * failures. A temporary folder holds tiny files in place of real media, which is enough because
 * resolving needs only names and a sprite's size comes from its header. Requests are queued by the
 * Load calls and completed while Loop ticks, so every test has to advance the loop before looking
 * at results. Root, decoder and log sink are shared state that TearDown puts back.
 */
#include "TempFolder.h"
#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

// The first 24 bytes of a PNG: signature and the header chunk with its size.
std::string PngHeader(int width, int height) {
    std::string s = "\x89PNG\r\n\x1a\n";
    // The explicit length keeps the leading zero bytes, since a plain literal would end at the
    // first one. 0x0d is 13, the size of the header chunk's data.
    s += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (int v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
    return s;
}

// Counts calls instead of decoding. Failed attempts count as decoded too, which the totals in the
// caching test rely on.
struct FakeDecoder : AssetDecoder {
    int decoded = 0, released = 0;
    bool Decode(Sprite& s) override {
        decoded++;
        s.texture = this;
        // Any path containing "broken" fails, so the file name alone selects the failure case.
        return s.path.find("broken") == std::string::npos;
    }
    bool Decode(AudioClip& c) override {
        decoded++;
        c.length = 1.5f;
        return true;
    }
    void Release(Sprite&) override { released++; }
    void Release(AudioClip&) override { released++; }
};

// Asks for a sprite from inside a frame, during its update.
struct Requester : Component {
    std::string address;
    std::vector<int64_t>* deliveredAt = nullptr;
    int64_t requestedAt = -1;
    void Update() override {
        // Each requester asks just once, in its first update, so more than one delivery would be a
        // repeat by the loader.
        if (requestedAt >= 0) return;
        requestedAt = Clock::FrameCount();
        Assets::LoadSprite(address, [this](Sprite*) { deliveredAt->push_back(Clock::FrameCount()); });
    }
};

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Loop::Reset();
        for (const auto& [rel, content] : std::vector<std::pair<std::string, std::string>>{
                 {"Icons/Players/player_0.png", PngHeader(32, 16)},
                 {"Icons/Souls/soul_1.svg", "<svg/>"},
                 {"Icons/broken.png", "not an image"},
                 {"Sound/click.wav", "RIFF"},
                 {"Sound/theme.ogg", "OggS"}})
            folder.Write("assets-root/" + rel, content);
        // Placed beside the root and really present, so an address leading to it must fail because
        // it leaves the root, not because the file is missing.
        folder.Write("outside.png", PngHeader(1, 1));
        Assets::SetRoot(folder / "assets-root");
        Log::SetQuiet(true);
        Log::SetSink([this](Log::Level, const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        Log::SetQuiet(false);
        // A decoder local to a test body has been destroyed by now, so the pointer to it must not
        // stay behind.
        Assets::SetDecoder(nullptr);
        Assets::SetRoot(SOULSTAIR_DATA_DIR "/assets");
        Loop::Reset();
    }
    std::string Under(const std::string& rel) const { return folder / ("assets-root/" + rel); }
    size_t LinesMentioning(const std::string& text) const {
        // Counts matching lines, not occurrences, so one message naming an address twice is still
        // 1.
        return static_cast<size_t>(std::count_if(logged.begin(), logged.end(),
                                                 [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    TempFolder folder;
    std::vector<std::string> logged;
};

TEST_F(AssetsTest, CompletesOnALaterFrameNeverInsideTheCall) {
    Sprite* loaded = nullptr;
    Assets::LoadSprite("Icons/Players/player_0.png", [&](Sprite* s) { loaded = s; });
    // Still null straight after the call: callers may finish their own setup before the callback
    // runs.
    EXPECT_EQ(loaded, nullptr);
    Loop::Tick(1 / 60.f);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->address, "Icons/Players/player_0.png");
    // address keeps what was asked for, while path is the file that was found.
    EXPECT_EQ(loaded->path, Under("Icons/Players/player_0.png"));
    EXPECT_EQ(loaded->width, 32);
    EXPECT_EQ(loaded->height, 16);

    // Asked for during a frame, and again once it is cached: still the frame after.
    for (const char* address : {"Icons/Souls/soul_1.png", "Icons/Souls/soul_1.png"}) {
        std::vector<int64_t> deliveredAt;
        auto* r = Scene::Current().Create("requester")->AddComponent<Requester>();
        r->address = address;
        r->deliveredAt = &deliveredAt;
        // The request is made during this frame's update, and the frame must end without
        // delivering it.
        Loop::Tick(1 / 60.f);
        EXPECT_TRUE(deliveredAt.empty());
        Loop::Tick(1 / 60.f);
        // Asked in frame n, delivered in frame n + 1. The second pass finds the sprite cached and
        // must take just as long.
        EXPECT_EQ(deliveredAt, std::vector<int64_t>{r->requestedAt + 1});
        // Further frames would reveal a callback that is delivered again.
        Loop::Run(0.2f);
        EXPECT_EQ(deliveredAt.size(), 1u);
    }

    // Running until idle delivers what is waiting.
    AudioClip* clip = nullptr;
    Assets::LoadAudioClip("Sound/click.wav", [&](AudioClip* c) { clip = c; });
    EXPECT_TRUE(Loop::RunUntilIdle(1));
    EXPECT_NE(clip, nullptr);
}

TEST_F(AssetsTest, AnAddressFallsBackToTheSameStemInAnotherEncoding) {
    struct Case {
        const char* address;
        const char* file;  // "" when nothing resolves
        bool sprite;
    };
    // The extension in the address is only a first preference, and the search stays within the
    // kind asked for: "Sound/click.png" as audio finds click.wav, while "Sound/click" as a sprite
    // finds nothing.
    const Case cases[] = {
        {"Icons/Players/player_0.png", "Icons/Players/player_0.png", true},
        {"Icons/Souls/soul_1.png", "Icons/Souls/soul_1.svg", true},
        {"Icons/Souls/soul_2.png", "", true},
        {"Sound/click.wav", "Sound/click.wav", false},
        {"Sound/click.ogg", "Sound/click.wav", false},
        {"Sound/theme.wav", "Sound/theme.ogg", false},
        {"Sound/theme", "Sound/theme.ogg", false},
        {"Sound/click.png", "Sound/click.wav", false},
        {"Sound/click", "", true},
        {"../outside.png", "", true},
        {"Icons/../../outside.png", "", true},
        {"", "", true},
    };
    for (const Case& c : cases) {
        const std::string resolved = c.sprite ? Assets::ResolveSprite(c.address) : Assets::ResolveAudioClip(c.address);
        EXPECT_EQ(resolved, *c.file ? Under(c.file) : "") << c.address;
    }
    // The file exists under the root, yet its absolute path is refused, because addresses are
    // relative to the root.
    std::string absolute = Under("Icons/Players/player_0.png");
    EXPECT_EQ(Assets::ResolveSprite(absolute), "");

    AudioClip* clip = nullptr;
    // The loader has to use the same fallback as the Resolve calls above.
    Assets::LoadAudioClip("Sound/theme.wav", [&](AudioClip* c) { clip = c; });
    Loop::Tick(1 / 60.f);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->path, Under("Sound/theme.ogg"));
}

TEST_F(AssetsTest, AMissingAssetLogsOnceAndNeverCompletes) {
    int completions = 0;
    for (const char* address : {"Icons/none.png", "Icons/none.png", "../outside.png"})
        Assets::LoadSprite(address, [&](Sprite*) { completions++; });
    Assets::LoadAudioClip("Sound/none.ogg", [&](AudioClip*) { completions++; });
    Loop::Run(1.0f);
    // A request long after the first failure must stay as silent as the repeats in the same frame.
    Assets::LoadSprite("Icons/none.png", [&](Sprite*) { completions++; });
    Loop::Run(1.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(LinesMentioning("Icons/none.png"), 1u);
    EXPECT_EQ(LinesMentioning("../outside.png"), 1u);
    EXPECT_EQ(LinesMentioning("Sound/none.ogg"), 1u);
    // Failures take no place in the cache.
    EXPECT_EQ(Assets::CachedCount(), 0u);
}

TEST_F(AssetsTest, LoadedAssetsAreCachedAndDecodedOnce) {
    FakeDecoder decoder;
    Assets::SetDecoder(&decoder);
    std::vector<Sprite*> got;
    // All three are asked for before any frame runs, so they have to share one pending load as
    // well as one result.
    for (int i = 0; i < 3; ++i) Assets::LoadSprite("Icons/Players/player_0.png", [&](Sprite* s) { got.push_back(s); });
    AudioClip* clip = nullptr;
    Assets::LoadAudioClip("Sound/click.wav", [&](AudioClip* c) { clip = c; });
    int brokenCompletions = 0;
    Assets::LoadSprite("Icons/broken.png", [&](Sprite*) { brokenCompletions++; });
    Loop::Tick(1 / 60.f);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(got[0] == got[1] && got[1] == got[2]);
    EXPECT_EQ(got[0]->texture, &decoder);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->length, 1.5f);
    EXPECT_EQ(brokenCompletions, 0);
    EXPECT_EQ(LinesMentioning("Icons/broken.png"), 1u);
    // One for the sprite shared by three requests, one for the clip and one for the broken image.
    EXPECT_EQ(decoder.decoded, 3);
    EXPECT_EQ(Assets::CachedCount(), 2u);
    // Cleared while the local decoder still exists, since releasing calls into it. Only the two
    // cached assets are released; the broken one never got that far.
    Assets::Clear();
    EXPECT_EQ(decoder.released, 2);
    EXPECT_EQ(Assets::CachedCount(), 0u);
}

} // namespace
