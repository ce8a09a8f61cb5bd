#pragma once

#include "engine/Component.h"

#include <string>

// Music and sound effects. For now a headless stand-in that records what it is asked to play.
class SoundManager : public engine::Component {
public:
    // Plays the clip at `effect` once.
    void PlayEffect(const std::string& effect, float volume);
    // Switches the music to the track `music` (an address under "SoundEffects/").
    void PlayBGM(const std::string& music, float volume);
    void PlayEffectLoop(const std::string& soundName, float volume);
    void StopEffectLoop();
    void PauseBGM();
    void ResumeBGM();
    void StopBGM();
};
