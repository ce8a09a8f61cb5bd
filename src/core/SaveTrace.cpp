/*
 * Registers an observer with the preference store that prints what happens to three keys, and
 * flushes after each line because a killed process loses whatever stdout still holds in its
 * buffer.
 */
#include "core/SaveTrace.h"

#include "core/PPKey.h"
#include "engine/Prefs.h"

#include <cstdio>
#include <string>

void SaveTrace::Start() {
    engine::Prefs::SetObserver([](const std::string& key, const engine::PrefValue* value, bool stored) {
        if (key != PPKey::mapData && key != PPKey::playerData && key != PPKey::turnData) return;
        const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
        if (text) std::printf("%s %s %s\n", stored ? "saved" : "saving", key.c_str(), text->c_str());
        else std::printf("%s %s\n", stored ? "removed" : "removing", key.c_str());
        std::fflush(stdout);
    });
}
