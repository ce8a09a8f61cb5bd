#pragma once

#include "engine/Component.h"

#include <functional>

// The rewarded-video wrapper, made once the advertising platform is ready. For now an empty stand-in.
class RewardVideoAdExample : public engine::Component {
public:
    void Init();

    // The reward of the latest request: set by the requester just before LoadReward.
    std::function<void()> onAdComplete;
    // Loads and shows a rewarded video; until the advertising service is connected no video plays and
    // no reward arrives.
    void LoadReward();
};
