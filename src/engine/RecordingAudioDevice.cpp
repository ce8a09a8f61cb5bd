/*
 * Keeps a table of tracks by voice and a log of events in place of making sound. Start adds a
 * track; the later calls look it up and ignore a voice they don't find. No timer runs: whether a
 * one-shot is over is worked out from the unscaled clock at each query, so an ended track stays in
 * the table until Stop or Clear.
 */
#include "engine/RecordingAudioDevice.h"

#include "engine/Clock.h"

namespace engine {

AudioDevice::Voice RecordingAudioDevice::Start(const AudioClip& clip, bool loop, float gain,
                                               const AudioSource& from) {
    const Voice voice = _next++;
    Track t{{voice, clip.address, &from, gain, loop, false, Clock::UnscaledTimeUs()}, clip.length};
    // Recorded first, because the next line moves the track away.
    Record(Kind::start, voice, t);
    _tracks.emplace(voice, std::move(t));
    return voice;
}

// Compares the time played, without pauses, to the clip's length. A 2 s clip started at 0, paused
// at 1 s and resumed at 4 s ends at 5 s. During a pause the time stands still at pausedAtUs, so a
// paused track cannot end.
bool RecordingAudioDevice::Ended(const Track& t) const {
    if (t.heard.loop || t.length <= 0) return false;
    const int64_t now = t.pausedAtUs >= 0 ? t.pausedAtUs : Clock::UnscaledTimeUs();
    return now - t.heard.startedUs - t.pausedUs >= Clock::ToUs(t.length);
}

void RecordingAudioDevice::Record(Kind kind, Voice voice, const Track& t) {
    _events.push_back({kind, Clock::UnscaledTimeUs(), voice, t.heard.clip, t.heard.source, t.heard.gain});
}

void RecordingAudioDevice::SetGain(Voice voice, float gain) {
    auto it = _tracks.find(voice);
    if (it == _tracks.end() || Ended(it->second) || it->second.heard.gain == gain) return;
    it->second.heard.gain = gain;
    Record(Kind::gain, voice, it->second);
}

void RecordingAudioDevice::Stop(Voice voice) {
    auto it = _tracks.find(voice);
    if (it == _tracks.end()) return;
    // A one-shot that already ran out is removed without a stop event.
    if (!Ended(it->second)) Record(Kind::stop, voice, it->second);
    _tracks.erase(it);
}

void RecordingAudioDevice::Pause(Voice voice) {
    auto it = _tracks.find(voice);
    if (it == _tracks.end() || it->second.heard.paused || Ended(it->second)) return;
    it->second.heard.paused = true;
    it->second.pausedAtUs = Clock::UnscaledTimeUs();
    Record(Kind::pause, voice, it->second);
}

void RecordingAudioDevice::Resume(Voice voice) {
    auto it = _tracks.find(voice);
    if (it == _tracks.end() || !it->second.heard.paused) return;
    Track& t = it->second;
    t.heard.paused = false;
    t.pausedUs += Clock::UnscaledTimeUs() - t.pausedAtUs;
    t.pausedAtUs = -1;
    Record(Kind::resume, voice, t);
}

bool RecordingAudioDevice::IsPlaying(Voice voice) const {
    auto it = _tracks.find(voice);
    return it != _tracks.end() && !Ended(it->second);
}

std::vector<RecordingAudioDevice::Heard> RecordingAudioDevice::Playing() const {
    std::vector<Heard> out;
    // Voice numbers only grow and the map is sorted by them, which gives oldest first.
    for (const auto& [voice, t] : _tracks)
        if (!Ended(t)) out.push_back(t.heard);
    return out;
}

std::vector<RecordingAudioDevice::Heard> RecordingAudioDevice::PlayingFrom(const AudioSource* source) const {
    std::vector<Heard> out;
    for (const Heard& h : Playing())
        if (h.source == source) out.push_back(h);
    return out;
}

void RecordingAudioDevice::Clear() {
    // The voice counter is kept, so a voice from before the clear doesn't match a new track.
    _tracks.clear();
    _events.clear();
}

} // namespace engine
