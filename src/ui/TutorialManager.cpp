/*
 * Decides when a first-run hint may open and which world point it is about. Update accumulates
 * frame time and hands over to Check, which makes sure the hero is waiting for a command, asks
 * Moment about each id in rising order and passes the resulting point to
 * UIManager::CreateTutorials. The list of shown ids ties the steps together: Awake loads it, Check
 * appends to it, Shown reads it and FinishTutorial writes it to the prefs. Two hints also change
 * the scene while they are tested: 0 handles the move range and 8 the souls button.
 */
#include "ui/TutorialManager.h"

#include "actors/Hero.h"
#include "buildings/Building.h"
#include "core/GameManager.h"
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
#include "ui/UIManager.h"
#include "ui/UiKit.h"

#include <algorithm>

TutorialManager* TutorialManager::_instance = nullptr;

namespace {
constexpr engine::Vec3 toCentre{0.5f, 0.5f, 0};

// Shifts the cell's world position by half a unit on both axes, so if CellToWorld gives (3, 4) the
// hint points at (3.5, 4.5).
engine::Vec3 CellPoint(const MapManager& map, int x, int y) {
    return map.CellToWorld(x, y) + toCentre;
}
engine::Vec3 CellPoint(const engine::GameObject* obj) {
    return obj->Position() + toCentre;
}

// The named element of an active board, or nullptr.
engine::GameObject* Element(const engine::Component* board, const char* path) {
    // A board that exists but is hidden counts as missing, so hints about its elements wait until
    // it is on screen.
    if (!board || !board->gameObject || !board->gameObject->activeInHierarchy()) return nullptr;
    return board->gameObject->Find(path);
}

// An empty result means "not yet": Check leaves the id unshown and asks again at a later check.
std::optional<engine::Vec3> HudPoint(const engine::Component* board, const char* path) {
    if (engine::GameObject* element = Element(board, path)) return UiKit::WorldPointOf(element);
    return std::nullopt;
}

// The first object of the tag query within the hero's reach whose test passes.
std::optional<engine::Vec3> FirstInReach(Hero& hero, const char* tag, bool (*test)(engine::GameObject*)) {
    if (!hero.currPos) return std::nullopt;
    const int32_t reach = hero.GetAttackDistance();
    for (engine::GameObject* obj : engine::Scene::Current().FindGameObjectsWithTag(tag)) {
        const Actor* actor = obj->GetComponent<Actor>();
        const Building* building = obj->GetComponent<Building>();
        // An actor's own cell wins and a building's is the fallback; an object with neither is
        // skipped. The distance limit below is inclusive: with a reach of 2, a distance of 2
        // passes and 3 does not.
        const MapPos* cell = actor && actor->currPos ? actor->currPos.get()
                             : building              ? &building->currPos
                                                     : nullptr;
        if (cell && MapPos::CalDistance(*cell, *hero.currPos) <= reach && test(obj)) return CellPoint(obj);
    }
    return std::nullopt;
}
} // namespace

TutorialManager* TutorialManager::instance() {
    if (!_instance) _instance = engine::Scene::Current().FindObjectOfType<TutorialManager>(true);
    return _instance;
}

TutorialManager::~TutorialManager() {
    // Clears the pointer only if it still refers to this object, so destroying an older manager
    // does not unregister a newer one whose Awake has already run.
    if (_instance == this) _instance = nullptr;
}

void TutorialManager::Awake() {
    _instance = this;
    const std::string text = engine::Prefs::GetString(PPKey::tutorialIds, "{}");
    // Starts from an empty record, so a failed read leaves no hints marked as shown. Both
    // assignments write into the existing member, which keeps the tutorialIds reference bound to
    // the live list.
    tutorialData = GameTutorialData();
    if (!text.empty()) {
        GameManager* gm = GameManager::instance();
        // Stands in for the configuration when there is no GameManager; being static, it is built
        // once and outlives the call.
        static const ConfigManager none;
        if (auto read =
                StoredRecord::Read<GameTutorialData>(PPKey::tutorialIds, text, gm ? gm->configManager : none))
            tutorialData = *read;
    }
}

void TutorialManager::FinishTutorial() {
    engine::Prefs::SetString(PPKey::tutorialIds, RecordWriter::ToText(tutorialData));
}

bool TutorialManager::BubbleOnScreen() {
    return engine::Scene::Current().FindObjectOfType<Tutorials>(false) != nullptr;
}

bool TutorialManager::Shown(int id) const {
    return std::find(tutorialIds.begin(), tutorialIds.end(), id) != tutorialIds.end();
}

engine::GameObject* TutorialManager::SoulsButton(UIManager& ui) {
    HeroInfoBoard* board = ui.CreateHeroInfoBoard();
    return board ? board->gameObject->Find(soulsPath) : nullptr;
}

void TutorialManager::Update() {
    // Until the souls hint shows, the souls button stays hidden (every frame, so it never flashes between
    // checks).
    if (UIManager* ui = UIManager::Current(); ui && !Shown(8))
        if (engine::GameObject* souls = SoulsButton(*ui)) souls->SetActive(false);
    // The timer restarts from zero and drops the remainder, so the interval is a minimum: with
    // frames of 0.03 s the check runs on the fourth one, at 0.12 s.
    invTime += engine::Clock::DeltaTime();
    if (invTime < checkInterval) return;
    invTime = 0;
    Check();
}

void TutorialManager::Check() {
    GameManager* gm = GameManager::instance();
    MapManager* map = gm ? gm->map : nullptr;
    UIManager* ui = UIManager::Current();
    if (!map || !ui || !map->currActor || map->currActor->tag != "hero") return;
    Hero* hero = map->currActor->GetComponent<Hero>();
    // The hero's turn, and the hero waiting for a command (not in the middle of a walk or a blow).
    if (!hero || !hero->waitCmd) return;
    for (int id = 0; id < hintCount; ++id) {
        if (const std::optional<engine::Vec3> point = Moment(id, *hero, *map, *ui)) {
            // The id is recorded before the bubble opens, so the hint is not chosen again at the
            // next check. The loop goes on, but once the bubble is active BubbleOnScreen turns the
            // later ids away.
            tutorialIds.push_back(id);
            ui->CreateTutorials(id, *point);
        }
    }
}

// Apart from hint 0, which makes the same two tests separately, the cases go through Open: not
// shown yet and no bubble on screen.
std::optional<engine::Vec3> TutorialManager::Moment(int id, Hero& hero, MapManager& map, UIManager& ui) {
    const auto enemies = engine::Scene::Current().FindGameObjectsWithTag("enemy");
    switch (id) {
    case 0:
        if (Shown(0)) return std::nullopt;
        // Comes before the bubble test, so the tip tiles are cleared at each check until hint 0
        // has been shown. DisplayMoveRange must run before moveRangePos is read below.
        if (map.tipTilemapMap) map.tipTilemapMap->ClearAllTiles();
        if (BubbleOnScreen()) return std::nullopt;
        hero.DisplayMoveRange();
        if (hero.moveRangePos.empty()) return std::nullopt;
        return CellPoint(map, hero.moveRangePos.back()->x, hero.moveRangePos.back()->y);
    case 1:
        return Open(1) ? HudPoint(ui.CreateHeroInfoBoard(), apPath) : std::nullopt;
    case 2:
        // A turn without an enemy has nothing to show: the hint waits for one with an enemy.
        if (!Open(2) || enemies.empty()) return std::nullopt;
        return CellPoint(enemies.back());
    case 3:
        return Open(3) ? HudPoint(ui.CreateHeroInfoBoard(), openPath) : std::nullopt;
    case 4:
        return Open(4) ? FirstInReach(hero, "enemy", [](engine::GameObject*) { return true; }) : std::nullopt;
    case 5:
        return Open(5) ? HudPoint(ui.CreateActorInfoBoard(), detailPath) : std::nullopt;
    case 6:
        return Open(6) ? std::optional(CellPoint(hero.gameObject)) : std::nullopt;
    case 7: {
        if (!Open(7) || !enemies.empty()) return std::nullopt;
        // The cell two short of each limit: limits of 10 and 8 give (8, 6). If no object stands
        // there, the hint points at the bare cell.
        const int x = map.wLimit - 2, y = map.hLimit - 2;
        const engine::GameObject* exit = map.GetElement(x, y);
        return exit ? CellPoint(exit) : CellPoint(map, x, y);
    }
    case 8: {
        engine::GameObject* souls = SoulsButton(ui);
        if (!souls || !Open(8) || map.mapData.souls.empty()) return std::nullopt;
        // Update hides this button each frame while id 8 is unshown; when a point is returned,
        // Check records the id at once and the button stays. If the board is hidden, no point
        // comes back and the next Update hides the button again.
        souls->SetActive(true);
        return HudPoint(ui.CreateHeroInfoBoard(), soulsPath);
    }
    case 9:
        return Open(9) ? FirstInReach(hero, "building",
                                      [](engine::GameObject* obj) {
                                          const Building* b = obj->GetComponent<Building>();
                                          return b && b->GetBuildingType() ==
                                                          static_cast<int32_t>(BuildingType::stone);
                                      })
                       : std::nullopt;
    case 10:
        return Open(10) ? HudPoint(ui.CreateHeroInfoBoard(), defendPath) : std::nullopt;
    default:
        return std::nullopt;
    }
}
