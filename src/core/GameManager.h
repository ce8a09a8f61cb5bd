#pragma once

#include "core/ConfigManager.h"
#include "core/LanguageManager.h"
#include "engine/Component.h"

#include <string>

class MapManager;
class UIManager;
class EffectManager;
class SoundManager;
class RewardVideoAdExample;
class CloudFunctionCaller;

// Owns the game's long-lived parts and the loaded configuration; everything reaches it through instance().
class GameManager : public engine::Component {
public:
    // The singleton, found lazily in the scene (nullptr while none exists).
    static GameManager* instance();
    static std::string version;

    MapManager* map = nullptr;
    UIManager* uIManager = nullptr;
    EffectManager* effect = nullptr;
    std::string gameConfigJson;    // the game-data document's text
    std::string gameLanguageJson;  // the localised-text document's text
    LanguageManager languages;
    ConfigManager configManager;
    SoundManager* soundManager = nullptr;
    RewardVideoAdExample* rewardVideoAd = nullptr;
    CloudFunctionCaller* cloudFunction = nullptr;

    ~GameManager() override;
    void Awake() override;
    // The scene's start: version, documents, then the managers in their fixed order.
    void Start();
    // (Re)loads both documents.
    void GameInit();
    std::string GetGamerID();
    void PlatformInit();

private:
    static GameManager* _instance;
};
