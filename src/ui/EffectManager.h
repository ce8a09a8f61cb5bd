#pragma once

#include "engine/Component.h"

// The visual effects and their pools. For now a headless stand-in that records what it is asked.
class EffectManager : public engine::Component {
public:
    void Init();
};
