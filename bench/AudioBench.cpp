/*
 * Times one decode and release of a sound file per iteration, for a music track and a click
 * effect, against an audio output opened once before the timed loop.
 */
#include "engine/AudioClip.h"
#include "engine/sdl/SdlAssetDecoder.h"
#include "engine/sdl/SdlAudio.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace {

// Readying a clip for play on SDL_mixer (the dummy driver): the floor's music streams, an effect is decoded.
void DecodeClip(benchmark::State& state, const char* file) {
    // The last argument, 0, keeps a driver already set in the environment. SDL reads the variable
    // when audio starts, so this comes before Open.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::SdlAudio audio;
    if (!audio.Open()) {
        state.SkipWithError("no audio");
        return;
    }
    engine::SdlAssetDecoder decoder(nullptr, &audio);
    engine::AudioClip clip;
    clip.path = std::string(SOULSTAIR_DATA_DIR "/assets/SoundEffects/") + file;
    for (auto _ : state) {
        if (!decoder.Decode(clip)) state.SkipWithError("cannot decode");
        // Inside the timed loop, so the figure includes the release as well as the decode.
        decoder.Release(clip);
    }
    audio.Close();
}

void BM_ReadyFloorMusic(benchmark::State& state) {
    DecodeClip(state, "BGM.ogg");
}
void BM_ReadyClickEffect(benchmark::State& state) {
    DecodeClip(state, "click.wav");
}

} // namespace

BENCHMARK(BM_ReadyFloorMusic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadyClickEffect)->Unit(benchmark::kMillisecond);
