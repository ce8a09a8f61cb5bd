#pragma once

#include "engine/Component.h"

// The rewarded-video wrapper, made once the advertising platform is ready. For now an empty stand-in.
class RewardVideoAdExample : public engine::Component {
public:
    void Init();
};
