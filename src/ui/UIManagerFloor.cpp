/*
 * Translates between the floor's rules and the interface: value changes and empty searches become
 * floating labels, and questions about windows are answered from the components those windows
 * carry. A window is matched to a building by IsWindowOf, and a chest's soul ids are read by
 * ChestOffer. Hint ids live in the tutorial manager, so ShownHints reads them there and
 * KeepHintsShown merges a saved list back in. A missing window, stack or tutorial manager gives an
 * empty or false answer.
 */
#include "ui/UIManager.h"

#include "buildings/BanSoul.h"
#include "buildings/BuySoul.h"
#include "buildings/ChestDetail.h"
#include "buildings/CopyPillar.h"
#include "buildings/ExchangeSoul.h"
#include "buildings/SellSoul.h"
#include "buildings/Tombstone.h"
#include "engine/GameObject.h"
#include "ui/DangerBoard.h"
#include "ui/TutorialManager.h"
#include "ui/Warning.h"

#include <algorithm>

void UIManager::CreateChangeLabel(int32_t value, engine::Vec3 pos) {
    // Negative numbers bring their own sign, so 5 reads "+5" in green, while -3 and 0 read "-3"
    // and "0" in white.
    const std::string text = value > 0 ? "+" + std::to_string(value) : std::to_string(value);
    CreateLabel(text, pos, value > 0 ? "#28FF28" : "white", 1);
}

void UIManager::SayNothingFound(engine::Vec3 pos) {
    constexpr size_t nothingFound = 7;  // of the danger texts
    CreateLabel(DangerBoard::Text(nothingFound), pos, "#D8D8E0", 0);
}

const std::vector<engine::GameObject*>& UIManager::OpenWindows() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<engine::GameObject*> none;
    return popUpwindowParent ? popUpwindowParent->children() : none;
}

bool UIManager::IsWindowOf(const engine::GameObject* window, int32_t buildingType) const {
    if (!window) return false;
    switch (static_cast<BuildingType>(buildingType)) {
    case BuildingType::chest:
        // ChestDetail alone is not proof of a chest: windows that also yield BanSoul or BuySoul
        // belong to the well or the store.
        return window->GetComponent<ChestDetail>() && !window->GetComponent<BanSoul>() && !window->GetComponent<BuySoul>();
    case BuildingType::well: return window->GetComponent<BanSoul>() != nullptr;
    case BuildingType::tombstone: return window->GetComponent<Tombstone>() != nullptr;
    case BuildingType::copyPillar: return window->GetComponent<CopyPillar>() != nullptr;
    case BuildingType::fountainOfExchange: return window->GetComponent<ExchangeSoul>() != nullptr;
    case BuildingType::store:
        // A Warning matches store, casino and ore alike, so true does not single out one building.
        return window->GetComponent<Warning>() || window->GetComponent<BuySoul>() || window->GetComponent<SellSoul>();
    case BuildingType::casino:
    case BuildingType::ore: return window->GetComponent<Warning>() != nullptr;
    default: return false;
    }
}

std::vector<int32_t> UIManager::ChestOffer(const engine::GameObject* window) const {
    const ChestDetail* chest = window ? window->GetComponent<ChestDetail>() : nullptr;
    // Unlike IsWindowOf, this accepts any window with a ChestDetail.
    return chest ? std::vector<int32_t>(chest->soulIds.begin(), chest->soulIds.end()) : std::vector<int32_t>{};
}

// Holds one callback: a later call replaces the earlier one.
void UIManager::OnWindowsChanged(std::function<void()> told) { windowsChanged = std::move(told); }

std::vector<int32_t> UIManager::ShownHints() const {
    const TutorialManager* hints = TutorialManager::instance();
    return hints ? hints->tutorialIds : std::vector<int32_t>{};
}

// The saved hints join those already stored, so a hint shown before the snapshot stays shown.
void UIManager::KeepHintsShown(const std::vector<int32_t>& shown) {
    TutorialManager* hints = TutorialManager::instance();
    if (!hints) return;
    bool added = false;
    for (int32_t id : shown)
        if (std::find(hints->tutorialIds.begin(), hints->tutorialIds.end(), id) == hints->tutorialIds.end()) {
            // Later ids are checked against this one too, so stored {1, 2} with saved {2, 3, 3}
            // gives {1, 2, 3}.
            hints->tutorialIds.push_back(id);
            added = true;
        }
    // Runs once after the whole merge, and not when every id was already stored.
    if (added) hints->FinishTutorial();
}
