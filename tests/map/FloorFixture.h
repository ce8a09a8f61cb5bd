#pragma once

// A small headless scene for floor and actor tests: the game manager with its managers, a hand-made game
// data record, stored settings in memory and the clock reset.

#include "actors/Actor.h"
#include "buildings/Building.h"
#include "audio/SoundManager.h"
#include "core/CallLog.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/world/SpriteRenderer.h"
#include "map/MapManager.h"
#include "ui/EffectManager.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace floortest {

inline ActorProperty Property(int32_t mDis, int32_t attackDis, int32_t MPResume, int32_t MPLimit, int32_t AType = 0) {
    ActorProperty p;
    p.attack = 5;
    p.maxHP = 20;
    p.mDis = mDis;
    p.attackDis = attackDis;
    p.AType = AType;
    p.MPResume = MPResume;
    p.MPLimit = MPLimit;
    return p;
}

// One hero; for every tier 0 to 5 two normal enemies, an elite and a boss (id = tier * 4 + 0, 1, 2, 3);
// one summon; a building record of every type (stones break, everything else is used) plus a second stone.
inline ConfigManager SmallConfig() {
    ConfigManager c;
    c.heroInfos.push_back({0, Property(3, 1, 2, 3)});
    for (int32_t tier = 0; tier <= 5; ++tier)
        for (int32_t type : {0, 0, 2, 1})
            c.actorInfos.push_back({static_cast<int32_t>(c.actorInfos.size()), type, tier, Property(2, 1, 1, 2)});
    c.summonInfos.push_back({0, Property(2, 1, 1, 2)});
    for (int32_t type = 0; type <= 12; ++type) c.buildingInfos.push_back({type, type, type == 8 ? 1 : 0});
    c.buildingInfos.push_back({13, 8, 1});
    return c;
}

// What stands on a floor, in placement order.
struct Placed {
    std::string tag;
    int32_t id = 0;    // enemy record or building record
    int32_t type = 0;  // enemy type or building type
    int x = 0, y = 0;
    bool operator==(const Placed&) const = default;
};

// An actor whose turns a test scripts: it logs when it may act and then ends its turn, waits, or walks.
class ScriptedActor : public Actor {
public:
    enum class Mode { endTurn, wait };
    std::vector<std::string>* log = nullptr;
    std::string label;
    Mode mode = Mode::endTurn;
    ActorProperty property = Property(2, 1, 1, 3);
    int starts = 0;

    void StartToAct() override {
        ++starts;
        if (log) log->push_back(label);
        if (mode == Mode::endTurn) ActEnd();
    }
    ActorProperty GetActorPropertyInfo() override { return property; }
};

class FloorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::Reset();
        engine::Scene::Current().Clear();
        engine::Prefs::UseMemory();
        root = engine::Scene::Current().Create("GameManager");
        gm = root->AddComponent<GameManager>();
        gm->configManager = SmallConfig();
        map = root->AddComponent<MapManager>();
        ui = root->AddComponent<UIManager>();
        effects = root->AddComponent<EffectManager>();
        sound = root->AddComponent<SoundManager>();
        gm->map = map;
        gm->uIManager = ui;
        gm->effect = effects;
        gm->soundManager = sound;
        map->Init();
        CallLog::Clear();
        map->mapElments.assign(map->wLimit, std::vector<engine::GameObject*>(map->hLimit, nullptr));
    }
    void TearDown() override {
        engine::Loop::Reset();
        engine::Scene::Current().Clear();
    }

    // An actor of kind T with `tag` standing on (x, y), initialised there.
    template <class T = ScriptedActor> T* Place(const char* tag, int x, int y, const std::string& label = "") {
        engine::GameObject* obj = engine::Scene::Current().Create(label.empty() ? tag : label, map->elementParent);
        obj->tag = tag;
        auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
        T* actor = obj->AddComponent<T>();
        actor->sprite = renderer;
        if constexpr (std::is_base_of_v<ScriptedActor, T>) {
            actor->log = &log;
            actor->label = label.empty() ? tag : label;
        }
        obj->SetPosition(map->CellToWorld(x, y));
        map->SetElement(x, y, obj);
        actor->Init(MapPos(x, y), 0);
        return actor;
    }

    // A plain object with `tag` on (x, y) that blocks the cell.
    engine::GameObject* Block(int x, int y, const char* tag = "building") {
        engine::GameObject* obj = engine::Scene::Current().Create("block", map->elementParent);
        obj->tag = tag;
        map->SetElement(x, y, obj);
        return obj;
    }

    // The cells marked with `tile`, as "x,y" in column-major order.
    std::vector<std::string> Marked(const engine::Tile& tile) const {
        std::vector<std::string> out;
        map->tipTilemapMap->ForEachCell([&](engine::Vec3Int at, const engine::Tilemap::Cell& cell) {
            if (cell.tile == &tile) out.push_back(std::to_string(at.x) + "," + std::to_string(at.y));
        });
        std::sort(out.begin(), out.end());
        return out;
    }

    std::vector<Placed> Floor() const {
        std::vector<Placed> out;
        for (engine::GameObject* obj : map->elementParent->children()) {
            Placed p{obj->tag};
            if (auto* b = obj->GetComponent<Building>()) {
                p.id = b->bId;
                p.type = b->GetBuildingType();
                p.x = b->currPos.x;
                p.y = b->currPos.y;
            } else if (auto* a = obj->GetComponent<Actor>()) {
                p.id = a->actorId();
                p.type = obj->tag == "enemy" ? gm->configManager.actorInfos[p.id].type : 0;
                p.x = a->currPos->x;
                p.y = a->currPos->y;
            }
            out.push_back(p);
        }
        return out;
    }

    // What the stand-in managers were asked, for entries beginning with `prefix`.
    static std::vector<std::string> Calls(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& e : CallLog::Entries())
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }

    engine::GameObject* root = nullptr;
    GameManager* gm = nullptr;
    MapManager* map = nullptr;
    UIManager* ui = nullptr;
    EffectManager* effects = nullptr;
    SoundManager* sound = nullptr;
    std::vector<std::string> log;
};

} // namespace floortest
