#pragma once

#include "core/ConfigManager.h"
#include "core/LanguageManager.h"
#include "core/Parsed.h"
#include "engine/Component.h"

#include <memory>
#include <string>

class ActorEffects;
class FloorScreen;
class MapManager;
class UIManager;
class EffectManager;
class SoundManager;
class RewardVideoAdExample;
class CloudFunctionCaller;
class AdPlatform;

// Owns the game's long-lived parts and the loaded configuration; everything reaches it through instance().
class GameManager : public engine::Component {
public:
    // The singleton: the first live GameManager of the scene, found on first use and again after it is
    // destroyed (nullptr while none exists).
    static GameManager* instance();
    static std::string version;

    MapManager* map = nullptr;
    UIManager* uIManager = nullptr;
    EffectManager* effect = nullptr;
    // Where nothing is drawn, what the rules show through in place of the two above (GameScene::ShowNothing).
    std::unique_ptr<FloorScreen> headlessScreen;
    std::unique_ptr<ActorEffects> headlessEffects;
    std::string gameConfigJson;    // the game-data document's text
    std::string gameLanguageJson;  // the localised-text document's text
    LanguageManager languages;
    ConfigManager configManager;
    SoundManager* soundManager = nullptr;
    RewardVideoAdExample* rewardVideoAd = nullptr;
    CloudFunctionCaller* cloudFunction = nullptr;
    // The rewarded-video platform that PlatformInit starts (none: no videos, as in tests and tools).
    AdPlatform* adPlatform = nullptr;

    GameManager();
    ~GameManager() override;
    // Tells the player, once each, that stored progress was rescued, set aside or cannot be saved right now.
    void Update() override;
    // Busy only while a notice waits to be told.
    bool Animating() const override;
    // The scene's start: version, documents, then the map, window and effect managers and the ad
    // platform, in that order. A document that cannot be read stops it with the reason.
    Status Start();
    // (Re)loads both documents from their texts; on failure nothing is replaced.
    Status GameInit();
    // Fills the two document texts from the shipped content folder (ContentPath).
    Status ReadShippedDocuments();
    // The player's identifier, made and stored on first use (needs no scene: the run's start makes it too).
    static std::string GetGamerID();
    // Configures and starts the advertising platform from the deployment settings; its answer makes the
    // rewarded-video wrapper.
    void PlatformInit();
    // The platform's start answer, whatever it says: a reminder, then the wrapper as rewardVideoAd.
    void SdkInitCallback(bool success, const std::string& message);

    // A new version-4 GUID in lower-case 8-4-4-4-12 form, from the system's random device.
    static std::string NewGuid();

    // Affix values as the player reads them (AffixDescription.cpp).
    // value x (lv + 1): a talent's value at a hero level.
    static float ConvertVariableToValue(float value, int lv);
    // The affix's description line in the current language: its template with every "?" replaced by the value.
    std::string GetAffixDes(int id, float value);
    // The value part of that line: a percentage or the plain number.
    std::string GetAffixValueDes(int id, float value);
    // A float in its short decimal form: 3, 1.5, 0.25.
    static std::string ConvertToShortDecimal(float value);
    // The value as a whole percentage, halves to even: 0.125 gives "12%".
    static std::string ConvertToPercentage(float value);

private:
    static GameManager* _instance;
};
