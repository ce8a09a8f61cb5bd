/*
 * Decides when each tutorial hint opens, where its bubble points and which hints count as shown. A
 * timed coroutine calls Check, which fetches the waiting hero, records the progress of its turn,
 * then walks the hint ids upwards, asking Due for the moment and Point for the place. Show takes
 * the same path without Due. Both add the id to the shown list before opening the bubble, while
 * writing that list to the preferences is left to FinishTutorial. The turn state set in Observe is
 * what Due reads, so it has to be updated first.
 */
#include "ui/TutorialManager.h"

#include "actors/Hero.h"
#include "buildings/Building.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/PPKey.h"
#include "core/RecordWriter.h"
#include "core/StoredRecord.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/world/Tilemap.h"
#include "map/MapManager.h"
#include "ui/ActorInfoBoard.h"
#include "ui/HeroInfoBoard.h"
#include "ui/Tutorials.h"
#include "ui/WindowStack.h"
#include "ui/UiKit.h"

#include <algorithm>

TutorialManager* TutorialManager::_instance = nullptr;

namespace {
// Half a cell in x and y: a cell whose world corner is (3, 4, 0) gives the point (3.5, 4.5, 0).
constexpr engine::Vec3 toCentre{0.5f, 0.5f, 0};

engine::Vec3 CellPoint(const MapManager& map, int x, int y) {
    return map.CellToWorld(x, y) + toCentre;
}
engine::Vec3 CellPoint(const engine::GameObject* obj) {
    return obj->Position() + toCentre;
}

// The named element of an active board, or nullptr.
engine::GameObject* Element(const engine::Component* board, const char* path) {
    // Elements of a closed or hidden board count as absent, so no bubble points at something under
    // an inactive board.
    if (!board || !board->gameObject || !board->gameObject->activeInHierarchy()) return nullptr;
    return board->gameObject->Find(path);
}

std::optional<engine::Vec3> HudPoint(const engine::Component* board, const char* path) {
    if (engine::GameObject* element = Element(board, path)) return UiKit::WorldPointOf(element);
    return std::nullopt;
}

bool Marked(const Hero& hero, const MapPos& cell) {
    return std::any_of(hero.attackRangePos().begin(), hero.attackRangePos().end(),
                       [&](const MapPos::Ptr& p) { return p && p->x == cell.x && p->y == cell.y; });
}

// The first object of the tag query on a red cell of the hero's (what a tap acts on now) whose test passes.
std::optional<engine::Vec3> FirstInReach(Hero& hero, const char* tag, bool (*test)(engine::GameObject*)) {
    // Reach is read from the attack range the hero holds at this moment; nothing here recomputes
    // it. An actor's position takes precedence over a building's, and an object with neither is
    // skipped.
    for (engine::GameObject* obj : engine::Scene::Current().FindGameObjectsWithTag(tag)) {
        const Actor* actor = obj->GetComponent<Actor>();
        const Building* building = obj->GetComponent<Building>();
        const MapPos* cell = actor && actor->currPos ? actor->currPos.get()
                             : building              ? &building->currPos
                                                     : nullptr;
        if (cell && Marked(hero, *cell) && test(obj)) return CellPoint(obj);
    }
    return std::nullopt;
}
} // namespace

TutorialManager* TutorialManager::instance() {
    // A failed search is not remembered, so the next call searches again.
    if (!_instance) _instance = engine::Scene::Current().FindObjectOfType<TutorialManager>(true);
    return _instance;
}

TutorialManager::~TutorialManager() {
    // Only the registered manager clears the pointer, so destroying an older one does not
    // unregister its successor.
    if (_instance == this) _instance = nullptr;
}

void TutorialManager::Awake() {
    _instance = this;
    const std::string text = engine::Prefs::GetString(PPKey::tutorialIds, "{}");
    // Assigned in place because tutorialIds is a reference into this member. Text that is empty or
    // cannot be read leaves this fresh record, with no hint shown yet.
    tutorialData = GameTutorialData();
    if (!text.empty()) {
        GameManager* gm = GameManager::instance();
        static const ConfigManager none;
        if (auto read =
                StoredRecord::Read<GameTutorialData>(PPKey::tutorialIds, text, gm ? gm->configManager : none))
            tutorialData = *read;
    }
    if (gameObject->activeInHierarchy()) StartCoroutine(Watch());
}

void TutorialManager::OnEnable() { StartCoroutine(Watch()); }

// A timed wait, so a sleeping frame loop wakes for each look; once every hint has been shown, or hints
// are turned off, there is nothing left to look for, and the loop may sleep until the player acts.
engine::Routine TutorialManager::Watch() {
    while (HintsOn() && !AllShown()) {
        // The wait comes before the look, so the first check happens one interval after the start.
        // The setting is read again on each pass, so turning hints off ends the loop by itself.
        co_await engine::Wait(checkInterval);
        Check();
    }
}

bool TutorialManager::AllShown() const {
    for (int id = 0; id < hintCount; ++id)
        if (!Shown(id)) return false;
    return true;
}

void TutorialManager::FinishTutorial() {
    engine::Prefs::SetString(PPKey::tutorialIds, RecordWriter::ToText(tutorialData));
}

bool TutorialManager::BubbleOnScreen() {
    return engine::Scene::Current().FindObjectOfType<Tutorials>(false) != nullptr;
}

void TutorialManager::Dismiss() {
    if (auto* bubble = engine::Scene::Current().FindObjectOfType<Tutorials>(false)) bubble->Close();
}

// The preference holds the negative, so a player who never touched the setting reads 0 and gets
// hints.
bool TutorialManager::HintsOn() { return engine::Prefs::GetInt(PPKey::hintsOff, 0) == 0; }

void TutorialManager::SetHintsOn(bool on) {
    engine::Prefs::SetInt(PPKey::hintsOff, on ? 0 : 1);
    if (on) {
        // Watching again, from the next look on.
        if (TutorialManager* manager = instance(); manager && manager->gameObject->activeInHierarchy()) {
            // Stops a watcher that is still running before starting another, so that repeated
            // switching on does not stack them.
            manager->StopAllCoroutines();
            manager->StartCoroutine(manager->Watch());
        }
        return;
    }
    // With hints off, Update no longer touches the souls button and hint 8 will not come to reveal
    // it, so it must be made visible here.
    Dismiss();
    if (WindowStack* ui = Windows())
        if (engine::GameObject* souls = SoulsButton(*ui)) souls->SetActive(true);
}

bool TutorialManager::Shown(int id) const {
    return std::find(tutorialIds.begin(), tutorialIds.end(), id) != tutorialIds.end();
}

engine::GameObject* TutorialManager::SoulsButton(WindowStack& ui) {
    HeroInfoBoard* board = ui.CreateHeroInfoBoard();
    return board ? board->gameObject->Find(soulsPath) : nullptr;
}

void TutorialManager::Update() {
    if (!HintsOn() || Shown(8)) return;
    if (WindowStack* ui = Windows())
        if (engine::GameObject* souls = SoulsButton(*ui); souls && souls->activeSelf()) souls->SetActive(false);
}

// The hero while it is its turn and it waits for a command (not in the middle of a walk or a blow).
Hero* TutorialManager::WaitingHero(MapManager*& map, WindowStack*& ui) {
    GameManager* gm = GameManager::instance();
    map = gm ? gm->map : nullptr;
    ui = Windows();
    // Callers may use map and ui only when a hero comes back; on nullptr either may be null.
    if (!map || !ui || !map->currActor || map->currActor->tag != "hero") return nullptr;
    Hero* hero = map->currActor->GetComponent<Hero>();
    return hero && hero->waitCmd ? hero : nullptr;
}

void TutorialManager::Observe(const Hero& hero, const MapManager& map) {
    if (_firstFloor < 0) _firstFloor = map.mapData.level;
    // The first look in a new round sets the AP baseline. With 5 AP at that look and 4 at a later
    // one, _spent becomes true and stays so until the round changes.
    if (map.roundsBegun != _round) {
        _round = map.roundsBegun;
        _apAtTurn = hero.ap();
        _spent = false;
    }
    if (hero.ap() < _apAtTurn) _spent = true;
    // A later round means the hero has had its first turn, however quickly it moved.
    if (_spent || map.roundsBegun > 1) _acted = true;
}

void TutorialManager::Check() {
    MapManager* map = nullptr;
    WindowStack* ui = nullptr;
    Hero* hero = WaitingHero(map, ui);
    if (!hero) return;
    // Runs before the early return below, so AP spent while a bubble is open is still noticed.
    Observe(*hero, *map);
    if (!HintsOn() || BubbleOnScreen()) return;
    for (int id = 0; id < hintCount; ++id) {
        if (Shown(id) || !Due(id, *hero, *map)) continue;
        // A hint that is due but has nowhere to point is not marked as shown; the loop goes on to
        // later ids and it is tried again at the next look.
        if (const std::optional<engine::Vec3> point = Point(id, *hero, *map, *ui)) {
            tutorialIds.push_back(id);
            ui->CreateTutorials(id, *point, HeroPoint(*hero, id));
            return;
        }
    }
}

bool TutorialManager::Show(int id) {
    MapManager* map = nullptr;
    WindowStack* ui = nullptr;
    Hero* hero = WaitingHero(map, ui);
    if (!hero) return false;
    const std::optional<engine::Vec3> point = Point(id, *hero, *map, *ui);
    // Tested before Dismiss, so a failed call leaves the current bubble open.
    if (!point) return false;
    Dismiss();
    if (!Shown(id)) tutorialIds.push_back(id);
    ui->CreateTutorials(id, *point, HeroPoint(*hero, id));
    return true;
}

// The hero's cell, for the bubble to leave clear (but for the hint about the hero itself).
std::optional<engine::Vec3> TutorialManager::HeroPoint(Hero& hero, int id) {
    // Hint 6 points at the hero's own cell, which therefore cannot be kept clear.
    if (id == 6) return std::nullopt;
    return CellPoint(hero.gameObject);
}

bool TutorialManager::Due(int id, Hero& hero, MapManager& map) {
    // Before the first move, the move hint alone.
    if (id == 0) return true;
    if (!_acted) return false;
    switch (id) {
    case 2: return map.roundsBegun > 1;  // after the enemies' first turn
    // Comes on any floor other than the first one observed, or from round 6 on if the hero is
    // still there.
    case 3: return map.mapData.level != _firstFloor || map.roundsBegun > 5;
    // Some AP spent, some left, and nothing in reach: the moment to end the turn.
    case 6: return _spent && hero.ap() > 0 && !FirstInReach(hero, "enemy", [](engine::GameObject*) { return true; });
    case 7: return engine::Scene::Current().FindGameObjectsWithTag("enemy").empty();
    case 8: return !map.mapData.souls.empty();
    case 10: return hero.GetHP() < hero.GetMaxHP();
    default: return true;  // the others come when they have something to point at
    }
}

std::optional<engine::Vec3> TutorialManager::Point(int id, Hero& hero, MapManager& map, WindowStack& ui) {
    switch (id) {
    case 0:
        // Old tip tiles are cleared before the move range is drawn. The bubble then points at the
        // last cell of that range, hence the check for an empty one.
        if (map.tipTilemapMap) map.tipTilemapMap->ClearAllTiles();
        hero.DisplayMoveRange();
        if (hero.moveRangePos().empty()) return std::nullopt;
        return CellPoint(map, hero.moveRangePos().back()->x, hero.moveRangePos().back()->y);
    case 1: return HudPoint(ui.CreateHeroInfoBoard(), apPath);
    case 2: {
        const auto enemies = engine::Scene::Current().FindGameObjectsWithTag("enemy");
        // Needed even though Due waits for the enemies' turn: they may all be gone by now, and
        // Show does not ask Due.
        if (enemies.empty()) return std::nullopt;
        return CellPoint(enemies.back());
    }
    case 3: return HudPoint(ui.CreateHeroInfoBoard(), openPath);
    case 4: return FirstInReach(hero, "enemy", [](engine::GameObject*) { return true; });
    case 5: return HudPoint(ui.CreateActorInfoBoard(), detailPath);
    case 6: return CellPoint(hero.gameObject);
    case 7: {
        // With wLimit 10 and hLimit 8 this is cell (8, 6). The cell itself is the target when no
        // element stands there.
        const int x = map.wLimit - 2, y = map.hLimit - 2;
        const engine::GameObject* exit = map.GetElement(x, y);
        return exit ? CellPoint(exit) : CellPoint(map, x, y);
    }
    case 8: {
        engine::GameObject* souls = SoulsButton(ui);
        if (!souls) return std::nullopt;
        // Update hides this button until id 8 is in the shown list. The callers add the id right
        // after a point is returned, so the button stays visible; if no point is found, the next
        // Update hides it again.
        souls->SetActive(true);
        return HudPoint(ui.CreateHeroInfoBoard(), soulsPath);
    }
    case 9:
        return FirstInReach(hero, "building", [](engine::GameObject* obj) {
            const Building* b = obj->GetComponent<Building>();
            return b && b->GetBuildingType() == static_cast<int32_t>(BuildingType::stone);
        });
    case 10: return HudPoint(ui.CreateHeroInfoBoard(), defendPath);
    default: return std::nullopt;
    }
}
