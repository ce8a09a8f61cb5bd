/*
 * Copies the stored settings into the window's controls and sends each change made there to the
 * system that owns it. Init and DrawText fill the window, and the other methods each answer one
 * control. Language entries travel between langElementPool and the scroll view: DisplayLanguages
 * takes them out, ClearLanguages puts them back. Setup has to run before the others, since it
 * makes the pool and loads the word filter. Most controls are checked for null, so a window built
 * with fewer of them still works.
 */
#include "ui/GameSetting.h"
#include "ui/Accessibility.h"

#include "actors/Actor.h"
#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/PPKey.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "online/RewardCode.h"
#include "ui/InfoPageLink.h"
#include "ui/InterfaceSize.h"
#include "ui/IllegalWordDetection.h"
#include "ui/TutorialManager.h"
#include "ui/WindowStack.h"
#include "ui/UiKit.h"

// badWord has to be filled in before this call, because the filter gets its list here. A second
// call would start with an empty pool and forget the entries waiting in the first.
void GameSetting::Setup() {
    langElementPool = GameObjPool();
    IllegalWordDetection::Init(badWord);
}

// Works on a reused window too: values are read afresh, the code field is emptied and the language
// list is closed.
void GameSetting::Init() {
    // The range has to stand before the values are set, and the percentages below are read after
    // both, because normalizedValue depends on the range as well as the value.
    for (engine::Slider* s : {musicSlider, musicEffectSlider}) {
        if (!s) continue;
        s->minValue = SoundManager::minVolume;
        s->maxValue = SoundManager::maxVolume;
    }
    // The volumes the sound manager plays at (a stored value outside the range shows at its nearest end).
    if (musicSlider) musicSlider->SetValue(SoundManager::StoredMusicVolume(), false);
    if (musicEffectSlider) musicEffectSlider->SetValue(SoundManager::StoredSoundEffectVolume(), false);
    if (musicValue && musicSlider)
        musicValue->text = GameManager::ConvertToPercentage(musicSlider->normalizedValue());
    if (musicEffectValue && musicEffectSlider)
        musicEffectValue->text = GameManager::ConvertToPercentage(musicEffectSlider->normalizedValue());
    if (inputField) inputField->SetText(engine::Prefs::GetString(PPKey::userName, ""));
    if (inputCode) inputCode->SetText("");
    DrawText();
    // Entries go back to the pool before the list is hidden, so the next opening does not add a
    // second set beside them.
    ClearLanguages();
    if (langScrView) langScrView->SetActive(false);
    // Any stored number but 0 turns the switch on; a missing one counts as off.
    if (fastModeToggle) fastModeToggle->SetIsOn(engine::Prefs::GetInt(PPKey::fastMode, 0) != 0, false);
    if (reducedMotionToggle) reducedMotionToggle->SetIsOn(Accessibility::ReducedMotion(), false);
    if (highContrastToggle) highContrastToggle->SetIsOn(Accessibility::HighContrast(), false);
    if (largeTextToggle) largeTextToggle->SetIsOn(Accessibility::LargeText(), false);
    if (hintsToggle) hintsToggle->SetIsOn(TutorialManager::HintsOn(), false);
}

// Captions are picked by their position in the language's gameSetting list, so each language must
// keep the same order there. Without a game manager the captions stay as they are.
void GameSetting::DrawText() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    const auto& list = gm->languages.GetLanguageText().gameSetting;
    UiKit::SetText(title, list, 0);
    UiKit::SetText(music, list, 1);
    UiKit::SetText(musicEffect, list, 2);
    UiKit::SetText(language, list, 3);
    UiKit::SetText(nickname, list, 4);
    UiKit::SetText(saveButton, list, 5);
    UiKit::SetText(rewardCode, list, 6);
    UiKit::SetText(fastModeTt, list, 7);
    UiKit::SetText(redeemTt, list, 8);
    UiKit::SetText(getCodeTt, list, 9);
    UiKit::SetText(keysTt, list, 11);
    UiKit::SetText(reducedMotionTt, list, 23);
    UiKit::SetText(highContrastTt, list, highContrastText);
    UiKit::SetText(largeTextTt, list, highContrastText + 1);
    UiKit::SetText(hintsTt, list, 26);
    UiKit::SetText(interfaceSizeTt, list, interfaceSizeText);
    if (interfaceSizeValue) interfaceSizeValue->text = InterfaceSize::Percent(InterfaceSize::Current());
    if (currLanguage) currLanguage->text = gm->languages.GetLanguageText().name;
}

void GameSetting::DisplayLanguages() {
    if (!langScrView) return;
    // Read once before anything changes, since it decides both whether to fill or empty the list
    // and the state set at the end.
    const bool showing = langScrView->activeSelf();
    GameManager* gm = GameManager::instance();
    if (showing) {
        ClearLanguages();
    } else if (gm && langScrViewContent) {
        for (const Language& record : gm->languages.datas) {
            engine::GameObject* parent = langScrViewContent->gameObject;
            // A pooled entry is used first and the factory only when the pool is empty; with
            // neither, the language is left out.
            engine::GameObject* entry = langElementPool.Size() > 0 ? langElementPool.Get(parent)
                                        : langElementPfb           ? langElementPfb(parent)
                                                                   : nullptr;
            if (!entry) continue;
            if (auto* text = entry->GetComponentInChildren<engine::Text>(true)) text->text = record.name;
            if (auto* button = entry->GetComponent<engine::Button>()) {
                // A reused entry still carries the listener of the language it last showed, and
                // would select that one as well.
                button->onClick.RemoveAllListeners();
                // The id is copied because the listener runs long after the loop's record
                // reference has ended.
                const int id = record.id;
                button->onClick.AddListener([this, id] { SetLanguage(id); });
            }
        }
    }
    langScrView->SetActive(!showing);
}

// Choosing the current language changes nothing but still closes the list. The id is set before
// DrawText, which reads its texts from the language then current.
void GameSetting::SetLanguage(int id) {
    GameManager* gm = GameManager::instance();
    if (gm && id != gm->languages.languageId) {
        gm->languages.SetLanguageId(id);
        DrawText();
    }
    ClearLanguages();
    if (langScrView) langScrView->SetActive(false);
}

void GameSetting::ClearLanguages() {
    if (!langScrViewContent) return;
    // This is a copy of the child list, so the loop stays valid if putting an entry away changes
    // the parent's children.
    const auto entries = langScrViewContent->gameObject->children();
    for (engine::GameObject* entry : entries)
        langElementPool.Put(entry);
}

namespace {
// For "  Ann Lee " the first kept character is at 2 and the last at 8, giving a length of 8 - 2 +
// 1 = 7; the inner space stays.
std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}
} // namespace

void GameSetting::SetNickname() {
    WindowStack* ui = Windows();
    // Spaces around a name are not kept; a name of spaces alone is no name.
    const std::string name = Trimmed(inputField ? inputField->text() : std::string());
    // The name stored earlier stays untouched when the new one is empty.
    if (name.empty()) {
        if (ui) ui->CreateRemindBoard(10);
        return;
    }
    engine::Prefs::SetString(PPKey::userName, name);
    if (ui) ui->CreateRemindBoard(nicknameSaved);
}

void GameSetting::updateTextLate() {
    // Setting the masked text raises the change again; that second pass has nothing left to mask.
    if (!inputField || _filtering) return;
    // The flag must go up before SetText and down after it, because the nested change arrives
    // while SetText is still running.
    _filtering = true;
    std::string text = inputField->text();
    inputField->SetText(IllegalWordDetection::Filter(text, "*"));
    _filtering = false;
}

// The label shows the slider's position within its range as a percentage, while the sound gets the
// raw value in decibels.
void GameSetting::SetVolume(engine::Slider* slider, engine::Text* value, bool musicVolume) {
    if (!slider) return;
    if (value) value->text = GameManager::ConvertToPercentage(slider->normalizedValue());
    // The sound manager sets the mixer's parameter and stores the value; without one it is only stored.
    const float decibels = slider->value();
    GameManager* gm = GameManager::instance();
    SoundManager* sound = gm ? gm->soundManager : nullptr;
    if (sound && musicVolume)
        sound->SetMusicVolume(decibels);
    else if (sound)
        sound->SetSoundEffectVolume(decibels);
    else
        engine::Prefs::SetFloat(musicVolume ? PPKey::musicVolume : PPKey::SDEVolume, decibels);
}

void GameSetting::SetMusicVolume() {
    SetVolume(musicSlider, musicValue, true);
}

void GameSetting::SetMusicEffectVolume() {
    SetVolume(musicEffectSlider, musicEffectValue, false);
}

void GameSetting::SetFastMode(bool res) { Actor::SetFastMode(res); }

void GameSetting::SetWaitMask(bool shown) {
    WindowStack* ui = Windows();
    if (ui && ui->waitMask) {
        ui->waitMask->SetActive(shown);
        if (shown) ui->waitMask->SetAsLastSibling();
    }
}

// The remainder wraps the last size to the first: with 3 choices, 2 becomes (2 + 1) % 3 = 0.
// DrawText then shows the new percentage.
void GameSetting::NextInterfaceSize() {
    InterfaceSize::Set(static_cast<InterfaceSize::Choice>((InterfaceSize::Current() + 1) % InterfaceSize::choices));
    DrawText();
}

void GameSetting::RedeemRewards() {
    const std::string code = inputCode ? inputCode->text() : std::string();
    if (code.empty()) {
        if (WindowStack* ui = Windows()) ui->CreateRemindBoard(9);
        return;
    }
    // The mask goes up before the request, so an answer that comes at once still leaves it hidden.
    // The callback captures nothing of this window, which may be closed by then.
    SetWaitMask(true);
    RewardCode::Redeem(code, [] { SetWaitMask(false); });
}

void GameSetting::GetRewardCode() {
    InfoPageLink::Open("rewardCodePageUrl");
}

// An edit in progress is ended while the window is still in use. The window goes to its pool
// before the stack updates its children, so that update comes after it has left.
void GameSetting::Close() {
    ClearLanguages();
    if (inputField && inputField->isFocused()) inputField->EndEdit();
    WindowStack* ui = Windows();
    if (!ui) return;
    ui->gameSettingPool.Put(gameObject);
    ui->UpdatePopUpwindowChildren();
}
