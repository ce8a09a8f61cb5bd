#pragma once

// A run's floor emptied down to the hero at (1, 1), on the game's real screen with its windows and the
// shipped documents: tests place the buildings they use and press the windows' buttons.

#include "actors/Hero.h"
#include "buildings/Building.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "map/MapManager.h"
#include "ui/RemindBoard.h"
#include "ui/UiSceneFixture.h"

#include <string>
#include <vector>

class BuildingFixture : public UiSceneTest {
  protected:
    void SetUp() override {
        engine::Scene::Current().Clear();
        UiSceneTest::SetUp();
        gm = parts.game;
        map = gm->map;
        map->mapData = MapData(0, Difficulty::Normal);
        map->mapData.seed = 5;
        map->Create();
        map->RecoverMapElements();
        map->CreateHero();
        hero = map->GetElement(1, 1)->GetComponent<Hero>();
        map->currActor = hero->gameObject;
        CallLog::Clear();
    }
    void TearDown() override {
        UiSceneTest::TearDown();
        engine::Random::ClearInjected();
        engine::Scene::Current().Clear();
    }

    Building* Place(BuildingType type, int x = 2, int y = 1) {
        map->CreateBuilding(MapPos(x, y), type);
        return map->GetElement(x, y)->GetComponent<Building>();
    }
    bool OnFloor(const Building* b) const {
        return b->gameObject->activeInHierarchy() &&
               map->GetElement(b->currPos.x, b->currPos.y) == b->gameObject;
    }
    // The shown window, and its component of type W (null when another kind is on top or none is open).
    engine::GameObject* Top() const {
        const auto& kids = ui->popUpwindowParent->children();
        return kids.empty() || !kids.back()->activeSelf() ? nullptr : kids.back();
    }
    template <class W> W* TopAs() const { return Top() ? Top()->GetComponent<W>() : nullptr; }
    size_t Windows() const { return ui->popUpwindowParent->children().size(); }
    // The text of the reminder on screen, or "" without one.
    static std::string Reminder() {
        auto* board = engine::Scene::Current().FindObjectOfType<RemindBoard>();
        return board ? board->gameObject->GetComponentInChildren<engine::Text>(true)->text : "";
    }
    float HP() const { return hero->hpRate() * hero->GetMaxHP(); }
    // The first soul of that quality in the shipped game data.
    int SoulOfQuality(int quality) const {
        for (const SoulInfo& s : gm->configManager.soulInfos)
            if (s.quality == quality) return s.id;
        return -1;
    }
    std::vector<int> AllSouls() const {
        std::vector<int> ids;
        for (const SoulInfo& s : gm->configManager.soulInfos)
            ids.push_back(s.id);
        return ids;
    }

    GameManager* gm = nullptr;
    MapManager* map = nullptr;
    Hero* hero = nullptr;
};
