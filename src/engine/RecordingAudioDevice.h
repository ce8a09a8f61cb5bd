#pragma once

#include "engine/AudioDevice.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

// A device that plays nothing and tells what would be heard: which clip, from which source, at what gain
// and when (on the unscaled clock). A one-shot ends once its clip's length has played (never when the
// length is unknown). For tests, and for checks that must not make a sound.
class RecordingAudioDevice : public AudioDevice {
  public:
    enum class Kind { start, gain, stop, pause, resume };
    struct Event {
        Kind kind;
        int64_t timeUs;
        Voice voice;
        std::string clip; // the clip's address
        const AudioSource* source;
        float gain;
    };
    struct Heard {
        Voice voice;
        std::string clip;
        const AudioSource* source;
        float gain;
        bool loop;
        bool paused;
        int64_t startedUs;
    };

    Voice Start(const AudioClip& clip, bool loop, float gain, const AudioSource& from) override;
    void SetGain(Voice voice, float gain) override;
    void Stop(Voice voice) override;
    void Pause(Voice voice) override;
    void Resume(Voice voice) override;
    bool IsPlaying(Voice voice) const override;

    // The voices playing (or paused) now, oldest first.
    std::vector<Heard> Playing() const;
    // Those of one source.
    std::vector<Heard> PlayingFrom(const AudioSource* source) const;
    const std::vector<Event>& events() const { return _events; }
    void Clear();

  private:
    struct Track {
        Heard heard;
        float length;
        int64_t pausedAtUs = -1;
        int64_t pausedUs = 0;
    };
    bool Ended(const Track& t) const;
    void Record(Kind kind, Voice voice, const Track& t);
    Voice _next = 1;
    std::map<Voice, Track> _tracks; // voices started and not stopped (ended one-shots too, until asked)
    std::vector<Event> _events;
};

} // namespace engine
