#pragma once

#include "engine/Component.h"

#include <functional>

namespace engine {
class Text;
}

using Determine = std::function<void()>;
using Cancel = std::function<void()>;

// The two-button confirmation window. The window closes before either callback runs, so a window
// the callback opens becomes the new top of the stack.
class Warning : public engine::Component {
public:
    engine::Text* title = nullptr;
    engine::Text* content = nullptr;
    engine::Text* determineTt = nullptr;
    engine::Text* cancelTt = nullptr;
    int warningContIdx = 0;
    ::Determine determine1;
    ::Cancel cancel1;

    void Init(int contIdx, ::Determine determine, ::Cancel cancel);
    void Determine();
    void Cancel();
    void Close();
};
