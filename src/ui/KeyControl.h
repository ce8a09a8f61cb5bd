#pragma once

#include "engine/Component.h"
#include "ui/InputBindings.h"

namespace engine {
class GameObject;
}
class BoardCursor;
class HeroInfoBoard;
class InputReciver;
class UIManager;

// Play without a pointer: every key and pad button goes through the binding table to an action, which the
// window in front takes (focus, press, back) or, with no window open, the board (the cursor, a tap or a long
// press on its cell, the commands, the focus among the boards' buttons).
class KeyControl : public engine::Component {
  public:
    UIManager* ui = nullptr;
    InputReciver* reciver = nullptr;
    BoardCursor* cursor = nullptr;

    void Awake() override;
    ~KeyControl() override;
    // A new window in front puts the focus on its first control, when the player plays with keys or a pad.
    void Update() override;
    // Follows the windows others open: still by itself.
    bool Animating() const override { return false; }

    bool HandleKey(int key);
    void HandleKeyUp(int key);
    // The window in front, or nullptr when the board is in front.
    engine::GameObject* TopWindow() const;
    // Where the focus moves: the window in front, or the boards' layer over the board.
    engine::GameObject* FocusRoot() const;

  private:
    bool WindowAction(engine::GameObject* window, PlayAction action);
    bool BoardAction(PlayAction action, int key);
    // Leaves the board's focus and moves the cursor; false when there is no board to move on.
    bool MoveCursor(int dx, int dy);
    HeroInfoBoard* Board() const;
    void FocusFirst(engine::GameObject* root);
    int _keyHandler = 0;
    int _keyUpHandler = 0;
    int _heldKey = 0; // the key that holds a press on the cursor's cell
    engine::GameObject* _front = nullptr;
    bool _focusPending = false; // the window in front has not had its first focus yet
};
