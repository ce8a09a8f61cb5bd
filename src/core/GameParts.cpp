/*
 * Finds the running game's parts by asking GameManager::instance() on each call and caching no
 * pointer, so a destroyed or replaced manager is noticed at the next call; only the window stack
 * comes from UIManager instead.
 */
#include "core/GameParts.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "map/MapManager.h"
#include "ui/EffectManager.h"
#include "ui/UIManager.h"

MapManager* Map() {
    GameManager* gm = GameManager::instance();
    return gm ? gm->map : nullptr;
}

Floor* CurrentFloor() { return Map(); }

RunRecorder* Recorder() {
    MapManager* map = Map();
    return map ? &map->recorder : nullptr;
}

FloorScreen* Screen() {
    GameManager* gm = GameManager::instance();
    if (!gm) return nullptr;
    // The headless screen wins even when uIManager is set too.
    return gm->headlessScreen ? gm->headlessScreen.get() : gm->uIManager;
}

WindowStack* Windows() { return UIManager::Current(); }

ActorEffects* Effects() {
    GameManager* gm = GameManager::instance();
    if (!gm) return nullptr;
    return gm->headlessEffects ? gm->headlessEffects.get() : gm->effect;
}

SoundManager* Sounds() {
    GameManager* gm = GameManager::instance();
    return gm ? gm->soundManager : nullptr;
}

const ConfigManager& Config() {
    // Static because the function returns a reference, which must outlive the call when no manager
    // exists.
    static const ConfigManager none;
    const GameManager* gm = GameManager::instance();
    return gm ? gm->configManager : none;
}

MapData* Run() {
    MapManager* map = Map();
    return map ? &map->mapData : nullptr;
}

void PlaySound(const std::string& address) {
    if (SoundManager* sounds = Sounds()) sounds->PlayEffect(address, 1);
}
