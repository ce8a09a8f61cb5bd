#pragma once

#include "engine/AudioMixer.h"
#include "engine/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class AudioSource;
struct AudioClip;
} // namespace engine

// Music and sound effects: three sources (overlapping one-shots, a looping effect, looping music) routed
// into the mixer's effect and music groups, whose decibel volumes come from the stored settings. Clips
// load on demand through the asset loader; one that cannot load is simply not heard.
class SoundManager : public engine::Component {
  public:
    ~SoundManager() override;

    engine::AudioSource* activeEffectLoop = nullptr;
    engine::AudioSource* activeEffect = nullptr;
    engine::AudioSource* activeBGM = nullptr;
    // The mixer (set before the component is added, as the scene does; the game's own layout otherwise).
    engine::AudioMixer* mixer = nullptr;
    std::string mixerEffect = "SoundEffect";
    std::string mixerBgm = "Music";

    static constexpr const char* musicVolumeParameter = "MusicVolume";
    static constexpr const char* effectVolumeParameter = "SoundEffectVolume";
    // The volume used when none is stored, in decibels.
    static constexpr float defaultVolume = 0.5f;
    // The range a volume slider covers, in decibels; its lowest value is silence.
    static constexpr float minVolume = -40.0f;
    static constexpr float maxVolume = 0.0f;
    // The fade of a change of track, and of pausing, resuming and stopping the music (unscaled seconds).
    static constexpr float trackFade = 0.5f;
    static constexpr float pauseFade = 1.0f;

    // Adds the three sources and applies the stored volumes.
    void Awake() override;

    // Plays the clip at `effect` once, over any other effect still sounding.
    void PlayEffect(const std::string& effect, float volume);
    // Switches the music to the track `music` (an address under "SoundEffects/"): the same track keeps
    // playing; another fades the current one out, then starts at volume 1 once it has loaded.
    void PlayBGM(const std::string& music, float volume);
    void PlayEffectLoop(const std::string& soundName, float volume);
    void StopEffectLoop();
    void PauseBGM();
    void ResumeBGM();
    void StopBGM();

    // The settings' volume controls: set the mixer parameter and store the value (decibels; at or below
    // minVolume is silence).
    void SetMusicVolume(float decibels);
    void SetSoundEffectVolume(float decibels);
    // The stored volumes (defaultVolume when none is stored).
    static float StoredMusicVolume();
    static float StoredSoundEffectVolume();
    // The asset address of a music track.
    static std::string MusicAddress(const std::string& music) { return "SoundEffects/" + music; }
    // The track the music source holds or is fading out ("" when none).
    const std::string& currentTrack() const { return _track; }

  private:
    engine::AudioSource* AddSource(bool loop, const std::string& group);
    void ApplyVolume(const char* parameter, float decibels);
    // Brings the music volume to `to` over `seconds`, then runs `then`.
    void FadeMusic(float to, float seconds, std::function<void()> then = nullptr);
    void StartTrack(const std::string& music, float volume);
    std::unique_ptr<engine::AudioMixer> _ownMixer;
    std::string _track;   // the track the music source holds (or is loading)
    std::string _pending; // the track to start once the fade-out ends
    int _request = 0;     // the latest music load: earlier ones that arrive after it are dropped
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
