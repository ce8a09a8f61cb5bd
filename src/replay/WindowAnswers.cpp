/*
 * Translates between building windows and recorded commands in both directions. Note turns a press
 * into a command and hands it to the map's recorder; Give takes a recorded command and presses the
 * matching button. Both rely on KindOf to tell which window they face. The helpers behind Give
 * that act on a window also call Note themselves, so an answer given by a replay enters the
 * current record just as a player's press does.
 */
#include "replay/WindowAnswers.h"

#include "actors/Hero.h"
#include "buildings/Building.h"
#include "buildings/BanSoul.h"
#include "buildings/BuySoul.h"
#include "buildings/ChestDetail.h"
#include "buildings/CopyPillar.h"
#include "buildings/ExchangeSoul.h"
#include "buildings/SellSoul.h"
#include "buildings/Tombstone.h"
#include "core/GameParts.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "map/MapManager.h"
#include "ui/UIManager.h"
#include "ui/Warning.h"

using Window = RecordedCommand::Window;
using Action = RecordedCommand::Action;

namespace {

// The soul or blessing the window has chosen now; -1 for a question.
int32_t ChoiceOf(const engine::GameObject* window) {
    if (const auto* offer = window->GetComponent<ChestDetail>()) return offer->currItemId;
    if (const auto* bag = window->GetComponent<SoulBag>()) return bag->currSoulId;
    if (const auto* tomb = window->GetComponent<Tombstone>()) return tomb->currBuffId;
    return -1;
}

bool Offers(const SoulIconList& souls, int32_t id) { return souls.icons.count(id) > 0; }

// A soul list's answer: the recorded soul chosen first, then the press.
// The recorded soul chosen first, then the press (noted as the player's press is).
template <class W> bool GiveSouls(W* w, const RecordedCommand& answer) {
    // Closing needs no choice, so it is handled before the recorded soul is looked up.
    if (answer.action == Action::close) {
        WindowAnswers::Note(w->gameObject, answer.action);
        w->Close();
        return true;
    }
    // Refused before anything is touched: a false return means the window's selection is unchanged
    // and nothing was noted.
    if (answer.action != Action::determine || !Offers(w->souls, answer.choice)) return false;
    // The order matters. Note reads the choice from the window, not from the answer, so the soul
    // must be selected first; and it comes before Determine, while the window and the hero's
    // building are still as they were at the press.
    w->SelectSoul(answer.choice);
    WindowAnswers::Note(w->gameObject, answer.action);
    w->Determine();
    return true;
}

bool GiveQuestion(Warning* w, Action action) {
    // A question does not accept Action::close. Of the other actions, determine and cancel have
    // their own buttons, and whatever remains ends in the Warning's Close.
    if (action == Action::close) return false;
    WindowAnswers::Note(w->gameObject, action);
    if (action == Action::determine) w->Determine();
    else if (action == Action::cancel) w->Cancel();
    else w->Close();
    return true;
}

bool GiveBlessing(Tombstone* w, const RecordedCommand& answer) {
    if (answer.action == Action::close) {
        WindowAnswers::Note(w->gameObject, answer.action);
        w->Close();
        return true;
    }
    // The same steps as in GiveSouls, with the blessing looked up by its id in buffs.
    if (answer.action != Action::determine || !w->buffs.count(answer.choice)) return false;
    w->SelectBuff(answer.choice);
    WindowAnswers::Note(w->gameObject, answer.action);
    w->Determine();
    return true;
}

// The ore's video watched to its end, while the hero uses the ore and no window is open.
bool GiveVideo() {
    // Works from the hero's building because there is no window to look at. Note is not called
    // here and could not record this answer, since KindOf never returns Window::video.
    const engine::GameObject* heroObj = engine::Scene::Current().FindWithTag("hero");
    const Hero* hero = heroObj ? heroObj->GetComponent<Hero>() : nullptr;
    Building* ore = hero ? hero->usedBuilding : nullptr;
    if (!ore || ore->GetBuildingType() != static_cast<int32_t>(BuildingType::ore) || UIManager::TopWindow()) return false;
    ore->AdWatched();
    return true;
}

} // namespace

std::optional<Window> WindowAnswers::KindOf(const engine::GameObject* window) {
    if (!window) return std::nullopt;
    // Subclasses before the classes they extend.
    if (window->GetComponent<BanSoul>()) return Window::ban;
    if (window->GetComponent<BuySoul>()) return Window::buy;
    if (window->GetComponent<ChestDetail>()) return Window::chest;
    if (window->GetComponent<CopyPillar>()) return Window::copy;
    if (window->GetComponent<SellSoul>()) return Window::sell;
    if (window->GetComponent<ExchangeSoul>()) return Window::exchange;
    if (window->GetComponent<Tombstone>()) return Window::tombstone;
    if (window->GetComponent<Warning>()) return Window::question;
    return std::nullopt;
}

void WindowAnswers::Note(const engine::GameObject* window, Action action) {
    const std::optional<Window> kind = KindOf(window);
    MapManager* map = Map();
    const engine::GameObject* heroObj = engine::Scene::Current().FindWithTag("hero");
    const Hero* hero = heroObj ? heroObj->GetComponent<Hero>() : nullptr;
    // Only a building's window in use answers for the run (a warning before leaving the floor does not).
    if (!kind || !map || !hero || !hero->usedBuilding) return;
    // Only determine carries a choice. Other actions store -1, so a soul that was merely
    // highlighted when the player closed the window does not enter the record.
    map->recorder.Add(RecordedCommand::Answer(*kind, action, action == Action::determine ? ChoiceOf(window) : -1));
}

bool WindowAnswers::Give(engine::GameObject* window, const RecordedCommand& answer) {
    // Must come before the kind check below, which would refuse every video answer.
    if (answer.kind == RecordedCommand::Kind::window && answer.window == Window::video) return GiveVideo();
    // A null window has no kind and so never equals the recorded one. Past this line the component
    // fetched in the switch is the one KindOf has just found, so the helpers get a non-null
    // pointer.
    if (answer.kind != RecordedCommand::Kind::window || KindOf(window) != answer.window) return false;
    switch (answer.window) {
    case Window::question: return GiveQuestion(window->GetComponent<Warning>(), answer.action);
    case Window::chest: return GiveSouls(window->GetComponent<ChestDetail>(), answer);
    case Window::ban: return GiveSouls(window->GetComponent<BanSoul>(), answer);
    case Window::buy: return GiveSouls(window->GetComponent<BuySoul>(), answer);
    case Window::sell: return GiveSouls(window->GetComponent<SellSoul>(), answer);
    case Window::exchange: return GiveSouls(window->GetComponent<ExchangeSoul>(), answer);
    case Window::copy: return GiveSouls(window->GetComponent<CopyPillar>(), answer);
    case Window::tombstone: return GiveBlessing(window->GetComponent<Tombstone>(), answer);
    // Already answered above; the case is here so that the switch names this kind too.
    case Window::video: return false;
    }
    return false;
}
