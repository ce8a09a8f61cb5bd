/*
 * Plays effects and music through three sources and keeps the music in a small state machine.
 * `_track` names what the music source holds, and a non-empty `_pending` means a change of track
 * is fading out. Clips arrive through callbacks, so each callback first checks that the manager
 * still exists, and a music load also checks that it is still the latest. Awake must run before
 * any playing, since it creates the sources and settles the mixer.
 */
#include "audio/SoundManager.h"

#include "core/CallLog.h"
#include "core/PPKey.h"
#include "engine/Assets.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Tweens.h"

#include <charconv>

namespace {

// A negative volume means the call has none, and it is left out of the entry. to_chars writes the
// shortest text that reads back as the same float, whatever the locale: 0.5 becomes "0.5".
void Record(const char* operation, const std::string& address = "", float volume = -1) {
    std::string entry = std::string("SoundManager.") + operation;
    if (!address.empty()) entry += " " + address;
    if (volume >= 0) {
        char text[32];
        entry += " " + std::string(text, std::to_chars(text, text + sizeof text, volume).ptr);
    }
    CallLog::Add(std::move(entry));
}

// The game's mixer: an effect group and a music group, each with its volume exposed.
std::unique_ptr<engine::AudioMixer> GameMixer() {
    auto mixer = std::make_unique<engine::AudioMixer>();
    mixer->ExposeVolume(SoundManager::effectVolumeParameter, mixer->AddGroup("SoundEffect"));
    mixer->ExposeVolume(SoundManager::musicVolumeParameter, mixer->AddGroup("Music"));
    return mixer;
}

} // namespace

SoundManager::~SoundManager() {
    // The fade callbacks hold `this` and the music source, so none may run after the manager is
    // gone.
    engine::Tweens::KillTweensOf(&_track);
}

void SoundManager::Awake() {
    // The mixer must be settled first, because AddSource and ApplyVolume both use it without a
    // null check.
    if (!mixer) {
        _ownMixer = GameMixer();
        mixer = _ownMixer.get();
    }
    activeEffectLoop = AddSource(true, mixerEffect);
    activeEffect = AddSource(false, mixerEffect);
    activeBGM = AddSource(true, mixerBgm);
    ApplyVolume(musicVolumeParameter, StoredMusicVolume());
    ApplyVolume(effectVolumeParameter, StoredSoundEffectVolume());
}

engine::AudioSource* SoundManager::AddSource(bool loop, const std::string& group) {
    auto* source = gameObject->AddComponent<engine::AudioSource>();
    source->loop = loop;
    const auto groups = mixer->FindMatchingGroups(group);
    // When no group matches the name, the source is left without an output group.
    source->outputAudioMixerGroup = groups.empty() ? nullptr : groups.front();
    return source;
}

void SoundManager::ApplyVolume(const char* parameter, float decibels) {
    // The slider's lowest value is turned into the mixer's silence: -40 gives silentDb, while -39
    // is passed on as it is. Only the mixer sees this; the setters store the decibels they were
    // given.
    mixer->SetFloat(parameter, decibels <= minVolume ? engine::AudioMixer::silentDb : decibels);
}

float SoundManager::StoredMusicVolume() {
    return engine::Prefs::GetFloat(PPKey::musicVolume, defaultVolume);
}

float SoundManager::StoredSoundEffectVolume() {
    return engine::Prefs::GetFloat(PPKey::SDEVolume, defaultVolume);
}

void SoundManager::SetMusicVolume(float decibels) {
    ApplyVolume(musicVolumeParameter, decibels);
    engine::Prefs::SetFloat(PPKey::musicVolume, decibels);
}

void SoundManager::SetSoundEffectVolume(float decibels) {
    ApplyVolume(effectVolumeParameter, decibels);
    engine::Prefs::SetFloat(PPKey::SDEVolume, decibels);
}

void SoundManager::PlayEffect(const std::string& effect, float volume) {
    Record("PlayEffect", effect, volume);
    // The callback may come after this object is destroyed. The weak pointer expires together with
    // `_alive`, so it is tested before any member is touched.
    std::weak_ptr<int> alive = _alive;
    engine::Assets::LoadAudioClip(effect, [this, alive, volume](engine::AudioClip* clip) {
        if (!alive.expired()) activeEffect->PlayOneShot(*clip, volume);
    });
}

void SoundManager::FadeMusic(float to, float seconds, std::function<void()> then) {
    // The address of `_track` serves as the key for the music's fades. Killing the old one first
    // keeps two fades from pulling the volume in different directions, and the new one starts from
    // the volume reached so far.
    engine::Tweens::KillTweensOf(&_track);
    engine::AudioSource* music = activeBGM;
    auto fade = engine::Tweens::Float(&_track, music->volume(), to, seconds,
                                      [music](float v) { music->SetVolume(v); })
                    .SetEase(engine::Ease::Linear)
                    .SetUpdate(true);
    if (then) fade.OnComplete(std::move(then));
}

void SoundManager::PlayBGM(const std::string& music, float volume) {
    Record("PlayBGM", music, volume);
    // With no track held there is nothing to fade, and this is the only case that uses `volume`; a
    // track started after a fade begins at 1.
    if (_track.empty()) {
        StartTrack(music, volume);
        return;
    }
    if (!_pending.empty()) {
        // A change is fading out: asking for the track still heard keeps it; another replaces the next one.
        if (music == _track) {
            _pending.clear();
            FadeMusic(1, 0);
        } else {
            // For example, with A playing, a call for B starts the fade; a call for C during it
            // only replaces B, and the running fade then starts C.
            _pending = music;
        }
        return;
    }
    if (music == _track) return;
    _pending = music;
    FadeMusic(0, trackFade, [this] {
        activeBGM->Stop();
        activeBGM->clip = nullptr;
        _track.clear();
        const std::string next = std::move(_pending);
        // A moved-from string has no guaranteed content, and `_pending` must be empty here, or the
        // next PlayBGM would think a change is still fading out.
        _pending.clear();
        StartTrack(next, 1);
    });
}

void SoundManager::StartTrack(const std::string& music, float volume) {
    engine::Log::Info("music: " + music);
    _track = music;
    activeBGM->SetVolume(volume);
    // Each load takes a new number. If A loads as 1 and B is asked for as 2, A's late clip finds 1
    // != 2 and is dropped, even when it arrives after B's.
    const int request = ++_request;
    std::weak_ptr<int> alive = _alive;
    engine::Assets::LoadAudioClip(MusicAddress(music), [this, alive, request](engine::AudioClip* clip) {
        if (alive.expired() || request != _request) return;
        activeBGM->clip = clip;
        activeBGM->Play();
    });
}

void SoundManager::PlayEffectLoop(const std::string& soundName, float volume) {
    Record("PlayEffectLoop", soundName, volume);
    activeEffectLoop->SetVolume(volume);
    std::weak_ptr<int> alive = _alive;
    engine::Assets::LoadAudioClip(soundName, [this, alive](engine::AudioClip* clip) {
        if (alive.expired()) return;
        activeEffectLoop->clip = clip;
        activeEffectLoop->Play();
    });
}

void SoundManager::StopEffectLoop() {
    Record("StopEffectLoop");
    activeEffectLoop->Stop();
}

void SoundManager::PauseBGM() {
    Record("PauseBGM");
    if (_track.empty()) return;
    // Pausing gives up a change still fading out: the held track stays, and the fade begun below
    // replaces the one that would have started the next.
    _pending.clear();
    activeBGM->Pause();
    FadeMusic(0, pauseFade);
}

void SoundManager::ResumeBGM() {
    Record("ResumeBGM");
    if (_track.empty()) return;
    _pending.clear();
    activeBGM->UnPause();
    FadeMusic(1, pauseFade);
}

void SoundManager::StopBGM() {
    Record("StopBGM");
    if (_track.empty()) return;
    _pending.clear();
    // Once stopped the source holds no track, so asking for the same track again starts it anew.
    FadeMusic(0, pauseFade, [this] {
        activeBGM->Stop();
        activeBGM->clip = nullptr;
        _track.clear();
        // Makes a load still under way out of date, so its clip can't start playing after the
        // stop.
        ++_request;
    });
}
