/*
 * Fills the window with an actor's affix descriptions, looked up in the configuration by the
 * actor's id, and hands the window back to its pool on Close.
 */
#include "ui/ActorAffixInfo.h"

#include "actors/Actor.h"
#include "actors/Summon.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/WindowStack.h"

#include <string>

namespace {
const std::string& Entry(const std::vector<std::string>& list, size_t i) {
    static const std::string empty;
    return i < list.size() ? list[i] : empty;
}
} // namespace

void ActorAffixInfo::Init(Actor* actor) {
    GameManager* gm = GameManager::instance();
    if (!gm || !actor) return;
    const auto& texts = gm->languages.GetLanguageText().actorAffixInfo;
    if (title) title->text = Entry(texts, 0);
    const ConfigManager& config = gm->configManager;
    // A negative id turns into a huge index here, fails the bounds checks below and leaves
    // property null.
    const auto id = static_cast<size_t>(actor->actorId());
    const ActorProperty* property = nullptr;
    int level = 1;
    // Summons have their own table, so the same id means another entry there. Only they bring a
    // level; others keep 1.
    if (actor->gameObject && actor->gameObject->tag == "summon") {
        if (id < config.summonInfos.size()) property = &config.summonInfos[id].property;
        if (const auto* summon = dynamic_cast<const Summon*>(actor)) level = summon->level;
    } else if (id < config.actorInfos.size()) {
        property = &config.actorInfos[id].property;
    }
    std::string lines;
    if (property)
        for (const AffixValue& affix : property->affixs) {
            if (!lines.empty()) lines += "\n";
            // Affix values grow linearly with the level: a value of 5 on a level 3 summon is
            // described as 15.
            lines += gm->GetAffixDes(affix.id, affix.value * static_cast<float>(level));
        }
    // Entry 1 is the text for an actor without affixes or without a configuration entry.
    if (content) content->text = lines.empty() ? Entry(texts, 1) : lines;
}

void ActorAffixInfo::Close() {
    WindowStack* ui = Windows();
    if (!ui) return;
    ui->actorAffixInfoPool.Put(gameObject);
    ui->UpdatePopUpwindowChildren();
}
