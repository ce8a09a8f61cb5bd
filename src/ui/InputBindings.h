#pragma once

#include <span>

// What a key or a pad's button does in play. The same actions drive the board (cursor, tap, long press,
// commands) and the windows (focus, press, back); which applies depends on what is in front.
enum class PlayAction {
    None,
    Up,
    Down,
    Left,
    Right,
    Tap,     // Enter / Space / A: a tap on the cursor's cell, or the focused button; held, a long press
    Inspect, // I / X: a long press on the cursor's cell at once, for as long as it is held
    Rest,
    Defend,
    Spell,
    Summon,
    NextFocus, // Tab / right shoulder
    PrevFocus, // Shift+Tab / left shoulder
    Back,      // Escape / B: disarm, fold, or close the top window
    Menu,      // Start: the board's menu group
};

// The table of keys (keyboard and game controller) and their actions; the settings window's key legend
// is drawn from it.
class InputBindings {
  public:
    struct Binding {
        int key;
        PlayAction action;
    };
    static PlayAction Of(int key);
    static std::span<const Binding> All();
};
