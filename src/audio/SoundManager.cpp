#include "audio/SoundManager.h"

#include "core/CallLog.h"

#include <charconv>

namespace {

void Record(const char* operation, const std::string& address = "", float volume = -1) {
    std::string entry = std::string("SoundManager.") + operation;
    if (!address.empty()) entry += " " + address;
    if (volume >= 0) {
        char text[32];
        entry += " " + std::string(text, std::to_chars(text, text + sizeof text, volume).ptr);
    }
    CallLog::Add(std::move(entry));
}

} // namespace

void SoundManager::PlayEffect(const std::string& effect, float volume) { Record("PlayEffect", effect, volume); }

void SoundManager::PlayBGM(const std::string& music, float volume) { Record("PlayBGM", music, volume); }

void SoundManager::PlayEffectLoop(const std::string& soundName, float volume) {
    Record("PlayEffectLoop", soundName, volume);
}

void SoundManager::StopEffectLoop() { Record("StopEffectLoop"); }

void SoundManager::PauseBGM() { Record("PauseBGM"); }

void SoundManager::ResumeBGM() { Record("ResumeBGM"); }

void SoundManager::StopBGM() { Record("StopBGM"); }
