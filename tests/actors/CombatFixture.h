#pragma once

// Fighters for the combat tests: actors whose affix sums a test sets by id, on the small floor of the
// floor tests, with the platform random source fed chosen draws.

#include "map/FloorFixture.h"

#include "core/CallLog.h"
#include "engine/Random.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace combattest {

class Fighter : public floortest::ScriptedActor {
  public:
    std::array<float, 81> affixes{};
    int deaths = 0;

    Fighter() { mode = Mode::wait; }
    float GetAffixValue(int32_t id) override {
        return id >= 0 && id < static_cast<int32_t>(affixes.size()) ? affixes[static_cast<size_t>(id)] : 0;
    }
    // Leaves the floor as an enemy does, so floor queries no longer find it.
    void Death() override {
        ++deaths;
        gameObject->SetActive(false);
    }
    void Set(std::initializer_list<std::pair<int, float>> values) {
        for (const auto& [id, v] : values)
            affixes[static_cast<size_t>(id)] = v;
    }
};

class CombatTest : public floortest::FloorTest {
  protected:
    void SetUp() override {
        FloorTest::SetUp();
        engine::Random::ClearInjected();
    }
    void TearDown() override {
        engine::Random::ClearInjected();
        FloorTest::TearDown();
    }

    // A fighter at full health that has had its turn this round (so the scheduler leaves it alone).
    Fighter* Spawn(const char* tag, int x, int y, const std::string& name) {
        Fighter* f = Place<Fighter>(tag, x, y, name);
        f->isEndOfTurn = true;
        f->hpRate(1);
        return f;
    }
    // One hit with exactly these draws.
    void Hit(Actor* striker, Actor* target, float attack, std::vector<float> draws) {
        engine::Random::Inject(std::move(draws));
        striker->Attacking(target, attack);
        EXPECT_EQ(engine::Random::InjectedLeft(), 0u) << "draws left unused";
        engine::Random::ClearInjected();
    }
    // The world position as the stand-ins log it.
    static std::string At(const Actor* actor) { return CallLog::Point(actor->gameObject->Position()); }
    // The status-word label `actor[idx]` shown over `actor` in this colour.
    static std::string StatusLabel(int idx, const Actor* actor, const std::string& color) {
        return "UIManager.CreateLabel actor[" + std::to_string(idx) + "] " + At(actor) + " " + color + " 0";
    }
    static size_t Count(const std::string& entry) {
        const auto& all = CallLog::Entries();
        return static_cast<size_t>(std::count(all.begin(), all.end(), entry));
    }
};

} // namespace combattest
