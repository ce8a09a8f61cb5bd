#pragma once

#include "UiSceneFixture.h"

#include "core/PPKey.h"
#include "core/RecordWriter.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "map/MapManager.h"
#include "online/CloudFunctionCaller.h"
#include "online/RewardVideoAdExample.h"
#include "progression/PlayerDataManager.h"

#include <algorithm>
#include <string>
#include <vector>

// Answers the clock when the test says so and keeps every other call.
struct FakeCloud : CloudFunctionCaller {
    std::vector<CloudCallback> pending;
    struct Call {
        std::string name;
        Param param;
    };
    std::vector<Call> calls;
    void GetNetTimeAsync(CloudCallback cloudCallback) override { pending.push_back(std::move(cloudCallback)); }
    void GetRunStartTime(int64_t, CloudCallback cloudCallback) override { pending.push_back(std::move(cloudCallback)); }
    void CallFunc(const std::string& funcName, CloudCallback, Param param) override {
        calls.push_back({funcName, std::move(param)});
    }
    void CallQuietly(const std::string& funcName, AnswerCallback, Param param) override {
        calls.push_back({funcName, std::move(param)});
    }
};

// The game's screen with a run under way, a cloud stand-in and the rewarded-video wrapper (whose reward
// the test grants by calling its callback).
class RunEndTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        map = parts.game->map;
        cloud = engine::Scene::Current().Create("Cloud", parts.game->gameObject)->AddComponent<FakeCloud>();
        parts.game->cloudFunction = cloud;
        video = engine::Scene::Current().Create("Video", parts.game->gameObject)->AddComponent<RewardVideoAdExample>();
        parts.game->rewardVideoAd = video;
        map->StartNewGame(0, Difficulty::Normal);
        cloud->pending.clear();
        engine::Loop::Run(2);
    }
    // The run as it stands, stored, as the exit of a floor stores it.
    void StoreRun() { engine::Prefs::SetString(PPKey::mapData, RecordWriter::ToText(map->mapData)); }
    engine::GameObject* Top() const {
        const auto& kids = ui->popUpwindowParent->children();
        return kids.empty() ? nullptr : kids.back();
    }
    void Press(engine::GameObject* window, const char* name) {
        engine::GameObject* b = window ? window->Find(name) : nullptr;
        ASSERT_NE(b, nullptr) << name;
        b->GetComponent<engine::Button>()->Press();
    }
    static int PlayerMoney() { return PlayerDataManager::instance()->money(); }
    MapManager* map = nullptr;
    FakeCloud* cloud = nullptr;
    RewardVideoAdExample* video = nullptr;
};
