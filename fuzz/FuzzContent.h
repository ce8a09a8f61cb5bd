#pragma once

#include "core/ConfigManager.h"
#include "core/ContentPath.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What every fuzz target stands on: the shipped documents read once, settings in memory, no log lines.
struct FuzzContent {
    std::string gameData, language;
    ConfigManager config;

    static const FuzzContent& Get() {
        static const FuzzContent* content = new FuzzContent();  // never destroyed, like the engine's states
        return *content;
    }
    static std::string_view Text(const uint8_t* data, size_t size) {
        return {reinterpret_cast<const char*>(data), size};
    }

private:
    FuzzContent() {
        engine::Log::SetQuiet(true);
        engine::Prefs::UseMemory();
        gameData = ContentPath::ReadText(ContentPath::Content("gamedata.json")).value;
        language = ContentPath::ReadText(ContentPath::Content("language.json")).value;
        config = ConfigManager::FromJson(gameData).value;
    }
};
