#pragma once

#include "engine/Component.h"
#include "engine/GameObjPool.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class InputField;
class RectTransform;
class Slider;
class Text;
class Toggle;
} // namespace engine

// The settings window: language, nickname (through the word filter), music and effect volumes, fast mode,
// hints and reward codes.
class GameSetting : public engine::Component {
  public:
    engine::Text* title = nullptr;
    engine::Text* nickname = nullptr;
    engine::Text* language = nullptr;
    engine::Text* music = nullptr;
    engine::Text* musicEffect = nullptr;
    engine::Text* saveButton = nullptr;
    engine::Text* rewardCode = nullptr;
    engine::Text* fastModeTt = nullptr;
    // Captions of the redeem button and of the link to the reward-code page.
    engine::Text* redeemTt = nullptr;
    engine::Text* getCodeTt = nullptr;
    engine::InputField* inputField = nullptr;
    engine::Text* currLanguage = nullptr;
    engine::GameObject* langScrView = nullptr;
    engine::RectTransform* langScrViewContent = nullptr;
    std::function<engine::GameObject*(engine::GameObject* parent)> langElementPfb;
    GameObjPool langElementPool;
    engine::Slider* musicSlider = nullptr;
    engine::Slider* musicEffectSlider = nullptr;
    engine::Text* musicValue = nullptr;
    engine::Text* musicEffectValue = nullptr;
    engine::InputField* inputCode = nullptr;
    engine::Toggle* fastModeToggle = nullptr;
    // The button to the key legend, and the switch for less motion.
    engine::Text* keysTt = nullptr;
    engine::Text* reducedMotionTt = nullptr;
    engine::Toggle* reducedMotionToggle = nullptr;
    engine::Text* highContrastTt = nullptr;
    engine::Text* largeTextTt = nullptr;
    engine::Toggle* largeTextToggle = nullptr;
    engine::Toggle* highContrastToggle = nullptr;
    engine::Text* hintsTt = nullptr;
    engine::Toggle* hintsToggle = nullptr;
    // "Interface size" and the button that steps through small, normal and large.
    engine::Text* interfaceSizeTt = nullptr;
    engine::Text* interfaceSizeValue = nullptr;
    // The word filter's list, words separated by "|".
    std::string badWord;

    // Once, when the window object is made: the language entries' pool and the word filter's tables.
    void Setup();
    void Init();
    void DrawText();
    void DisplayLanguages();
    void SetLanguage(int id);
    void SetNickname();
    void updateTextLate();
    void SetMusicVolume();
    void SetMusicEffectVolume();
    void SetFastMode(bool res);
    // The next interface size (small, normal, large, small, ...), stored at once.
    void NextInterfaceSize();
    void RedeemRewards();
    void GetRewardCode();
    void Close();

    // The reminder that tells the player the nickname was kept.
    static constexpr int nicknameSaved = 25;
    // The texts of "Interface size" and of its three sizes in the window's list.
    static constexpr int interfaceSizeText = 28;
    static constexpr int highContrastText = 32;

  private:
    // The sliders range over the sound manager's volumes, in decibels.
    void SetVolume(engine::Slider* slider, engine::Text* value, bool musicVolume);
    void ClearLanguages();
    static void SetWaitMask(bool shown);
    bool _filtering = false;
};
