/*
 * Keeps groups with their volumes in decibels, and turns a volume into the linear factor that
 * playback is scaled by. A parameter is only a name tied to a group: the value lives in the group,
 * so two parameters on one group share it.
 */
#include "engine/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AudioMixerGroup::Gain() const {
    // The negated comparison also sends a NaN volume to 0.
    if (!(volumeDb > AudioMixer::silentDb)) return 0;
    // Every 20 dB is a factor of ten: 20 gives 10, -20 gives 0.1.
    return std::pow(10.0f, volumeDb / 20.0f);
}

AudioMixerGroup* AudioMixer::AddGroup(const std::string& name) {
    // Each group is its own allocation, so pointers handed out survive growth of the vector.
    _groups.push_back(std::make_unique<AudioMixerGroup>());
    _groups.back()->name = name;
    return _groups.back().get();
}

void AudioMixer::ExposeVolume(const std::string& parameter, AudioMixerGroup* group) {
    _parameters.push_back({parameter, group});
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(const std::string& path) const {
    std::vector<AudioMixerGroup*> out;
    for (const auto& g : _groups)
        if (g->name.find(path) != std::string::npos) out.push_back(g.get());
    return out;
}

const AudioMixer::Parameter* AudioMixer::Find(const std::string& parameter) const {
    for (const auto& p : _parameters)
        if (p.name == parameter) return &p;
    return nullptr;
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
    const Parameter* p = Find(parameter);
    if (!p) return false;
    // A value that is not a number (a damaged setting) silences rather than poisons every gain.
    p->group->volumeDb = std::isnan(value) ? silentDb : std::clamp(value, silentDb, loudestDb);
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
    const Parameter* p = Find(parameter);
    if (!p) return false;
    value = p->group->volumeDb;
    return true;
}

} // namespace engine
