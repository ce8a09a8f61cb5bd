#pragma once

#include "engine/Component.h"

#include <functional>

using PtcEnd = std::function<void()>;

// Reports the end of its object's particle burst.
class ParticleCallBack : public engine::Component {
public:
    PtcEnd callFunc;

    void Awake() override;
};
