/*
 * Reads the reading and motion aids from Prefs on each call, stored as 0 or 1 and off when unset.
 * Only reduced motion is also pushed into the engine, through Apply.
 */
#include "ui/Accessibility.h"

#include "core/PPKey.h"
#include "engine/Prefs.h"
#include "engine/world/ParticleBurst.h"

bool Accessibility::ReducedMotion() {
    return engine::Prefs::GetInt(PPKey::reducedMotion, 0) != 0;
}

void Accessibility::SetReducedMotion(bool on) {
    engine::Prefs::SetInt(PPKey::reducedMotion, on ? 1 : 0);
    // Comes after the write, because Apply reads the stored value back.
    Apply();
}

void Accessibility::Apply() {
    engine::ParticleBurst::SetCalm(ReducedMotion());
}

bool Accessibility::HighContrast() {
    return engine::Prefs::GetInt(PPKey::highContrast, 0) != 0;
}

void Accessibility::SetHighContrast(bool on) {
    engine::Prefs::SetInt(PPKey::highContrast, on ? 1 : 0);
}

bool Accessibility::LargeText() {
    return engine::Prefs::GetInt(PPKey::largeText, 0) != 0;
}

void Accessibility::SetLargeText(bool on) {
    engine::Prefs::SetInt(PPKey::largeText, on ? 1 : 0);
}

int Accessibility::TextSize(int size) {
    // The cast drops the fraction: 15 becomes 20.25 and then 20.
    return LargeText() ? static_cast<int>(static_cast<float>(size) * largeTextScale) : size;
}
