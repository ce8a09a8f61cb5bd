/*
 * Checks how GameManager is found in the scene, how it starts from the shipped content and how it
 * keeps the player's id. MakeScene fills the manager's text fields from the shipped documents, and
 * Start or GameInit parses them later, so a test can damage the text in between. What was started,
 * and in which order, is read from CallLog. The loop, the preferences and that log are shared by
 * the whole process, so the fixture resets them around each test.
 */
#include "core/GameManager.h"

#include "core/CallLog.h"
#include "core/ContentPath.h"
#include "core/PPKey.h"
#include "engine/Loop.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "map/MapManager.h"
#include "ui/EffectManager.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include <unistd.h>

using engine::Scene;

namespace {

class GameManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Loop::Reset();
        engine::Prefs::UseMemory();
        CallLog::Clear();
    }
    // Resets again after the test, so that one which stops early at an ASSERT with a preferences
    // folder open still leaves the next on memory.
    void TearDown() override {
        engine::Loop::Reset();
        engine::Prefs::UseMemory();
        CallLog::Clear();
    }

    // A scene like the game's: the game manager with its managers wired in.
    GameManager* MakeScene() {
        auto* root = Scene::Current().Create("GameManager");
        auto* gm = root->AddComponent<GameManager>();
        gm->map = Scene::Current().Create("Map", root)->AddComponent<MapManager>();
        gm->uIManager = Scene::Current().Create("UI", root)->AddComponent<UIManager>();
        gm->effect = Scene::Current().Create("Effects", root)->AddComponent<EffectManager>();
        // An ASSERT cannot be used in a function that returns a value, so a failed read is
        // recorded and the caller still gets the manager.
        const Status read = gm->ReadShippedDocuments();
        EXPECT_TRUE(read.ok()) << read.error;
        return gm;
    }
};

TEST_F(GameManagerTest, InstanceIsFoundAgainAfterTheManagerIsDestroyed) {
    EXPECT_EQ(GameManager::instance(), nullptr);
    // The search repeats while none exists, so a manager made later is found.
    Scene::Current().Create("other");
    auto* first = Scene::Current().Create("gm");
    GameManager* gm = first->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::instance(), gm);

    // The lookup has already returned this manager, so a remembered pointer that outlives it would
    // show up here.
    Scene::Current().Destroy(first);
    EXPECT_EQ(GameManager::instance(), nullptr);
    GameManager* next = Scene::Current().Create("gm2")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::instance(), next);
}

TEST_F(GameManagerTest, InstanceIsTheFirstLiveManagerOfTheScene) {
    // The inactive manager is created first, so taking simply the first one would pick it. Between
    // the two active ones the earlier wins.
    auto* hidden = Scene::Current().Create("hidden");
    hidden->AddComponent<GameManager>();
    hidden->SetActive(false);
    GameManager* live = Scene::Current().Create("live")->AddComponent<GameManager>();
    Scene::Current().Create("later")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::instance(), live);
}

TEST_F(GameManagerTest, StartReadsTheShippedDocumentsThenStartsTheManagersInOrder) {
    GameManager* gm = MakeScene();
    const Status started = gm->Start();
    ASSERT_TRUE(started.ok()) << started.error;
    EXPECT_EQ(GameManager::version, SOULSTAIR_VERSION);
    EXPECT_FALSE(gm->configManager.heroInfos.empty());
    // The number of affixes in the shipped game data; adding or removing one there means changing
    // it here.
    EXPECT_EQ(gm->configManager.affixInfos.size(), 81u);
    EXPECT_GE(gm->languages.datas.size(), 2u);
    EXPECT_EQ(CallLog::Entries(),
              (std::vector<std::string>{"UIManager.Init", "UIManager.CreateGameMenu", "EffectManager.Init"}));
}

TEST_F(GameManagerTest, ADocumentThatCannotBeReadStopsTheStartWithItsReason) {
    // The member pointer selects which document's text is replaced, so one loop covers both
    // documents.
    const struct {
        const char* what;
        std::string GameManager::*field;
        const char* text;
        const char* message;
    } cases[] = {
        {"game data syntax", &GameManager::gameConfigJson, "{\"heroInfos\": [", "gamedata.json: line 1"},
        {"game data shape", &GameManager::gameConfigJson, "{}", "gamedata.json: missing field \"heroInfos\""},
        {"texts", &GameManager::gameLanguageJson, "{\"datas\": 3}", "language.json: datas: expected a list"},
    };
    for (const auto& c : cases) {
        CallLog::Clear();
        GameManager* gm = MakeScene();
        gm->*c.field = c.text;
        const Status started = gm->Start();
        EXPECT_EQ(started.error.rfind(c.message, 0), 0u) << c.what << ": " << started.error;
        EXPECT_TRUE(CallLog::Entries().empty()) << c.what;
        // Neither document is kept if either fails. In the last case the game data is valid, yet
        // it must not be stored because the texts are refused.
        EXPECT_TRUE(gm->configManager.heroInfos.empty()) << c.what;
        EXPECT_TRUE(gm->languages.datas.empty()) << c.what;
    }
}

// The game runs validate's checks at start: content the game would break or get stuck on never starts it.
TEST_F(GameManagerTest, ContentThatValidateRefusesDoesNotStart) {
    ASSERT_TRUE(MakeScene()->ReadShippedDocuments().ok());
    // Each edit leaves well-formed game data that breaks one rule of content. The last shows that
    // the files the data refers to are checked as well: quality 99 leads to box_99.png, which does
    // not exist.
    const struct {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        const char* message;
    } cases[] = {
        {"no buildings", [](auto& d) { d["buildingInfos"] = nlohmann::json::array(); }, "gamedata.json: buildingInfos: no variant"},
        {"no souls", [](auto& d) { d["soulInfos"] = nlohmann::json::array(); }, "gamedata.json: soulInfos: soul 10 is missing"},
        {"no blessings", [](auto& d) { d["buff"] = nlohmann::json::array(); }, "gamedata.json: buff: is empty"},
        {"a building kind that never resolves", [](auto& d) { d["buildingInfos"][0]["interactType"] = 5; },
         "gamedata.json: buildingInfos[0].interactType: 5 is outside 0 to 1"},
        // validate refuses it for its missing frame: so does the start.
        {"a soul quality with no frame", [](auto& d) { d["soulInfos"][0]["quality"] = 99; },
         "assets: Icons/Boxs/box_99.png: missing"},
    };
    for (const auto& c : cases) {
        GameManager* gm = MakeScene();
        ASSERT_TRUE(gm->ReadShippedDocuments().ok());
        // Edits the shipped document and not a small made-up one, so the changed place is the only
        // reason to refuse it.
        nlohmann::json doc = nlohmann::json::parse(gm->gameConfigJson);
        c.edit(doc);
        gm->gameConfigJson = doc.dump();
        const Status started = gm->Start();
        EXPECT_EQ(started.error.rfind(c.message, 0), 0u) << c.what << ": " << started.error;
        EXPECT_TRUE(gm->configManager.heroInfos.empty()) << c.what;
    }
}

TEST_F(GameManagerTest, AMissingContentFolderIsReportedByFileName) {
    ContentPath::SetDataDir("/nonexistent");
    GameManager gm;
    const Status read = gm.ReadShippedDocuments();
    // The data folder is a process-wide setting, so it is put back before the checks; otherwise
    // later tests would look in the nonexistent one.
    ContentPath::SetDataDir("");
    EXPECT_EQ(read.error.rfind("/nonexistent/content/gamedata.json: cannot be read", 0), 0u) << read.error;
    EXPECT_TRUE(gm.gameConfigJson.empty());
}

TEST_F(GameManagerTest, ReloadingKeepsTheRedrawSubscribers) {
    GameManager* gm = MakeScene();
    ASSERT_TRUE(gm->GameInit().ok());
    int redraws = 0;
    gm->languages.redrawText.Add({&redraws, "count", [&] { ++redraws; }});
    // The second load must replace the texts without replacing the subscriber list. The count of 1
    // below rules out a lost subscriber (0) as well as a redraw during the reload (2).
    ASSERT_TRUE(gm->GameInit().ok());
    gm->languages.SetLanguageId(1);
    EXPECT_EQ(redraws, 1);
}

TEST_F(GameManagerTest, GamerIdIsAVersion4GuidMadeOnceAndKept) {
    // The third group starts with 4, the version, and the fourth with 8, 9, a or b, the variant.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        const std::string guid = GameManager::NewGuid();
        EXPECT_TRUE(std::regex_match(guid, form)) << guid;
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 64u);

    // The process id in the name keeps test runs side by side out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("soulstair-gamerid-" + std::to_string(getpid()));
    ASSERT_TRUE(engine::Prefs::Open(folder.string()));
    GameManager* gm = MakeScene();
    const std::string id = gm->GetGamerID();
    EXPECT_TRUE(std::regex_match(id, form)) << id;
    EXPECT_EQ(gm->GetGamerID(), id);
    // It survives a restart.
    engine::Prefs::Close();
    ASSERT_TRUE(engine::Prefs::Open(folder.string()));
    EXPECT_EQ(gm->GetGamerID(), id);
    engine::Prefs::Close();
    std::filesystem::remove_all(folder);
}

// An empty stored id counts as none. The new one has 36 characters, 32 hex digits and 4 dashes,
// and is written back so that later calls find it.
TEST_F(GameManagerTest, AStoredEmptyGamerIdIsReplaced) {
    engine::Prefs::SetString(PPKey::gamerID, "");
    const std::string id = MakeScene()->GetGamerID();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(engine::Prefs::GetString(PPKey::gamerID), id);
}

} // namespace
