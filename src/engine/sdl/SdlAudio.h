#pragma once

#include "engine/AudioDevice.h"

#include <SDL.h>

#include <vector>

namespace engine {

// The sound device on SDL_mixer: each voice of a short clip plays on a mixer channel; a long clip streams as
// the mixer's music, one at a time. Opening fails soft: without a
// device the game runs silently (said once in the log) and every voice is refused.
class SdlAudio : public AudioDevice {
  public:
    ~SdlAudio() override;
    // True when the mixer is open; false (logged once) when there is no usable device.
    bool Open();
    // Opens the device on a thread of its own while the start goes on (a sound system may take tens of
    // milliseconds to answer); whatever asks for the device first waits for it.
    void OpenInBackground();
    void Close();
    bool isOpen() const;
    // Silences everything playing while the app is away, and lets just that go on again on its return.
    void PauseAll();
    void ResumeAll();

    Voice Start(const AudioClip& clip, bool loop, float gain, const AudioSource& from) override;
    void SetGain(Voice voice, float gain) override;
    void Stop(Voice voice) override;
    void Pause(Voice voice) override;
    void Resume(Voice voice) override;
    bool IsPlaying(Voice voice) const override;

    static constexpr int channelCount = 32;

  private:
    void WaitOpened() const;
    // The channel the voice plays on, or -1 when it ended (its channel went to another voice or fell silent).
    int ChannelOf(Voice voice) const;
    bool IsMusic(Voice voice) const;
    bool _open = false;
    mutable SDL_Thread* _opening = nullptr;
    Voice _next = 1;
    Voice _musicVoice = noVoice;  // the stream's voice
    std::vector<Voice> _onChannel; // the voice each channel last started
    std::vector<int> _held;         // channels paused by PauseAll
};

} // namespace engine
