#pragma once

// The player's aids in the settings, stored, and what they change in the engine:
// - less motion: effects that move (an attacker's lunge, a damage number's leap, particle bursts) move less
//   but keep their durations, so the turns take the same time either way;
// - high contrast: solid plates under the words and numbers over the board (ReadableText);
// - large text: those words and numbers larger (the windows grow with the interface size).
class Accessibility {
  public:
    static bool ReducedMotion();
    static void SetReducedMotion(bool on);
    // Applies the stored choices that the engine holds (at start).
    static void Apply();

    static bool HighContrast();
    static void SetHighContrast(bool on);
    static bool LargeText();
    static void SetLargeText(bool on);
    static constexpr float largeTextScale = 1.35f;
    // A text's size in canvas units: `size` as made, larger with Large text.
    static int TextSize(int size);
};
