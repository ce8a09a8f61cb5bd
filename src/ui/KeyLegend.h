#pragma once

#include "engine/Component.h"
#include "ui/InputBindings.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

// The keys of play, opened from the settings: each action in the player's language with the keyboard keys
// and the controller buttons that do it, read from the binding table.
class KeyLegend : public engine::Component {
  public:
    struct Row {
        engine::Text* action = nullptr;
        engine::Text* keys = nullptr;
        engine::Text* pad = nullptr;
    };
    engine::Text* title = nullptr;
    engine::Text* keysHead = nullptr;
    engine::Text* padHead = nullptr;
    std::vector<Row> rows;

    // The actions a row stands for, and the entry of the settings texts that names them.
    struct Line {
        std::vector<PlayAction> actions;
        int text;
    };
    static const std::vector<Line>& Lines();
    // A key's name as the legend writes it ("Enter", "↑", "W", "LB").
    static std::string KeyName(int key);
    // The keys bound to these actions, keyboard's or pad's, in the table's order.
    static std::string KeysFor(const std::vector<PlayAction>& actions, bool pad);

    void Init();
    void DrawText();
    void Close();

    static constexpr int titleText = 12, keyboardText = 24, controllerText = 25;
};
