#pragma once

#include "engine/ui/PointerHandler.h"

#include <functional>
#include <string>

namespace engine {

class InputField;

// Keys the game reacts to (letters and digits are their lower-case ASCII codes).
namespace Key {
constexpr int Backspace = 8, Tab = 9, Enter = 13, Escape = 27, Space = 32;
constexpr int Left = 0x101, Right = 0x102, Up = 0x103, Down = 0x104, Delete = 0x105;
constexpr int BackTab = 0x106;  // Shift+Tab
// A game controller's buttons arrive as keys of their own (the window maps the controller's layout here).
constexpr int PadA = 0x200, PadB = 0x201, PadX = 0x202, PadY = 0x203, PadBack = 0x204, PadStart = 0x205,
              PadLeftShoulder = 0x206, PadRightShoulder = 0x207, PadUp = 0x208, PadDown = 0x209,
              PadLeft = 0x20a, PadRight = 0x20b;
constexpr bool IsPad(int key) { return key >= PadA && key <= PadRight; }
// Holding a key that moves something repeats it; a key that presses or holds (Enter, I, a pad's A) does not.
bool Repeats(int key);
} // namespace Key

// What the player used last: on-screen hints and the board's cursor follow it.
enum class InputDevice { Pointer, Keys, Pad };

// The one pointer (the mouse or the first finger) and the keyboard. The window feeds events here at
// the start of a frame; tests inject them the same way. The pointer goes to the interface first:
// canvases from the top sorting order down, each from its last drawn widget back; only a widget
// that catches the pointer stops the search.
class Input {
public:
    // Pointer events in screen pixels.
    static void PointerDown(float x, float y);
    static void PointerMove(float x, float y);
    static void PointerUp(float x, float y);
    // The same in canvas units (tests place presses on widgets this way).
    static void PointerDownCanvas(Vec2 p);
    static void PointerMoveCanvas(Vec2 p);
    static void PointerUpCanvas(Vec2 p);
    // Press and release at one canvas point.
    static void ClickCanvas(Vec2 p);
    // The mouse wheel turned by `notches` (positive: away from the player) where the pointer is: the nearest
    // widget there that scrolls takes it.
    static void Wheel(float notches);

    // A key press: the focused text input takes it first, then the key handlers in order until one
    // returns true.
    static void KeyDown(int key);
    // Typed text (UTF-8) for the focused text input.
    static void TextInput(const std::string& utf8);
    static int AddKeyHandler(std::function<bool(int)> handler);
    static void RemoveKeyHandler(int id);
    // A key let go: every key-up handler hears it (a hold that started on one may end on another).
    static void KeyUp(int key);
    static int AddKeyUpHandler(std::function<void(int)> handler);

    static InputDevice lastDevice();
    // Game controllers come and go; with the last one gone, hints meant for a pad fall back to the keys.
    static void SetPadCount(int count);
    static int padCount();

    // The text input that has the keyboard, and what the window does to show an on-screen keyboard.
    static InputField* focused();
    static void SetFocus(InputField* field);
    static void SetTextInputHooks(std::function<void()> start, std::function<void()> stop);

    static bool pointerHeld();
    static Vec2 pointerCanvas();
    // The widget that catches the pointer at this canvas point, or nullptr.
    static GameObject* Raycast(Vec2 canvas);

    // Forgets the pointer state, focus and key handlers (a new scene or test).
    static void Reset();

    static constexpr float dragThreshold = 12;  // canvas units before a move becomes a drag
};

} // namespace engine
