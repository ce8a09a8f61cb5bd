/*
 * Shows one icon per soul of the game data, with the name and description of the selected one
 * beside them. Init builds title, icons and texts in turn; a click then moves the selection. The
 * selection and the objDic keys are places in soulInfos, not soul ids. Close returns the icons and
 * the window to the UIManager's pools.
 */
#include "progression/Pokedex.h"

#include "buildings/SoulBag.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"

void Pokedex::Init() {
    DrawText();
    DisplayItemList();
    UpdateItemInfo();
}

void Pokedex::DrawText() {
    GameManager* gm = GameManager::instance();
    if (!gm || !title) return;
    const auto& list = gm->languages.GetLanguageText().pokedex;
    title->text = list.empty() ? std::string() : list[0];
}

void Pokedex::DisplayItemList() {
    GameManager* gm = GameManager::instance();
    UIManager* ui = UIManager::Current();
    if (!gm || !ui) return;
    const auto& souls = gm->configManager.soulInfos;
    for (size_t i = 0; i < souls.size(); ++i) {
        const int idx = static_cast<int>(i);
        engine::GameObject* icon =
            ui->CreateSoulObj(souls[i].id, scrContent, currIdx == idx ? souls[i].id : -1, false);
        if (!icon) continue;
        objDic[idx] = icon;
        if (auto* button = icon->GetComponent<engine::Button>())
            button->onClick.AddListener([this, idx] { SelectItem(idx); });
    }
}

void Pokedex::SelectItem(int id) {
    if (id == currIdx) return;
    // currIdx still holds the old place here, so it may change only after the loop: going from 2
    // to 5 hides the frame of 2, then shows that of 5.
    for (const auto& [idx, show] : {std::pair{currIdx, false}, std::pair{id, true}}) {
        const auto it = objDic.find(idx);
        if (it == objDic.end()) continue;
        if (engine::GameObject* rect = it->second->Find("rect")) rect->SetActive(show);
    }
    currIdx = id;
    UpdateItemInfo();
}

void Pokedex::UpdateItemInfo() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    const auto& souls = gm->configManager.soulInfos;
    // Covers an empty list too: with no souls, place 0 is out of range and both texts are cleared.
    const bool none = currIdx < 0 || static_cast<size_t>(currIdx) >= souls.size();
    const int id = none ? -1 : souls[static_cast<size_t>(currIdx)].id;
    if (itemName) itemName->text = none ? std::string() : gm->languages.GetSoulName(id);
    if (itemDes) itemDes->text = none ? std::string() : SoulBag::GetSoulDes({id, 1});
}

void Pokedex::Close() {
    objDic.clear();
    UIManager* ui = UIManager::Current();
    if (!ui) return;
    if (scrContent) {
        // A copy of the list, so the loop is unaffected if Put moves an icon out of the content.
        const auto icons = scrContent->children();
        for (engine::GameObject* icon : icons)
            ui->soulPool.Put(icon);
    }
    ui->pokedexPool.Put(gameObject);
    ui->UpdatePopUpwindowChildren();
}
