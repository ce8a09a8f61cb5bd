#pragma once

#include "engine/AudioClip.h"

#include <cstdint>

namespace engine {

class AudioSource;

// What turns clips into sound: the SDL backend's mixer, a recording for tests, or nothing (silence).
// A voice is one playing instance of a clip; its id stays unique for the life of the device, so a stale id
// (a voice that ended) is simply no longer playing.
class AudioDevice {
  public:
    using Voice = int64_t;
    static constexpr Voice noVoice = -1;

    virtual ~AudioDevice() = default;
    // Starts the clip at `gain` (0..1 and more), once or looping; noVoice when it cannot be heard.
    virtual Voice Start(const AudioClip& clip, bool loop, float gain, const AudioSource& from) = 0;
    virtual void SetGain(Voice voice, float gain) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void Pause(Voice voice) = 0;
    virtual void Resume(Voice voice) = 0;
    // True while the voice sounds or is paused; false once it ended or was stopped.
    virtual bool IsPlaying(Voice voice) const = 0;

    // The device the audio sources play on (not owned; nullptr: silent).
    static AudioDevice* Current();
    static void Use(AudioDevice* device);
};

} // namespace engine
