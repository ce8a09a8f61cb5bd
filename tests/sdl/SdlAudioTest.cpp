#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/sdl/SdlAssetDecoder.h"
#include "engine/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

namespace {

// Opened in the background, the device is there for whatever asks first: a click decodes and plays on it.
// Without a device it stays closed, the click decodes silent and is refused, as an opening in place would.
TEST(SdlAudioTest, OpensInTheBackgroundForWhateverAsksFirst) {
    const struct {
        const char* driver;
        bool heard;
    } cases[] = {{"dummy", true}, {"no-such-driver", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        SDL_setenv("SDL_AUDIODRIVER", c.driver, 1);
        engine::SdlAudio audio;
        audio.OpenInBackground();
        engine::SdlAssetDecoder decoder(nullptr, &audio);
        engine::AudioClip click;
        click.path = std::string(SOULSTAIR_DATA_DIR "/assets/SoundEffects/click.wav");
        ASSERT_TRUE(decoder.Decode(click));
        EXPECT_EQ(click.data != nullptr, c.heard);
        engine::AudioSource from;
        const engine::AudioDevice::Voice voice = audio.Start(click, false, 1, from);
        EXPECT_EQ(voice != engine::AudioDevice::noVoice, c.heard);
        EXPECT_EQ(audio.isOpen(), c.heard);
        decoder.Release(click);
        audio.Close();
        EXPECT_FALSE(audio.isOpen());
    }
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace
