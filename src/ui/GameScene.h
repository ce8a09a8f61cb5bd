#pragma once

namespace engine {
class Camera;
class GameObject;
class Image;
} // namespace engine

// The scene content of the game screen: the camera over the board, the board's touch surface on the
// lowest canvas, and the interface canvas with its three layers (information, windows with their
// touch blocker, reminders) that the UI manager stands on.
class GameScene {
public:
    struct Parts {
        engine::Camera* camera = nullptr;
        engine::GameObject* world = nullptr;           // root of the board's objects
        engine::GameObject* boardSurface = nullptr;    // the board's touch surface
        engine::GameObject* ui = nullptr;              // the interface root (full canvas)
        engine::GameObject* gameInfoParent = nullptr;
        engine::GameObject* popUpwindowParent = nullptr;
        engine::GameObject* remindParent = nullptr;
        engine::Image* touchBlocker = nullptr;         // the window layer's full-screen image
    };

    // Builds the screen's objects in the current scene.
    static Parts Build();
    // Cells of the board and the room the camera keeps free for the interface around it.
    static constexpr float boardWidth = 18, boardHeight = 8;
    static constexpr float marginSide = 0.25f, marginBottom = 2.3f, marginTop = 0.45f;
};
