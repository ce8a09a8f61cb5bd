#pragma once

#include "engine/AudioDevice.h"
#include "engine/Component.h"

#include <vector>

namespace engine {

struct AudioClip;
struct AudioMixerGroup;

// Plays clips into a mixer group: one clip of its own (`clip`, started by Play, looping or not) and any
// number of overlapping one-shots. What is heard is the source's volume x the one-shot's scale x the
// group's gain; a change of any of them reaches the voices already playing.
class AudioSource : public Component {
  public:
    ~AudioSource() override;

    const AudioClip* clip = nullptr; // not owned (the asset cache holds it)
    bool loop = false;
    bool playOnAwake = false;
    AudioMixerGroup* outputAudioMixerGroup = nullptr;

    void Awake() override;
    // Follows the group's volume and forgets one-shots that ended.
    void Update() override;
    // Draws nothing.
    bool Animating() const override { return false; }

    float volume() const { return _volume; }
    void SetVolume(float volume);
    // Starts `clip` from its beginning (stopping the previous play of it); nothing without a clip.
    void Play();
    // Plays `shot` once over whatever already plays, at volume x `volumeScale`.
    void PlayOneShot(const AudioClip& shot, float volumeScale = 1);
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // True while `clip` plays or is paused.
    bool isPlaying() const;
    bool isPaused() const { return _paused; }

  private:
    struct Shot {
        AudioDevice::Voice voice;
        float scale;
    };
    float GroupGain() const;
    void ApplyGains();
    float _volume = 1;
    float _appliedGroupGain = 1;
    bool _paused = false;
    AudioDevice::Voice _main = AudioDevice::noVoice;
    std::vector<Shot> _shots;
};

} // namespace engine
