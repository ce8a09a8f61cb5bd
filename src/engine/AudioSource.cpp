/*
 * Starts voices on the current device and tracks them by id: one main voice for the clip and a
 * list of one-shots, each with its scale. ApplyGains pushes fresh gains to the tracked voices when
 * the volume is set or when Update sees that the group's gain differs from the one last recorded.
 * Without a device no voice starts.
 */
#include "engine/AudioSource.h"

#include "engine/AudioMixer.h"

#include <algorithm>

namespace engine {

AudioSource::~AudioSource() {
    // The voice ids die with the source, so a looping voice left running could no longer be
    // stopped through it.
    Stop();
}

void AudioSource::Awake() {
    _appliedGroupGain = GroupGain();
    if (playOnAwake) Play();
}

float AudioSource::GroupGain() const {
    return outputAudioMixerGroup ? outputAudioMixerGroup->Gain() : 1.0f;
}

void AudioSource::Update() {
    AudioDevice* device = AudioDevice::Current();
    if (!device) return;
    // Paused one-shots stay listed, since the device reports them as playing.
    std::erase_if(_shots, [device](const Shot& s) { return !device->IsPlaying(s.voice); });
    if (GroupGain() != _appliedGroupGain) ApplyGains();
}

void AudioSource::ApplyGains() {
    _appliedGroupGain = GroupGain();
    AudioDevice* device = AudioDevice::Current();
    if (!device) return;
    // With volume 0.5 and a group at -20 dB (factor 0.1) the voice gets 0.05.
    if (_main != AudioDevice::noVoice) device->SetGain(_main, _volume * _appliedGroupGain);
    for (const Shot& s : _shots)
        device->SetGain(s.voice, _volume * s.scale * _appliedGroupGain);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::max(0.0f, volume);
    ApplyGains();
}

void AudioSource::Play() {
    AudioDevice* device = AudioDevice::Current();
    if (device && _main != AudioDevice::noVoice) device->Stop(_main);
    // Cleared before the early return, so a failed start leaves no old id behind.
    _main = AudioDevice::noVoice;
    _paused = false;
    if (!device || !clip) return;
    _appliedGroupGain = GroupGain();
    _main = device->Start(*clip, loop, _volume * _appliedGroupGain, *this);
}

void AudioSource::PlayOneShot(const AudioClip& shot, float volumeScale) {
    AudioDevice* device = AudioDevice::Current();
    if (!device) return;
    _appliedGroupGain = GroupGain();
    const float scale = std::max(0.0f, volumeScale);
    const AudioDevice::Voice voice = device->Start(shot, false, _volume * scale * _appliedGroupGain, *this);
    // The scale is kept because ApplyGains needs it to rebuild the gain after a volume change.
    if (voice != AudioDevice::noVoice) _shots.push_back({voice, scale});
}

void AudioSource::Stop() {
    if (AudioDevice* device = AudioDevice::Current()) {
        if (_main != AudioDevice::noVoice) device->Stop(_main);
        for (const Shot& s : _shots)
            device->Stop(s.voice);
    }
    _main = AudioDevice::noVoice;
    _shots.clear();
    _paused = false;
}

void AudioSource::Pause() {
    AudioDevice* device = AudioDevice::Current();
    if (!device || _paused) return;
    _paused = true;
    if (_main != AudioDevice::noVoice) device->Pause(_main);
    for (const Shot& s : _shots)
        device->Pause(s.voice);
}

void AudioSource::UnPause() {
    AudioDevice* device = AudioDevice::Current();
    if (!device || !_paused) return;
    _paused = false;
    if (_main != AudioDevice::noVoice) device->Resume(_main);
    for (const Shot& s : _shots)
        device->Resume(s.voice);
}

// One-shots do not count; only the main voice is asked about.
bool AudioSource::isPlaying() const {
    const AudioDevice* device = AudioDevice::Current();
    return device && _main != AudioDevice::noVoice && device->IsPlaying(_main);
}

} // namespace engine
