#pragma once

#include "engine/Prefs.h"

#include <map>
#include <string>

// A settings store whose writes can be made to fail (a full disk, a store locked by another program), with
// its contents kept in `saved` where the test can see them.
struct FailingStore : engine::PrefsStore {
    std::map<std::string, engine::PrefValue>* saved = nullptr;
    bool* failWrites = nullptr;
    bool LoadAll(std::map<std::string, engine::PrefValue>& out) override {
        out = *saved;
        return true;
    }
    bool Write(const std::string& key, const engine::PrefValue& value) override {
        if (*failWrites) return false;
        (*saved)[key] = value;
        return true;
    }
    bool Remove(const std::string& key) override {
        saved->erase(key);
        return true;
    }
};
