#pragma once

#include "engine/Component.h"

// The window factory and its pools. For now a headless stand-in that records what it is asked.
class UIManager : public engine::Component {
public:
    void Init();
    // The sliding counter of the player's money (money true) or the run's gold, from origin to traget.
    void CreateNumberBoard(bool money, int origin, int traget);
};
