/*
 * Holds all settings in a map and writes the whole map to one JSON file on each change. Open fills
 * the map from the file, or sets an unreadable file aside, and then saves once. Write and Remove
 * change the map first, call Save, and undo the change when Save reports failure. LoadAll answers
 * from the map without reading the file again.
 */
#include "engine/FilePrefsStore.h"

#include "engine/Json.h"
#include "engine/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace engine {

namespace {
namespace fs = std::filesystem;

// One value as [kind, value], the kind being the stored kind (0 int, 1 float, 2 string).
json ToJson(const PrefValue& value) {
    // The kind is stored because JSON alone would not tell which number type to restore.
    if (const int* i = std::get_if<int>(&value)) return json::array({0, *i});
    if (const float* f = std::get_if<float>(&value)) return json::array({1, *f});
    return json::array({2, std::get<std::string>(value)});
}

bool FromJson(const json& j, PrefValue& out) {
    // The shape is checked before any element is read, and `out` stays untouched on failure: [0,
    // 5] gives the int 5, while [0, "5"] is refused.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer()) return false;
    const int kind = j[0].get<int>();
    const json& v = j[1];
    if (kind == 0 && v.is_number_integer())
        out = v.get<int>();
    else if (kind == 1 && v.is_number())
        out = v.get<float>();
    else if (kind == 2 && v.is_string())
        out = v.get<std::string>();
    else
        return false;
    return true;
}

// Keeps an unreadable document for rescue under the first free name `file`.damaged, .damaged2, ...
bool SetAside(const std::string& file) {
    std::error_code ec;
    std::string target = file + ".damaged";
    for (int n = 2; fs::exists(target, ec); ++n)
        target = file + ".damaged" + std::to_string(n);
    // A rename keeps the damaged bytes exactly as they were and frees the original name for the
    // fresh document.
    fs::rename(file, target, ec);
    if (ec) return false;
    Log::Warn("stored settings in " + file + " were damaged; kept them as " + target + " and started afresh");
    return true;
}

// Writes `text` to `file` so that the file holds either its old or its new text, never a part.
bool ReplaceFile(const std::string& file, const std::string& text) {
    // The temporary file sits beside the target, so the rename stays within one file system.
    const std::string temp = file + ".new";
    FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) return false;
    // The order matters: fflush hands the C buffer to the system and fsync pushes it to the disk,
    // all before the rename can make the new text current.
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0 &&
              fsync(fileno(out)) == 0;
    // fclose comes first in the expression so that the file is closed even when an earlier step
    // failed.
    ok = std::fclose(out) == 0 && ok;
    std::error_code ec;
    if (ok) fs::rename(temp, file, ec);
    if (!ok || ec) fs::remove(temp, ec);
    return ok && !ec;
}
} // namespace

std::unique_ptr<FilePrefsStore> FilePrefsStore::Open(const std::string& file, std::string& error,
                                                     AfterWrite afterWrite) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<FilePrefsStore> store(new FilePrefsStore());
    store->_file = file;
    // Set before the first Save, so the callback runs for that one as well.
    store->_afterWrite = std::move(afterWrite);
    std::error_code ec;
    if (fs::exists(file, ec)) {
        const JsonDocument doc = Json::ParseFile(file);
        // The type of "values" is checked as well, because the loop below needs an object of keys.
        // An empty file fails here and is set aside.
        const bool readable = doc.ok && doc.value.is_object() && doc.value.contains("values") &&
                              doc.value["values"].is_object();
        if (readable) {
            // One bad entry costs only itself: it is skipped, the others load, and the save below
            // writes the file without it.
            for (const auto& [key, j] : doc.value["values"].items()) {
                PrefValue v;
                if (FromJson(j, v))
                    store->_values[key] = std::move(v);
                else
                    Log::Warn("stored settings: ignoring the unreadable value of \"" + key + "\" in " + file);
            }
        } else if (SetAside(file)) {
            store->_outcome = Outcome::setAside;
        } else {
            // Giving up here keeps the save below from overwriting a document that could not be
            // preserved.
            error = file + ": damaged, and it cannot be moved aside";
            return nullptr;
        }
    }
    // A first write proves the folder takes the file, before the game trusts it with a run.
    if (!store->Save()) {
        error = file + ": cannot be written";
        return nullptr;
    }
    return store;
}

bool FilePrefsStore::LoadAll(std::map<std::string, PrefValue>& out) {
    // Stored keys overwrite those already in `out`; other entries there stay.
    for (const auto& [key, value] : _values)
        out[key] = value;
    return true;
}

bool FilePrefsStore::Save() {
    json values = json::object();
    for (const auto& [key, value] : _values)
        values[key] = ToJson(value);
    const json doc = {{"version", 1}, {"values", std::move(values)}};
    if (!ReplaceFile(_file, doc.dump())) {
        Log::WarnOnce("prefs:writing:" + _file, "stored settings: writing failed in " + _file);
        return false;
    }
    if (_afterWrite) _afterWrite();
    return true;
}

// The document in memory changes only once the file holds the change, so a failed write keeps the two equal.
bool FilePrefsStore::Write(const std::string& key, const PrefValue& value) {
    // Remembers whether the key existed, because undoing a new key means erasing it, not storing a
    // default value under it.
    auto old = _values.find(key);
    const bool had = old != _values.end();
    PrefValue previous = had ? old->second : PrefValue{};
    _values[key] = value;
    if (Save()) return true;
    if (had)
        _values[key] = std::move(previous);
    else
        _values.erase(key);
    return false;
}

bool FilePrefsStore::Remove(const std::string& key) {
    auto it = _values.find(key);
    // A key that is not there counts as removed, and the file is not written.
    if (it == _values.end()) return true;
    // Taken out before the erase destroys it, so that a failed save can put it back.
    PrefValue previous = std::move(it->second);
    _values.erase(it);
    if (Save()) return true;
    _values[key] = std::move(previous);
    return false;
}

} // namespace engine
