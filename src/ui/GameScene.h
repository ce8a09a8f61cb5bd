#pragma once

#include <string>

namespace engine {
class Camera;
class GameObject;
class Image;
} // namespace engine
class EffectManager;
class GameManager;
class TutorialManager;
class UIManager;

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
        UIManager* uIManager = nullptr;
        EffectManager* effect = nullptr;
        GameManager* game = nullptr;                   // set by BuildGame
    };

    // Builds the screen's objects in the current scene: camera, canvases, layers, the UI manager and
    // the effect manager with their templates.
    static Parts Build();
    // The whole game: the screen, the game manager with its managers, the shipped documents read and
    // the managers started in their order. `error` tells why it failed. `online` adds the cloud client
    // and the rewarded-video platform (the real game; tests and tools stay off the network).
    static Parts BuildGame(std::string& error, bool online = false);
    // Where nothing is drawn (the bot, a replay, the service's verifier): the rules' words, counters, banners
    // and effects are not made; the windows they open still are, to be read and answered.
    static void ShowNothing(const Parts& parts);
    // The first-run hints over the game (the game's window and its screenshots; not the bot or the tests that
    // drive the board themselves).
    static TutorialManager* AddTutorials(GameManager* game);
    // Cells of the board and the room the camera keeps free for the interface around it.
    static constexpr float boardWidth = 18, boardHeight = 8;
    static constexpr float marginSide = 0.25f, marginBottom = 2.3f, marginTop = 0.45f;
};
