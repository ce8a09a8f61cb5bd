#include "../ui/UiSceneFixture.h"
#include "TempFolder.h"
#include "cloud/CloudFunctions.h"
#include "cloud/OpenStore.h"
#include "core/LanguageManager.h"
#include "core/PPKey.h"
#include "engine/Http.h"
#include "engine/Prefs.h"
#include "online/NetworkReminder.h"
#include "online/CloudFunctionCaller.h"
#include "online/PendingRedemptions.h"
#include "online/RewardCode.h"
#include "online/ScoreUploads.h"
#include "progression/PlayerDataManager.h"
#include "ui/RemindBoard.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

// Stands in for a line to the real service that can lose answers: each request reaches the service (which
// acts on it), and while `dropAnswers` is set its answer is lost on the way back, as a timed-out exchange.
class LossyLine : public engine::HttpTransport {
  public:
    explicit LossyLine(cloud::CloudFunctions& service) : _service(service) {}
    void Send(engine::HttpRequest request, Done done) override {
        const std::string name = request.url.substr(request.url.rfind('/') + 1);
        const cloud::CloudAnswer answer = _service.Call(name, request.body);
        sent += 1;
        engine::HttpResponse response;
        if (dropAnswers && (dropOnly.empty() || dropOnly == name)) {
            response.timedOut = true;
            response.error = "Timeout was reached";
        } else {
            response.status = answer.status;
            response.ok = answer.status < 400;
            response.body = answer.body;
        }
        done(std::move(response));
    }
    std::atomic<bool> dropAnswers = false;
    std::string dropOnly; // the function whose answers are lost; empty: all
    std::atomic<int> sent = 0;

  private:
    cloud::CloudFunctions& _service;
};

// The game on stored settings in a folder of its own, redeeming codes and uploading scores at a real
// service's functions over a line that can lose answers.
class LossyLineTest : public UiSceneTest {
  protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        ASSERT_TRUE(engine::Prefs::Open(folder / "prefs"));
        PlayerDataManager::ResetInstance();
        std::string error;
        store = cloud::OpenStore(folder / "cloud.sqlite", error);
        ASSERT_TRUE(store) << error;
        for (const char* code : {"SPRING", "SUMMER"})
            ASSERT_TRUE(store->AddCode(code, 500, 5, error)) << error;
        functions = std::make_unique<cloud::CloudFunctions>(*store);
        auto owned = std::make_unique<LossyLine>(*functions);
        line = owned.get();
        engine::Http::UseTransport(std::move(owned));
        auto* cloud = parts.game->gameObject->AddComponent<CloudFunctionCaller>();
        cloud->SetFunctionUrl("http://127.0.0.1:9/");
        parts.game->cloudFunction = cloud;
        PlayerDataManager::instance()->money(100);
    }
    void TearDown() override {
        engine::Http::UseTransport(nullptr);
        engine::Prefs::UseMemory();
        PlayerDataManager::ResetInstance();
        UiSceneTest::TearDown();
    }
    // Enough frames for an answer and the request it leads to (the collection) to be handled.
    static void Frame() {
        for (int i = 0; i < 3; ++i)
            engine::Loop::Tick(1 / 60.f);
    }
    static std::string Reminder() {
        auto* board = engine::Scene::Current().FindObjectOfType<RemindBoard>();
        auto* text = board ? board->gameObject->GetComponentInChildren<engine::Text>(true) : nullptr;
        return text ? text->text : "";
    }
    // The game closed and started again on the same stored settings.
    void Restart() {
        engine::Prefs::Close();
        PlayerDataManager::ResetInstance();
        ASSERT_TRUE(engine::Prefs::Open(folder / "prefs"));
    }
    static int Money() { return PlayerDataManager::instance()->money(); }
    cloud::RewardCode Code(size_t i = 0) { return store->Codes().value().at(i); }

    TempFolder folder;
    std::unique_ptr<cloud::CloudStore> store;
    std::unique_ptr<cloud::CloudFunctions> functions;
    LossyLine* line = nullptr;
};

TEST_F(LossyLineTest, ALostAnswerIsPaidExactlyOnceAfterRetriesAndARestart) {
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "after a restart" : "in the same session");
        const int before = Money();
        line->dropAnswers = true;
        int done = 0;
        RewardCode::Redeem(restart ? "SUMMER" : "SPRING", [&] { ++done; });
        Frame();
        EXPECT_EQ(done, 1) << "the wait ends though no answer came";
        EXPECT_EQ(Reminder(), texts->keeping[0]);
        EXPECT_EQ(Money(), before);
        // Asked again while the answers are still lost: the service's first answer stands, nothing is paid.
        RewardCode::RetryPending();
        Frame();
        EXPECT_EQ(Money(), before);
        if (restart) Restart();
        line->dropAnswers = false;
        RewardCode::RetryPending();
        Frame();
        EXPECT_NEAR(Money(), before + 500, 1);
        EXPECT_EQ(Reminder(), LanguageManager::FillNumber(texts->remind[20], 500));
        // Seen through: nothing is kept, and asking again sends nothing.
        EXPECT_TRUE(PendingRedemptions::Load().empty());
        const int sent = line->sent;
        RewardCode::RetryPending();
        Frame();
        EXPECT_EQ(line->sent, sent);
        EXPECT_NEAR(Money(), before + 500, 1);
    }
    for (size_t i : {0, 1}) {
        EXPECT_EQ(Code(i).redeemed, 1);
        EXPECT_EQ(Code(i).collected, 1);
        EXPECT_EQ(Code(i).usesLeft, 4);
    }
}

// A collection whose answer was lost is sent again, paying nothing more; a code the service refuses is
// not kept.
TEST_F(LossyLineTest, ALostCollectionIsSentAgainAndARefusedCodeIsNotKept) {
    line->dropOnly = "CompletionOfCollection";
    line->dropAnswers = true;
    RewardCode::Redeem("SPRING", nullptr);
    Frame();
    ASSERT_NEAR(Money(), 600, 1);
    ASSERT_EQ(PendingRedemptions::Load().size(), 1u);
    EXPECT_EQ(PendingRedemptions::Load()[0].stage, PendingRedemption::Stage::collecting);
    line->dropAnswers = false;
    const int sent = line->sent;
    RewardCode::RetryPending();
    Frame();
    EXPECT_EQ(line->sent, sent + 1);
    EXPECT_TRUE(PendingRedemptions::Load().empty());
    EXPECT_NEAR(Money(), 600, 1);
    EXPECT_EQ(Code().collected, 1);

    RewardCode::Redeem(std::string(65, 'x'), nullptr);
    Frame();
    EXPECT_EQ(Reminder(), texts->remind[9]);
    EXPECT_TRUE(PendingRedemptions::Load().empty());
}

// A game closed while paying knows at the next start whether the money was added.
TEST_F(LossyLineTest, AGameClosedWhilePayingPaysOnceAtTheNextStart) {
    const struct {
        int moneyBefore;
        int expected;
    } cases[] = {{100, 600}, {600, 600}};
    for (const auto& c : cases) {
        PlayerDataManager::instance()->money(c.moneyBefore == 100 ? 100 : 600);
        PendingRedemption entry;
        entry.code = "SPRING";
        entry.requestId = "r-" + std::to_string(c.moneyBefore);
        entry.stage = PendingRedemption::Stage::crediting;
        entry.value = 500;
        entry.moneyBefore = 100;
        PendingRedemptions::Put(entry);
        Restart();
        RewardCode::RetryPending();
        Frame();
        EXPECT_NEAR(Money(), c.expected, 1) << c.moneyBefore;
        EXPECT_TRUE(PendingRedemptions::Load().empty());
    }
}

// An upload whose answer is lost is sent again with its request id until answered: the run is ranked once.
TEST_F(LossyLineTest, ALostUploadAnswerIsSentAgainAndRankedOnce) {
    engine::ordered_json run;
    run["id"] = "p";
    run["score"] = 525;
    run["nickname"] = "Ada";
    run["heroId"] = 1;
    run["souls"] = engine::ordered_json::array();
    run["requestId"] = "upload-1";
    line->dropAnswers = true;
    ScoreUploads::Send(run);
    Frame();
    EXPECT_EQ(Reminder(), NetworkReminder::Text(NetworkReminder::notAnswering));
    ScoreUploads::Retry();
    Frame();
    Restart();
    line->dropAnswers = false;
    ScoreUploads::Retry();
    Frame();
    EXPECT_FALSE(engine::Prefs::HasKey(PPKey::pendingUploads));
    const int sent = line->sent;
    ScoreUploads::Retry();
    Frame();
    EXPECT_EQ(line->sent, sent);
    cloud::RankingQuery heroOne;
    heroOne.heroId = 1;
    const auto ranked = store->BestScores(heroOne, 10);
    ASSERT_TRUE(ranked);
    ASSERT_EQ(ranked->size(), 1u);
    EXPECT_EQ(ranked->at(0).score, 525);
}

} // namespace
