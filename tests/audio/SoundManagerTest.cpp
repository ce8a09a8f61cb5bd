/*
 * Checks how SoundManager turns requests for music and effects into what an audio device would
 * play. The fixture writes short silent WAV files into a temporary folder, points assets,
 * preferences and the audio device at its own copies, and puts the shared engine state back
 * afterwards. A test makes a manager, asks for a sound, ticks the engine loop so that loading and
 * fades can advance, then reads the recording device for clip names, gains and stops. Clips are
 * asked for by .mp3 names although the folder holds .wav files, and the device reports the .mp3
 * name.
 */
#include "audio/SoundManager.h"
#include "TempFolder.h"
#include "core/PPKey.h"
#include "engine/Assets.h"
#include "engine/AudioSource.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Prefs.h"
#include "engine/RecordingAudioDevice.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::RecordingAudioDevice;

namespace {

// A silent mono 16-bit WAV of `seconds` at 8 kHz: enough for the loader to know its length.
std::string Wav(float seconds) {
    // The cast comes before the doubling, so the byte count stays even and no 16-bit sample is cut
    // in half: 2 seconds give 16000 samples and 32000 bytes.
    const uint32_t rate = 8000, bytes = static_cast<uint32_t>(seconds * rate) * 2;
    // Writes the low byte first, as WAV requires, whatever the byte order of the machine: 8000 is
    // 0x1F40 and becomes 40 1F 00 00.
    auto word = [](uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xff);
        return s;
    };
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    return "RIFF" + word(36 + bytes, 4) + "WAVEfmt " + word(16, 4) + word(1, 2) + word(1, 2) + word(rate, 4) +
           word(rate * 2, 4) + word(2, 2) + word(16, 2) + "data" + word(bytes, 4) + std::string(bytes, '\0');
}

// Converts decibels to the linear gain the device records: 0.5 dB is about 1.059, -20 dB is 0.1.
float Db(float decibels) {
    return std::pow(10.0f, decibels / 20.0f);
}

class SoundManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Loop::Reset();
        folder.Write("assets/SoundEffects/click.wav", Wav(0.04f));
        folder.Write("assets/SoundEffects/menu.wav", Wav(2));
        folder.Write("assets/SoundEffects/floor.wav", Wav(3));
        folder.Write("assets/SoundEffects/rain.wav", Wav(1));
        engine::Assets::SetRoot(folder / "assets");
        engine::Prefs::Open(folder / "settings");
        engine::AudioDevice::Use(&device);
        engine::Log::SetQuiet(true);
    }
    void TearDown() override {
        engine::Log::SetQuiet(false);
        // The engine was given a pointer to a member of this fixture, so it has to let go before
        // the fixture is destroyed.
        engine::AudioDevice::Use(nullptr);
        engine::Prefs::Close();
        engine::Assets::SetRoot(SOULSTAIR_DATA_DIR "/assets");
        // One test stops scaled time altogether; without this the tests after it would run with
        // the clock at zero.
        engine::Clock::SetTimeScale(1);
        engine::Loop::Reset();
    }
    // Every call adds another manager to the current scene, so a second call stands for the next
    // start of the game with the same stored preferences.
    SoundManager* Make() {
        return engine::Scene::Current().Create("GameManager")->AddComponent<SoundManager>();
    }
    // Returns a snapshot taken at the moment of the call, so tests call it again after each tick
    // instead of keeping the result.
    std::vector<RecordingAudioDevice::Heard> Music(SoundManager* s) const {
        return device.PlayingFrom(s->activeBGM);
    }
    // Ticks frames until `seconds` of unscaled time have passed since `fromUs`.
    static void RunUntil(int64_t fromUs, float seconds) {
        // Steps whole frames, so it can overshoot by up to one frame (about 17 ms); the tolerances
        // and margins of the fade checks allow for that.
        while (engine::Clock::UnscaledTimeUs() - fromUs < engine::Clock::ToUs(seconds))
            engine::Loop::Tick(1 / 60.f);
    }

    TempFolder folder;
    RecordingAudioDevice device;
};

TEST_F(SoundManagerTest, StoredVolumesAreAppliedAtStartWithHalfADecibelWhenNoneIsStored) {
    struct Case {
        bool stored;
        float music, effects;
    };
    for (const Case& c : {Case{false, 0.5f, 0.5f}, Case{true, -12.0f, -3.5f}}) {
        // Preferences outlive a manager, so both keys are cleared to keep one case from leaking
        // into the next.
        engine::Prefs::DeleteKey(PPKey::musicVolume);
        engine::Prefs::DeleteKey(PPKey::SDEVolume);
        if (c.stored) {
            engine::Prefs::SetFloat(PPKey::musicVolume, c.music);
            engine::Prefs::SetFloat(PPKey::SDEVolume, c.effects);
        }
        SoundManager* s = Make();
        // 99 is none of the expected volumes, so a value left untouched cannot pass for a correct
        // one.
        float music = 99, effects = 99;
        ASSERT_TRUE(s->mixer->GetFloat("MusicVolume", music));
        ASSERT_TRUE(s->mixer->GetFloat("SoundEffectVolume", effects));
        EXPECT_EQ(music, c.music);
        EXPECT_EQ(effects, c.effects);
        // Effects and the loop go to the effect group, music to the music group.
        EXPECT_EQ(s->activeEffect->outputAudioMixerGroup->name, "SoundEffect");
        EXPECT_EQ(s->activeEffectLoop->outputAudioMixerGroup->name, "SoundEffect");
        EXPECT_EQ(s->activeBGM->outputAudioMixerGroup->name, "Music");
        EXPECT_TRUE(s->activeBGM->loop && s->activeEffectLoop->loop && !s->activeEffect->loop);
    }
}

TEST_F(SoundManagerTest, ATrackChangeFadesOutInHalfASecondOfUnscaledTimeThenTheNewTrackPlaysAtFullVolume) {
    SoundManager* s = Make();
    s->PlayBGM("menu.mp3", 1);
    engine::Loop::RunUntilIdle(1);
    ASSERT_EQ(Music(s).size(), 1u);
    EXPECT_EQ(Music(s)[0].clip, "SoundEffects/menu.mp3");
    EXPECT_FLOAT_EQ(Music(s)[0].gain, Db(0.5f));
    EXPECT_TRUE(Music(s)[0].loop);

    // The game's own time stands still (a paused game): the fade runs on all the same.
    engine::Clock::SetTimeScale(0);
    const int64_t asked = engine::Clock::UnscaledTimeUs();
    s->PlayBGM("floor.mp3", 0.3f);
    RunUntil(asked, 0.25f);
    ASSERT_EQ(Music(s).size(), 1u);
    EXPECT_EQ(Music(s)[0].clip, "SoundEffects/menu.mp3");
    // Halfway through the 0.5 second fade the gain is half of 1.059, about 0.53. One frame moves
    // it by about 0.035, which the tolerance of 0.04 covers.
    EXPECT_NEAR(Music(s)[0].gain, 0.5f * Db(0.5f), 0.04f);
    RunUntil(asked, 0.48f);
    ASSERT_EQ(Music(s).size(), 1u);
    EXPECT_EQ(Music(s)[0].clip, "SoundEffects/menu.mp3");
    // Leaves about two frames after the end of the fade for the new track to start.
    RunUntil(asked, 0.54f);
    ASSERT_EQ(Music(s).size(), 1u);
    EXPECT_EQ(Music(s)[0].clip, "SoundEffects/floor.mp3");
    EXPECT_FLOAT_EQ(Music(s)[0].gain, Db(0.5f)); // volume 1, whatever was asked

    // The fade went down in a straight line and the old track stopped at its end.
    float last = 2;
    for (const auto& e : device.events()) {
        // Looks only at what happened to the old track after the change was asked for; its own
        // start and the new track's events would break the straight line.
        if (e.clip != "SoundEffects/menu.mp3" || e.timeUs < asked) continue;
        if (e.kind == RecordingAudioDevice::Kind::gain) {
            // Strictly falling: a repeated or rising gain fails. The starting value of 2 lies
            // above any gain expected here, so the first step passes.
            EXPECT_LT(e.gain, last);
            EXPECT_NEAR(e.gain, Db(0.5f) * (1 - (e.timeUs - asked) / 0.5e6f), 0.04f);
            last = e.gain;
        } else if (e.kind == RecordingAudioDevice::Kind::stop) {
            EXPECT_NEAR((e.timeUs - asked) / 1e6, 0.5, 1 / 60.0);
        }
    }
}

TEST_F(SoundManagerTest, TheSameTrackAskedForAgainKeepsPlaying) {
    SoundManager* s = Make();
    s->PlayBGM("menu.mp3", 1);
    s->PlayBGM("menu.mp3", 1); // still loading: not loaded twice
    engine::Loop::RunUntilIdle(1);
    // The full event count is compared, so a restart or even a gain change caused by the repeated
    // request would show up.
    const size_t events = device.events().size();
    ASSERT_EQ(Music(s).size(), 1u);
    s->PlayBGM("menu.mp3", 1);
    engine::Loop::Run(1);
    EXPECT_EQ(device.events().size(), events);
    EXPECT_EQ(Music(s).size(), 1u);

    // Asked for again while a change fades it out: it stays, at full volume.
    s->PlayBGM("floor.mp3", 1);
    // 0.2 seconds is well inside the 0.5 second fade, so the old track is already quieter but has
    // not been stopped.
    engine::Loop::Run(0.2f);
    s->PlayBGM("menu.mp3", 1);
    engine::Loop::Run(1);
    ASSERT_EQ(Music(s).size(), 1u);
    EXPECT_EQ(Music(s)[0].clip, "SoundEffects/menu.mp3");
    EXPECT_FLOAT_EQ(Music(s)[0].gain, Db(0.5f));
}

TEST_F(SoundManagerTest, TwoQuickClicksOverlap) {
    SoundManager* s = Make();
    s->PlayEffect("SoundEffects/click.mp3", 1);
    engine::Loop::Tick(1 / 60.f);
    s->PlayEffect("SoundEffects/click.mp3", 0.5f);
    engine::Loop::Tick(1 / 60.f);
    // The click lasts 0.04 seconds and two frames take about 0.033, so the first click is still
    // sounding when the second is heard.
    const auto heard = device.PlayingFrom(s->activeEffect);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].clip, "SoundEffects/click.mp3");
    EXPECT_EQ(heard[1].clip, "SoundEffects/click.mp3");
    EXPECT_FLOAT_EQ(heard[0].gain, Db(0.5f));
    // The second click's own volume must not touch the first one: 0.5 times 1.059 here, the full
    // 1.059 above.
    EXPECT_FLOAT_EQ(heard[1].gain, 0.5f * Db(0.5f));
    EXPECT_FALSE(heard[0].loop);
    engine::Loop::Run(0.1f);
    EXPECT_TRUE(device.Playing().empty());
}

TEST_F(SoundManagerTest, AClipThatCannotLoadIsSilentlyNotPlayed) {
    SoundManager* s = Make();
    s->PlayEffect("SoundEffects/nothing.mp3", 1);
    // A path that climbs out of the assets folder ends like a missing clip: nothing plays.
    s->PlayEffect("../outside.mp3", 1);
    s->PlayEffectLoop("SoundEffects/nothing.mp3", 1);
    s->PlayBGM("nothing.mp3", 1);
    engine::Loop::Run(1);
    EXPECT_TRUE(device.Playing().empty());
    // The music that could not load does not block the next track.
    s->PlayBGM("floor.mp3", 1);
    engine::Loop::Run(1);
    ASSERT_EQ(Music(s).size(), 1u);
    EXPECT_EQ(Music(s)[0].clip, "SoundEffects/floor.mp3");

    // No sound device at all: nothing is heard and nothing fails.
    engine::AudioDevice::Use(nullptr);
    s->PlayEffect("SoundEffects/click.mp3", 1);
    s->PlayBGM("menu.mp3", 1);
    s->PauseBGM();
    s->ResumeBGM();
    s->StopBGM();
    // Gives loads and fades begun without a device time to finish, so a late failure would surface
    // here too.
    engine::Loop::Run(2);
}

TEST_F(SoundManagerTest, TheEffectLoopAndPauseResumeAndStopOfTheMusic) {
    SoundManager* s = Make();
    s->PlayEffectLoop("SoundEffects/rain.mp3", 0.4f);
    engine::Loop::RunUntilIdle(1);
    engine::Loop::Run(2); // longer than the clip: it loops
    auto loop = device.PlayingFrom(s->activeEffectLoop);
    ASSERT_EQ(loop.size(), 1u);
    EXPECT_TRUE(loop[0].loop);
    EXPECT_FLOAT_EQ(loop[0].gain, 0.4f * Db(0.5f));
    s->StopEffectLoop();
    EXPECT_TRUE(device.PlayingFrom(s->activeEffectLoop).empty());

    s->PlayBGM("menu.mp3", 1);
    engine::Loop::RunUntilIdle(1);
    // The pause flag is set at once, while the gain is checked only after 1.1 seconds, when the
    // fade has reached zero.
    s->PauseBGM();
    ASSERT_EQ(Music(s).size(), 1u);
    EXPECT_TRUE(Music(s)[0].paused);
    engine::Loop::Run(1.1f);
    EXPECT_FLOAT_EQ(Music(s)[0].gain, 0);
    s->ResumeBGM();
    EXPECT_FALSE(Music(s)[0].paused);
    engine::Loop::Run(0.5f);
    // Resuming fades in over one second: half of 1.059 after 0.5 seconds, the full gain by 1.1
    // seconds.
    EXPECT_NEAR(Music(s)[0].gain, 0.5f * Db(0.5f), 0.04f);
    engine::Loop::Run(0.6f);
    EXPECT_FLOAT_EQ(Music(s)[0].gain, Db(0.5f));

    s->StopBGM();
    // The two runs bracket the one second fade-out: still playing at 0.9 seconds, gone at 1.1.
    engine::Loop::Run(0.9f);
    EXPECT_EQ(Music(s).size(), 1u);
    engine::Loop::Run(0.2f);
    EXPECT_TRUE(Music(s).empty());
    EXPECT_EQ(s->currentTrack(), "");
    // Stopped means no track: the same one asked for again starts anew.
    s->PlayBGM("menu.mp3", 1);
    engine::Loop::RunUntilIdle(1);
    ASSERT_EQ(Music(s).size(), 1u);
    EXPECT_FLOAT_EQ(Music(s)[0].gain, Db(0.5f));
}

TEST_F(SoundManagerTest, TheSettingsVolumesReachWhatPlaysAndAreStored) {
    SoundManager* s = Make();
    s->PlayBGM("menu.mp3", 1);
    s->PlayEffectLoop("SoundEffects/rain.mp3", 1);
    engine::Loop::RunUntilIdle(1);
    s->SetMusicVolume(-6);
    s->SetSoundEffectVolume(-20);
    // One frame passes before the gains of sounds already playing are read.
    engine::Loop::Tick(1 / 60.f);
    EXPECT_NEAR(Music(s)[0].gain, Db(-6), 1e-5);
    EXPECT_NEAR(device.PlayingFrom(s->activeEffectLoop)[0].gain, Db(-20), 1e-5);
    EXPECT_EQ(engine::Prefs::GetFloat(PPKey::musicVolume), -6);
    EXPECT_EQ(engine::Prefs::GetFloat(PPKey::SDEVolume), -20);

    // The bottom of the slider is silence; a stored value is applied the same way at the next start.
    s->SetMusicVolume(SoundManager::minVolume);
    engine::Loop::Tick(1 / 60.f);
    EXPECT_EQ(Music(s)[0].gain, 0);
    // The preference keeps the slider's own minimum, while the mixer of the next manager reports
    // the engine's silent level.
    EXPECT_EQ(engine::Prefs::GetFloat(PPKey::musicVolume), SoundManager::minVolume);
    float music = 0;
    Make()->mixer->GetFloat("MusicVolume", music);
    EXPECT_EQ(music, engine::AudioMixer::silentDb);
}

} // namespace
