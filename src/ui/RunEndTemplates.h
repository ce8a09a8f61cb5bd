#pragma once

namespace engine {
class GameObject;
}
class UIManager;

// The templates of the two windows that end a run: the game-over window and the ending with its scores.
class RunEndTemplates {
public:
    static void Bind(UIManager& ui);

    static engine::GameObject* GameOver(engine::GameObject* parent);
    static engine::GameObject* Ending(engine::GameObject* parent);
};
