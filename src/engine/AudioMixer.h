#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// One bus of the mixer: what routes into it is scaled by its volume, given in decibels.
struct AudioMixerGroup {
    std::string name;
    float volumeDb = 0;
    // The linear factor of the volume: 1 at 0 dB; silence at or below AudioMixer::silentDb.
    float Gain() const;
};

// The mixer: named groups, and named volume parameters that each drive one group's volume (what the
// settings' sliders move). Values are in decibels, kept within [silentDb, loudestDb].
class AudioMixer {
  public:
    static constexpr float silentDb = -80;
    static constexpr float loudestDb = 20;

    AudioMixerGroup* AddGroup(const std::string& name);
    // Exposes the volume of `group` as the parameter `parameter`.
    void ExposeVolume(const std::string& parameter, AudioMixerGroup* group);
    // The groups whose name contains `path` (an empty path matches all), in the order they were added.
    std::vector<AudioMixerGroup*> FindMatchingGroups(const std::string& path) const;
    // False when no parameter has that name.
    bool SetFloat(const std::string& parameter, float value);
    bool GetFloat(const std::string& parameter, float& value) const;

  private:
    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
    };
    const Parameter* Find(const std::string& parameter) const;
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<Parameter> _parameters;
};

} // namespace engine
