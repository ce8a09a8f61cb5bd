#pragma once

#include "RecordingShell.h"
#include "UiSceneFixture.h"
#include "core/CallLog.h"
#include "core/DeploymentSettings.h"
#include "core/GameManager.h"
#include "core/PPKey.h"
#include "core/RecordWriter.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Text.h"
#include "map/MapData.h"
#include "online/CloudFunctionCaller.h"
#include "progression/PlayerDataManager.h"
#include "ui/GameMenu.h"
#include "ui/GameScene.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// A cloud client that keeps every call until the test answers it.
class RecordingCloud : public CloudFunctionCaller {
  public:
    struct Call {
        std::string funcName;
        std::string body;
        CloudCallback callback;
    };
    std::vector<Call> calls;

    void GetNetTimeAsync(CloudCallback cloudCallback) override {
        calls.push_back({"GetTime", "{}", cloudCallback});
    }
    void GetRunStartTime(int64_t seed, CloudCallback cloudCallback) override {
        calls.push_back({"GetTime", engine::json{{"seed", seed}}.dump(), cloudCallback});
    }
    void CallFunc(const std::string& funcName, CloudCallback cloudCallback, Param param) override {
        calls.push_back({funcName, param.is_null() ? "{}" : param.dump(), cloudCallback});
    }
    // Nothing leaves the test: a service really listening on the default address would answer a window
    // the test has long closed.
    void GetRankList(CloudCallback cloudCallback, Param param) override {
        CallFunc("node-app", std::move(cloudCallback), std::move(param));
    }
    // A quiet call is answered as one that sees the whole exchange: 200 with the body, or no answer.
    void CallQuietly(const std::string& funcName, AnswerCallback answered, Param param) override {
        CallFunc(funcName,
                 [answered](bool success, const std::string& result) {
                     engine::HttpResponse response;
                     response.ok = success;
                     response.status = success ? 200 : 0;
                     response.body = result;
                     if (!success) response.error = "no answer";
                     answered(response);
                 },
                 std::move(param));
    }
    // Answers (and forgets) the oldest call to `funcName`; false when there is none.
    bool Answer(const std::string& funcName, bool success, const std::string& result) {
        for (auto it = calls.begin(); it != calls.end(); ++it) {
            if (it->funcName != funcName) continue;
            const CloudCallback callback = it->callback;
            calls.erase(it);
            if (callback) callback(success, result);
            return true;
        }
        return false;
    }
    size_t Count(const std::string& funcName) const {
        size_t n = 0;
        for (const Call& c : calls)
            n += c.funcName == funcName;
        return n;
    }
};

// The game as it starts, on the main menu: stored settings in memory (set them before Start), the cloud
// client a recording one, the browser and the window a recording shell.
class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEngineForScene();
        PlayerDataManager::ResetInstance();
        DeploymentSettings::Reset();
    }
    void TearDown() override {
        DeploymentSettings::Reset();
        engine::Input::Reset();
        engine::Loop::Reset();
    }
    // Builds the game, then opens the menu again with the recording cloud client in place (as a menu
    // reopened before the store platform was asked).
    void Start() {
        std::string error;
        parts = GameScene::BuildGame(error);
        ASSERT_TRUE(error.empty()) << error;
        game = parts.game;
        ui = parts.uIManager;
        cloud = game->gameObject->AddComponent<RecordingCloud>();
        game->cloudFunction = cloud;
        ui->CloseGameMenu();
        CallLog::Clear();
        ui->CreateGameMenu();
        menu = engine::Scene::Current().FindObjectOfType<GameMenu>(false);
        ASSERT_NE(menu, nullptr);
        texts = &game->languages.GetLanguageText();
    }
    // Past the store platform's answer.
    void Answered() { engine::Loop::Run(1.0f); }
    static std::string StoredRun() { return RecordWriter::ToText(MapData(0, Difficulty::Normal)); }
    engine::GameObject* Top() const {
        const auto& kids = ui->popUpwindowParent->children();
        return kids.empty() ? nullptr : kids.back();
    }
    size_t Windows() const { return ui->popUpwindowParent->children().size(); }
    bool Logged(const std::string& entry) const {
        for (const std::string& e : CallLog::Entries())
            if (e == entry) return true;
        return false;
    }

    RecordingShell shell;
    GameScene::Parts parts;
    GameManager* game = nullptr;
    RecordingCloud* cloud = nullptr;
    UIManager* ui = nullptr;
    GameMenu* menu = nullptr;
    const Language* texts = nullptr;
};
