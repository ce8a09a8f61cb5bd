/*
 * Maps soul ids to icons and does the icon work for the soul windows. Add registers an icon and
 * wires its press to the caller's select; Mark, SetAmount and Drop find it again by id and skip an
 * unknown one. Clear ends a showing by emptying the map and returning the icons to the shared
 * pool.
 */
#include "buildings/SoulIconList.h"

#include "actors/Hero.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"

using engine::GameObject;

GameObject* SoulIconList::Add(int id, GameObject* parent, int currId, bool showAmount,
                              std::function<void(int)> select) {
    UIManager* ui = UIManager::Current();
    GameObject* icon = ui ? ui->CreateSoulObj(id, parent, currId, showAmount) : nullptr;
    if (!icon) return nullptr;
    // A second icon for the same id would take over this entry while the first stayed under the
    // parent, so each id should be added once.
    icons[id] = icon;
    if (auto* button = icon->GetComponent<engine::Button>())
        button->onClick.AddListener([select, id] { select(id); });
    return icon;
}

void SoulIconList::Mark(int from, int to) const {
    // Off first, then on, so an icon that is both from and to ends up marked.
    for (const auto& [id, show] : {std::pair{from, false}, std::pair{to, true}}) {
        const auto it = icons.find(id);
        if (it == icons.end()) continue;
        if (GameObject* rect = it->second->Find("rect")) rect->SetActive(show);
    }
}

void SoulIconList::SetAmount(int id, int amount) const {
    const auto it = icons.find(id);
    if (it == icons.end()) return;
    if (GameObject* label = it->second->Find("Amount"))
        if (auto* text = label->GetComponent<engine::Text>()) text->text = std::to_string(amount);
}

void SoulIconList::Drop(int id) {
    const auto it = icons.find(id);
    if (it == icons.end()) return;
    if (UIManager* ui = UIManager::Current()) ui->soulPool.Put(it->second);
    icons.erase(it);
}

void SoulIconList::Clear(GameObject* parent) {
    // The map is emptied even without a UIManager; the icons to return are found through the
    // parent instead.
    icons.clear();
    UIManager* ui = UIManager::Current();
    if (!ui || !parent) return;
    // Copied: putting an icon back moves it out of the parent's children.
    const std::vector<GameObject*> children = parent->children();
    for (GameObject* child : children)
        ui->soulPool.Put(child);
}

const std::string& SoulIconList::Entry(const std::vector<std::string>& list, size_t i) {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string empty;
    return i < list.size() ? list[i] : empty;
}

Hero* SoulIconList::FindHero() {
    GameObject* obj = engine::Scene::Current().FindWithTag("hero");
    return obj ? obj->GetComponent<Hero>() : nullptr;
}

void SoulIconList::Set(engine::Text* field, const std::string& text) {
    if (field) field->text = text;
}
