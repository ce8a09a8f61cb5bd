#pragma once

// The player's choice of less motion: the stored setting, and what it calms in the engine. Effects that
// move (an attacker's lunge, a damage number's leap, particle bursts) keep their durations, so the turns
// take the same time either way.
class ReducedMotion {
  public:
    static bool On();
    static void Set(bool on);
    // Applies the stored choice (at start).
    static void Apply();

    // The reading aids of the settings: dark plates under the words and numbers over the board, and those
    // words and numbers larger (the windows grow with the interface size).
    static bool HighContrast();
    static void SetHighContrast(bool on);
    static bool LargeText();
    static void SetLargeText(bool on);
    static constexpr float largeTextScale = 1.35f;
};
