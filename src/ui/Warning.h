#pragma once

#include "engine/Component.h"

#include <functional>

namespace engine {
class GameObject;
class Text;
} // namespace engine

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
    // The close button, shown where both buttons are choices (the store's buy or sell): a way to leave.
    engine::GameObject* leaveBt = nullptr;
    // How the window leaves the screen (back to the pool it came from, the pop-up stack told), set by
    // whoever opened it.
    std::function<void(engine::GameObject*)> putAway;

    void Init(int contIdx, ::Determine determine, ::Cancel cancel);
    void Determine();
    void Cancel();
    void Close();
    // Escape: leaves where there is a way to leave without a choice, else it is the cancel button.
    void Dismiss();
};
