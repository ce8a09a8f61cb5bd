/*
 * Plays clips through SDL_mixer, handing out a numbered voice for each sound started. The device
 * may open on a background thread, so methods that depend on it first join that thread through
 * WaitOpened, directly or by way of isOpen. Chunks play on mixer channels, with _onChannel
 * recording the voice last started on each, while streamed music has a single slot in _musicVoice.
 * Calls that take a voice look it up in these two places, and a voice found in neither is ignored.
 */
#include "engine/sdl/SdlAudio.h"

#include "engine/Log.h"
#include "engine/sdl/SdlSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {
// Gain is clamped before scaling to the mixer's 0 to 128: 0.5 gives 64, and 1.5 gives 128.
int MixVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

// The opening thread writes to this object, so it must finish before the members go.
SdlAudio::~SdlAudio() { WaitOpened(); }

// An SDL thread, so what SDL keeps for the thread (its error text) goes with it; where there are no threads
// (the browser build) the device opens at once.
void SdlAudio::OpenInBackground() {
    // _opening stays set until WaitOpened joins the thread, so a second call can't start another.
    if (_open || _opening) return;
    _opening = SDL_CreateThread([](void* self) { return static_cast<SdlAudio*>(self)->Open() ? 1 : 0; }, "sound", this);
    if (!_opening) Open();
}

// Joining also makes what Open wrote visible to the caller, so _open and _onChannel need no lock
// afterwards. Open itself must not call this, or the thread would wait for itself.
void SdlAudio::WaitOpened() const {
    if (!_opening) return;
    SDL_WaitThread(_opening, nullptr);
    _opening = nullptr;
}

bool SdlAudio::isOpen() const {
    WaitOpened();
    return _open;
}

bool SdlAudio::Open() {
    if (_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warn(std::string("no sound device, playing silently: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warn(std::string("no sound device, playing silently: ") + Mix_GetError());
        Mix_Quit();
        // The audio system stays up until SDL quits: shutting it now waits ~100 ms on its device-watching
        // thread, in the middle of the start.
        return false;
    }
    Mix_AllocateChannels(channelCount);
    // One entry per channel, so a channel number below channelCount is a valid index.
    _onChannel.assign(channelCount, noVoice);
    _open = true;
    return true;
}

void SdlAudio::Close() {
    WaitOpened();
    if (!_open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    _musicVoice = noVoice;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _onChannel.clear();
    _open = false;
    _held.clear();
}

void SdlAudio::PauseAll() {
    WaitOpened();
    if (!_open) return;
    // Mix_Playing also counts paused channels, hence the second test. A channel paused through
    // Pause stays out of _held, so ResumeAll leaves it paused.
    for (int c = 0; c < channelCount; ++c)
        if (Mix_Playing(c) && !Mix_Paused(c)) {
            Mix_Pause(c);
            _held.push_back(c);
        }
}

void SdlAudio::ResumeAll() {
    WaitOpened();
    for (const int c : _held) Mix_Resume(c);
    _held.clear();
}

bool SdlAudio::IsMusic(Voice voice) const { return isOpen() && voice != noVoice && voice == _musicVoice; }

// An entry outlives its sound, so the channel must also still be playing. If voice 5 ends on
// channel 2 and voice 9 starts there, the entry is overwritten and voice 5 gives -1. A paused
// channel still counts as playing.
int SdlAudio::ChannelOf(Voice voice) const {
    if (!isOpen() || voice == noVoice) return -1;
    const auto it = std::find(_onChannel.begin(), _onChannel.end(), voice);
    if (it == _onChannel.end()) return -1;
    const int channel = static_cast<int>(it - _onChannel.begin());
    return Mix_Playing(channel) ? channel : -1;
}

AudioDevice::Voice SdlAudio::Start(const AudioClip& clip, bool loop, float gain, const AudioSource&) {
    const auto* sound = static_cast<const SdlSound*>(clip.data);
    if (!isOpen() || !sound) return noVoice;
    if (sound->music) {
        // One stream at a time: a new one replaces the one playing.
        if (Mix_PlayMusic(sound->music, loop ? -1 : 1) != 0) return noVoice;
        Mix_VolumeMusic(MixVolume(gain));
        // Music and channels draw from the same counter, so a voice never matches both.
        return _musicVoice = _next++;
    }
    // Here the number counts repeats, so 0 plays once, whereas Mix_PlayMusic above takes the
    // number of plays.
    const int channel = Mix_PlayChannel(-1, sound->chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= channelCount) return noVoice; // every channel busy: this one is dropped
    // A channel keeps the volume of its previous sound, so it is set on every start.
    Mix_Volume(channel, MixVolume(gain));
    _onChannel[static_cast<size_t>(channel)] = _next;
    return _next++;
}

void SdlAudio::SetGain(Voice voice, float gain) {
    if (IsMusic(voice)) Mix_VolumeMusic(MixVolume(gain));
    else if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(gain));
}

void SdlAudio::Stop(Voice voice) {
    if (IsMusic(voice)) {
        Mix_HaltMusic();
        // Forgetting the voice keeps later calls with it from touching music started afterwards.
        _musicVoice = noVoice;
    } else if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudio::Pause(Voice voice) {
    if (IsMusic(voice)) Mix_PauseMusic();
    else if (const int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void SdlAudio::Resume(Voice voice) {
    if (IsMusic(voice)) Mix_ResumeMusic();
    else if (const int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

bool SdlAudio::IsPlaying(Voice voice) const {
    return ChannelOf(voice) >= 0;
}

} // namespace engine
