#pragma once

#include "engine/Component.h"

// The window factory and its pools. For now a headless stand-in that records what it is asked.
class UIManager : public engine::Component {
public:
    void Init();
};
