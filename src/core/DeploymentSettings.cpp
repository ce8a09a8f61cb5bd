/*
 * Keeps the merged settings in the one optional behind Loaded, where empty means not read yet. The
 * getters go through Values, which fills it on first use from the shipped file and then the extra
 * one. For a key that is absent or of the wrong type, the typed getters return the caller's
 * fallback.
 */
#include "core/DeploymentSettings.h"

#include "core/ContentPath.h"
#include "engine/Log.h"

#include <cstdlib>
#include <limits>
#include <optional>

namespace {
std::optional<engine::json>& Loaded() {
    static std::optional<engine::json> values;
    return values;
}

// The keys of one settings file merged into `into`; a file that cannot be read adds nothing.
void Merge(const std::string& path, engine::json& into) {
    const engine::JsonDocument doc = engine::Json::ParseFile(path);
    if (!doc.ok || !doc.value.is_object()) {
        engine::Log::Warn(
            "deployment settings: " + (doc.ok ? path + " is not an object" : doc.error.ToString()) +
            "; its values are not used");
        return;
    }
    for (auto it = doc.value.begin(); it != doc.value.end(); ++it)
        into[it.key()] = it.value();
}
} // namespace

const engine::json& DeploymentSettings::Values() {
    auto& values = Loaded();
    if (!values) {
        // Set before the files are read, so that a failed read leaves an empty object and is not
        // tried again on each use.
        values = engine::json::object();
        Merge(ContentPath::Content("settings.json"), *values);
        if (const char* extra = std::getenv("SOULSTAIR_SETTINGS"); extra && *extra) Merge(extra, *values);
    }
    return *values;
}

std::string DeploymentSettings::String(const std::string& key, const std::string& fallback) {
    const auto it = Values().find(key);
    return it != Values().end() && it->is_string() ? it->get<std::string>() : fallback;
}

int DeploymentSettings::Int(const std::string& key, int fallback) {
    const auto it = Values().find(key);
    if (it == Values().end() || !it->is_number_integer()) return fallback;
    const auto v = it->get<int64_t>();
    // 3000000000 does not fit an int and gives the fallback, not a cut-off number.
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() ? static_cast<int>(v)
                                                                                        : fallback;
}

double DeploymentSettings::Number(const std::string& key, double fallback) {
    const auto it = Values().find(key);
    return it != Values().end() && it->is_number() ? it->get<double>() : fallback;
}

engine::json DeploymentSettings::Value(const std::string& key) {
    const auto it = Values().find(key);
    return it != Values().end() ? *it : engine::json();
}

void DeploymentSettings::Set(const std::string& key, engine::json value) {
    // Makes sure the optional is filled before it is dereferenced, and that the files cannot later
    // overwrite the value set here.
    Values();
    (*Loaded())[key] = std::move(value);
}

void DeploymentSettings::Reset() {
    // Values given through Set are lost as well.
    Loaded().reset();
}
