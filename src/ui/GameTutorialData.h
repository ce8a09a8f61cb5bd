#pragma once

#include "core/RecordOf.h"

#include <cstdint>
#include <string>
#include <vector>

class ConfigManager;

// The stored record of the hints already shown: {"tutorialIds":[0,1,2]}.
struct GameTutorialData {
    std::vector<int32_t> tutorialIds;

    // Any list of ids is usable (an unknown id only means a hint that never shows).
    std::string Problem(const ConfigManager&) const { return ""; }
};

template <class V, RecordOf<GameTutorialData> R> void Fields(V& v, R& r) {
    v("tutorialIds", r.tutorialIds);
}
