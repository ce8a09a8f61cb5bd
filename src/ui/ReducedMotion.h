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

    // The other reading aid of the settings: dark plates under the words and numbers over the board.
    static bool HighContrast();
    static void SetHighContrast(bool on);
};
