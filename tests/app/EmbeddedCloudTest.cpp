/*
 * Runs the cloud service inside the test process and talks to it over real loopback HTTP. The
 * tests go from deciding which addresses may be served, through starting, stopping and failing, to
 * a full round trip in which the game's client uploads scores and the leaderboard lists them. Each
 * service gets its own port and a temporary folder for its database, so tests do not share state.
 * Start can refuse an address or a port, but a database that cannot be opened shows only in the
 * answers.
 */
#include "app/EmbeddedCloud.h"
#include "../ui/UiSceneFixture.h"
#include "ClosedPort.h"
#include "TempFolder.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/ui/Text.h"
#include "online/CloudFunctionCaller.h"
#include "online/Rank.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::string UrlOf(int port) {
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

TEST(EmbeddedCloudAddress, OnlyPlainHttpToThisComputerIsServedInTheGame) {
    const struct {
        const char* url;
        bool served;
        const char* host;
        int port;
    } cases[] = {
        {"http://127.0.0.1:47800/", true, "127.0.0.1", 47800},
        {"http://localhost:5000/", true, "127.0.0.1", 5000},
        {"http://[::1]:9/", true, "::1", 9},
        {"http://127.0.0.2/", true, "127.0.0.2", 80},
        {"https://127.0.0.1:47800/", false, "", 0},
        {"http://example.com:47800/", false, "", 0},
        {"http://10.0.0.1:47800/", false, "", 0},
        {"", false, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        std::string host;
        int port = 0;
        ASSERT_EQ(EmbeddedCloud::LoopbackAddress(c.url, host, port), c.served);
        // After a refusal the host and port are not checked, so callers should not rely on them.
        if (!c.served) continue;
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(port, c.port);
    }
}

TEST(EmbeddedCloudStart, ServesOnAFreeLoopbackPortWithItsFileInTheDataFolder) {
    TempFolder data;
    const int port = ClosedPort();
    EmbeddedCloud cloud;
    std::string why;
    ASSERT_TRUE(cloud.Start(UrlOf(port), data / "cloud.sqlite", &why)) << why;
    httplib::Client client("127.0.0.1", port);
    // An unknown reward id still gets a regular answer with value 0, which shows that the service
    // handles requests and not merely accepts connections.
    const auto res = client.Post("/RedeemRewards", R"({"id":"NONE"})", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, R"({"code":0,"value":0})");
    cloud.Stop();
    EXPECT_FALSE(cloud.Running());
    EXPECT_TRUE(std::filesystem::exists(data / "cloud.sqlite"));
    EXPECT_FALSE(httplib::Client("127.0.0.1", port).Post("/GetTime", "{}", "application/json"))
        << "stopped means the port is let go";
}

TEST(EmbeddedCloudStart, LeavesAPortAloneWhereSomethingAnswersAlready) {
    httplib::Server other;
    // Binding is enough to hold the port; this server is never set to handle requests.
    const int port = other.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    TempFolder data;
    EmbeddedCloud cloud;
    std::string why;
    EXPECT_FALSE(cloud.Start(UrlOf(port), data / "cloud.sqlite", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(cloud.Running());
    EXPECT_FALSE(cloud.Start("https://cloud.example.com/", data / "cloud.sqlite", &why));
    // Neither refusal, the taken port or the https address, may leave a database file behind.
    EXPECT_FALSE(std::filesystem::exists(data / "cloud.sqlite"));
}

TEST(EmbeddedCloudStart, AStoreThatCannotOpenAnswersEveryFunctionWithAServerError) {
    TempFolder data;
    // A plain file named "blocked" cannot also be a folder, so the database path below it cannot
    // be opened on any platform.
    data.Write("blocked", "a file where the folder should be");
    const int port = ClosedPort();
    EmbeddedCloud cloud;
    // Start succeeds all the same, so the client gets a clear status 500 instead of a refused
    // connection.
    ASSERT_TRUE(cloud.Start(UrlOf(port), data / "blocked/cloud.sqlite"));
    const auto res =
        httplib::Client("127.0.0.1", port).Post("/node-app", R"({"heroId":0})", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 500);
}

// The game's own client against the game's own service: a run uploaded is listed in the leaderboard.
class EmbeddedCloudGameTest : public UiSceneTest {
  protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        const int port = ClosedPort();
        ASSERT_TRUE(service.Start(UrlOf(port), data / "cloud.sqlite"));
        client = parts.game->gameObject->AddComponent<CloudFunctionCaller>();
        client->SetFunctionUrl(UrlOf(port));
        parts.game->cloudFunction = client;
    }
    void TearDown() override {
        // The order matters: requests in flight finish while the service can still answer, then it
        // stops, and only then does the scene that owns the client go.
        engine::Http::WaitIdle();
        service.Stop();
        UiSceneTest::TearDown();
    }
    // Waits for the answers in flight and lets a few frames deliver and list them.
    static void Settle() {
        // Several rounds are needed because an answer delivered in one frame can lead to another
        // request or to rows that are built a frame later.
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(engine::Http::WaitIdle());
            engine::Loop::Tick(1 / 60.f);
        }
    }

    // Declared before the service and so destroyed after it, which keeps the folder in place for
    // as long as the service may use its database.
    TempFolder data;
    EmbeddedCloud service;
    CloudFunctionCaller* client = nullptr;
};

TEST_F(EmbeddedCloudGameTest, AScoreUploadedByTheClientIsListedByTheLeaderboard) {
    // The lower score goes first, so a list in upload order would fail. Both runs carry the same
    // player id and must still appear as two rows.
    for (const auto& [nickname, score] : {std::pair{"Low", 10}, std::pair{"High", 900}}) {
        CloudFunctionCaller::Param run = CloudFunctionCaller::Param::object();
        run["id"] = "player-1";
        run["score"] = score;
        run["nickname"] = nickname;
        run["heroId"] = 0;
        run["souls"] = CloudFunctionCaller::Souls({{4, 2}});
        client->CallFunc("SetScore", nullptr, run);
        Settle();
    }
    ui->CreateRank();
    Settle();
    Rank* rank = engine::Scene::Current().FindObjectOfType<Rank>();
    ASSERT_NE(rank, nullptr);
    EXPECT_TRUE(rank->loadComplete);
    std::vector<std::string> listed;
    for (engine::GameObject* row : rank->rankInfoContent->children()) {
        engine::GameObject* nickname = row->Find("Nickname");
        // Hidden rows and children without a nickname are not entries of the list.
        if (row->activeSelf() && nickname) listed.push_back(nickname->GetComponent<engine::Text>()->text);
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"High", "Low"}));
}

} // namespace
