/*
 * Keeps three display choices in the prefs as 0 or 1, an unset key reading as off; only the motion
 * choice is also passed on to the engine's particle bursts.
 */
#include "ui/ReducedMotion.h"

#include "core/PPKey.h"
#include "engine/Prefs.h"
#include "engine/world/ParticleBurst.h"

bool ReducedMotion::On() {
    return engine::Prefs::GetInt(PPKey::reducedMotion, 0) != 0;
}

void ReducedMotion::Set(bool on) {
    engine::Prefs::SetInt(PPKey::reducedMotion, on ? 1 : 0);
    // Must follow the store, since Apply reads the choice back from the prefs.
    Apply();
}

void ReducedMotion::Apply() { engine::ParticleBurst::SetCalm(On()); }

bool ReducedMotion::HighContrast() { return engine::Prefs::GetInt(PPKey::highContrast, 0) != 0; }

void ReducedMotion::SetHighContrast(bool on) { engine::Prefs::SetInt(PPKey::highContrast, on ? 1 : 0); }

bool ReducedMotion::LargeText() { return engine::Prefs::GetInt(PPKey::largeText, 0) != 0; }

void ReducedMotion::SetLargeText(bool on) { engine::Prefs::SetInt(PPKey::largeText, on ? 1 : 0); }
