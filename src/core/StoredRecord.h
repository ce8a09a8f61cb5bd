#pragma once

#include "core/ConfigManager.h"
#include "core/RecordReader.h"

#include <optional>
#include <string>

// Reads the game's saved records (the run, the player document) from stored text. Stored text comes from
// outside: a document that does not parse, or parses to values the game data does not allow, is never used
// and never lost: it is moved to a backup key, logged, and the caller carries on as if nothing were stored.
class StoredRecord {
public:
    // The record stored under `key` as `text`, checked by T::Problem(config) once the game data is loaded;
    // nullopt when it is damaged.
    template <class T>
    static std::optional<T> Read(const std::string& key, const std::string& text, const ConfigManager& config) {
        Parsed<T> parsed = RecordReader::FromText<T>(text, key, RecordReader::Missing::KeepDefault);
        // Ids can only be checked against loaded game data; without it a good save must not be set aside.
        const bool canCheck = !config.heroInfos.empty();
        const std::string problem = !parsed.ok() ? parsed.error : canCheck ? parsed.value.Problem(config) : "";
        if (!problem.empty()) {
            SetAside(key, text, problem);
            return std::nullopt;
        }
        return std::move(parsed.value);
    }

    // Moves `text` (stored under `key`) to the first free backup key ("<key>.damaged", "<key>.damaged.2", ...)
    // and removes `key`. When the store cannot write the copy, the text stays under `key`.
    static void SetAside(const std::string& key, const std::string& text, const std::string& reason);
    // Whether a new record may be written under `key`: false while it still holds damaged text that could not
    // be set aside (a failing store), which a write would destroy. Each call first tries to set it aside again.
    static bool MayOverwrite(const std::string& key);
    static std::string FreeBackupKey(const std::string& key);
};
