#include "RunEndFixture.h"
#include "engine/Base64.h"
#include "replay/RunRecord.h"

#include "actors/Hero.h"
#include "engine/ui/InputField.h"
#include "progression/HeroMenu.h"
#include "ui/Ending.h"
#include "ui/GameMenu.h"
#include "ui/GameOver.h"
#include "ui/GameSetting.h"
#include "ui/RemindBoard.h"

namespace {
int SoulOfQuality(const ConfigManager& config, int quality, int skip = 0) {
    for (const SoulInfo& s : config.soulInfos)
        if (s.quality == quality && skip-- == 0) return s.id;
    return -1;
}

std::string TextOf(engine::Text* t) {
    return t ? t->text : "";
}

// The reminder on screen, or "(none)".
std::string ShownRemind() {
    const auto* board = engine::Scene::Current().FindObjectOfType<RemindBoard>(false);
    return board ? board->gameObject->GetComponentInChildren<engine::Text>(true)->text : std::string("(none)");
}

// The run's record goes with its score (base64 of the record's text): taken out here after a look at it.
void TakeRecord(engine::ordered_json& sent) {
    ASSERT_TRUE(sent.contains("run"));
    const std::optional<std::string> bytes = engine::Base64::Decode(sent["run"].get<std::string>());
    ASSERT_TRUE(bytes);
    std::string error;
    const std::optional<RunRecord> record = ReadRunRecord(*bytes, &error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(record->heroId, 0);
    sent.erase("run");
}
} // namespace

// The prize and the three scores, from the run's difficulty, floor, souls and minutes.
TEST_F(RunEndTest, PrizeAndScoresFollowTheRun) {
    EXPECT_EQ(GameOver::GetPrize(0, 50), 5100);
    EXPECT_EQ(GameOver::GetPrize(1, 12), 1950);
    EXPECT_EQ(GameOver::GetPrize(2, 0), 200);
    EXPECT_EQ(Ending::GetDifficultyScore(0), 250);
    EXPECT_EQ(Ending::GetDifficultyScore(2), 750);
    const ConfigManager& config = parts.game->configManager;
    const int blueA = SoulOfQuality(config, 0), blueB = SoulOfQuality(config, 0, 1),
              golden = SoulOfQuality(config, 2);
    ASSERT_GE(blueB, 0);
    ASSERT_GE(golden, 0);
    EXPECT_EQ(Ending::GetSoulScore({{blueA, 3}, {blueB, 1}, {golden, 2}}, config), 44);
    const struct {
        int64_t minutes;
        int32_t difficulty;
        int32_t score;
    } times[] = {{70, 2, 250}, {120, 2, 0},  {500, 2, 0}, {30, 0, 300},
                 {31, 0, 295}, {-5, 1, 300}, {45, 1, 300}};
    for (const auto& t : times)
        EXPECT_EQ(Ending::GetTimeScore(t.minutes, t.difficulty), t.score) << t.minutes;
}

// A fall with no revive left opens the game-over window: the prize is paid and the stored run deleted at
// once; back pays the run's money and leads to the hero menu over a cleared board.
TEST_F(RunEndTest, GameOverPaysThePrizeDeletesTheRunAndBackPaysTheRunMoney) {
    map->mapData.level = 12;
    map->mapData.difficulty = 1;
    map->money(300);
    StoreRun();
    const int before = PlayerMoney();
    engine::GameObject* heroObj = engine::Scene::Current().FindWithTag("hero");
    ASSERT_NE(heroObj, nullptr);
    ui->CreateRemindBoard("The enemies could finish you next round!");
    heroObj->GetComponent<Hero>()->Death();
    auto* window = Top() ? Top()->GetComponent<GameOver>() : nullptr;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(engine::Scene::Current().FindObjectOfType<RemindBoard>(false), nullptr)
        << "the floor's reminder is put away";
    EXPECT_EQ(PlayerMoney(), before + 1950);
    EXPECT_FALSE(engine::Prefs::HasKey(PPKey::mapData));
    EXPECT_EQ(TextOf(window->prize), texts->gameOver[2] + "1950");
    EXPECT_TRUE(window->adBt->activeSelf());
    // A second fall (a blow landing in the same round) opens nothing more and pays nothing more.
    ui->CreateGameOver();
    EXPECT_EQ(ui->popUpwindowParent->children().size(), 1u);
    EXPECT_EQ(PlayerMoney(), before + 1950);

    Press(window->gameObject, "back");
    EXPECT_EQ(PlayerMoney(), before + 1950 + 300);
    EXPECT_EQ(map->money(), 0);
    EXPECT_TRUE(engine::Scene::Current().FindGameObjectsWithTag("hero").empty());
    ASSERT_NE(Top(), nullptr);
    EXPECT_NE(Top()->GetComponent<GameMenu>(), nullptr);
}

// One video per opening pays a second prize into the run's money; a reward that comes after back is pressed
// goes to the player's money instead of being lost with the finished run.
TEST_F(RunEndTest, TheVideoPaysOnceAndALateRewardReachesThePlayer) {
    map->mapData.level = 4;
    ui->CreateGameOver();
    auto* window = Top()->GetComponent<GameOver>();
    const int prize = GameOver::GetPrize();
    Press(window->gameObject, "adBt");
    ASSERT_TRUE(video->onAdComplete);
    video->onAdComplete();
    EXPECT_EQ(map->money(), prize);
    EXPECT_FALSE(window->adBt->activeSelf());

    const int afterOpen = PlayerMoney();
    // A second video asked for before back, rewarded after it.
    window->WatchAD();
    Press(window->gameObject, "back");
    // Money is kept as a fraction and read back rounded up: an amount may read 1 more.
    EXPECT_NEAR(PlayerMoney(), afterOpen + prize, 1);
    video->onAdComplete();
    EXPECT_NEAR(PlayerMoney(), afterOpen + 2 * prize, 2);
}

// The ending scores at once without the time, adds the time score when the clock answers, and an answer that
// comes after the window was left never writes over the next ending's scores.
TEST_F(RunEndTest, EndingScoresAndALateClockAnswerIsIgnored) {
    map->mapData.level = 50;
    map->mapData.difficulty = 2;
    engine::Prefs::SetString(PPKey::startTime, std::to_string(1'000'000'000'000LL));
    StoreRun();
    const int before = PlayerMoney();
    ui->CreateEnding();
    auto* ending = Top()->GetComponent<Ending>();
    ASSERT_NE(ending, nullptr);
    EXPECT_EQ(PlayerMoney(), before + GameOver::GetPrize(2, 50));
    EXPECT_FALSE(engine::Prefs::HasKey(PPKey::mapData));
    EXPECT_EQ(ending->dfScore, 750);
    EXPECT_EQ(ending->ttScore, 750);
    EXPECT_EQ(TextOf(ending->title), texts->ending[8]);
    ASSERT_EQ(cloud->pending.size(), 1u);
    cloud->pending[0](true, R"({"time":)" + std::to_string(1'000'000'000'000LL + 70 * 60000 + 59000) + "}");
    EXPECT_EQ(ending->tScore, 250);
    EXPECT_EQ(ending->ttScore, 1000);
    EXPECT_EQ(TextOf(ending->totalScore), texts->ending[1] + "1000");
    EXPECT_NE(TextOf(ending->score).find(texts->ending[4] + "250"), std::string::npos);

    // Left, then the next run ends: the first window's second answer must not touch the new scores.
    auto first = cloud->pending[0];
    ending->BackStartMenu();
    map->StartNewGame(0, Difficulty::Normal);
    map->mapData.level = 50;
    ui->CreateEnding();
    ending = Top()->GetComponent<Ending>();
    ASSERT_NE(ending, nullptr);
    EXPECT_EQ(ending->ttScore, 250);
    first(true, R"({"time":)" + std::to_string(1'000'000'000'000LL + 10 * 60000) + "}");
    EXPECT_EQ(ending->tScore, 0);
    EXPECT_EQ(ending->ttScore, 250);

    // Without any stored start time the time score is 0, not a failure; a failed answer changes nothing.
    engine::Prefs::DeleteKey(PPKey::startTime);
    cloud->pending.back()(true, R"({"time":1700000000000})");
    EXPECT_EQ(ending->tScore, 0);
    cloud->pending.back()(false, "");
    EXPECT_EQ(ending->ttScore, 250);
}

// Upload without a nickname opens the settings over the ending and stays, paying nothing; with the nickname
// saved there the score goes with its keys in order, and the window leads back.
TEST_F(RunEndTest, UploadAsksForANicknameThenSendsTheScore) {
    map->mapData.level = 50;
    map->mapData.souls = {{3, 2}};
    map->money(120);
    engine::Prefs::SetString(PPKey::gamerID, "player-1");
    ui->CreateEnding();
    auto* ending = Top()->GetComponent<Ending>();
    ASSERT_NE(ending, nullptr);
    const int afterPrize = PlayerMoney();
    CallLog::Clear();
    Press(ending->gameObject, "upload");
    auto* settings = Top()->GetComponent<GameSetting>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(ending->gameObject->parent(), ui->popUpwindowParent);
    EXPECT_EQ(PlayerMoney(), afterPrize);
    EXPECT_TRUE(cloud->calls.empty());
    const auto& log = CallLog::Entries();
    EXPECT_NE(std::find(log.begin(), log.end(), "UIManager.CreateRemindBoard remind[11]"), log.end());

    settings->inputField->SetText("  Ada  ");
    settings->SetNickname();
    settings->Close();
    ASSERT_EQ(Top(), ending->gameObject);
    Press(ending->gameObject, "upload");
    EXPECT_EQ(engine::Prefs::GetString(PPKey::userName), "Ada");
    EXPECT_EQ(PlayerMoney(), afterPrize + 120);
    EXPECT_EQ(ShownRemind(), texts->remind[12]);
    EXPECT_NE(Top(), ending->gameObject);
    // The score waits for the run's clock answer, which brings its time points, though the window was left.
    EXPECT_TRUE(cloud->calls.empty());
    const int32_t withoutTime = ending->ttScore;
    engine::Prefs::SetString(PPKey::startTime, "1000000000000");
    ASSERT_FALSE(cloud->pending.empty()); // the ending's first; the main menu asks the clock too
    cloud->pending[0](true, R"({"time":1000000060000})");
    ASSERT_EQ(cloud->calls.size(), 1u);
    EXPECT_EQ(cloud->calls[0].name, "SetScore");
    engine::ordered_json sent = cloud->calls[0].param;
    EXPECT_EQ(sent["requestId"].get<std::string>().size(), 36u);
    sent.erase("requestId");
    TakeRecord(sent);
    EXPECT_EQ(sent.dump(), R"({"id":"player-1","score":)" + std::to_string(withoutTime + 300) +
                               R"(,"nickname":"Ada","heroId":0,"souls":[{"id":3,"amount":2}]})");
}

// An upload after the clock has failed goes at once without the time points; one after it has answered goes
// at once with them.
TEST_F(RunEndTest, UploadAfterTheClockAnsweredOrFailedGoesAtOnce) {
    engine::Prefs::SetString(PPKey::userName, "Ada");
    engine::Prefs::SetString(PPKey::startTime, "1000000000000");
    for (const bool clockAnswers : {false, true}) {
        cloud->calls.clear();
        cloud->pending.clear();
        ui->CreateEnding();
        auto* ending = Top()->GetComponent<Ending>();
        ASSERT_NE(ending, nullptr);
        const int32_t withoutTime = ending->ttScore;
        ASSERT_EQ(cloud->pending.size(), 1u);
        cloud->pending[0](clockAnswers, clockAnswers ? R"({"time":1000000060000})" : "");
        Press(ending->gameObject, "upload");
        ASSERT_EQ(cloud->calls.size(), 1u);
        EXPECT_EQ(cloud->calls[0].param["score"], withoutTime + (clockAnswers ? 300 : 0)) << clockAnswers;
    }
}

// The game-over window shows the floor reached and the run's soul score; its upload asks for a nickname
// first, like the ending's, then sends the run to the deepest-floor board, says so, and leads back.
TEST_F(RunEndTest, GameOverShowsTheFloorAndSoulScoreAndUploadsTheRunToTheDeepestBoard) {
    const ConfigManager& config = parts.game->configManager;
    const int blue = SoulOfQuality(config, 0), golden = SoulOfQuality(config, 2);
    map->mapData.level = 13;
    map->mapData.souls = {{blue, 3}, {golden, 1}};
    map->money(40);
    engine::Prefs::SetString(PPKey::gamerID, "player-1");
    engine::Prefs::DeleteKey(PPKey::userName);
    engine::Scene::Current().FindWithTag("hero")->GetComponent<Hero>()->Death();
    auto* window = Top() ? Top()->GetComponent<GameOver>() : nullptr;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(window->floor), texts->gameOver[4] + "14");
    EXPECT_EQ(TextOf(window->score), texts->gameOver[5] + "28");
    EXPECT_EQ(TextOf(window->uploadBt), texts->gameOver[6]);

    const int afterPrize = PlayerMoney();
    Press(window->gameObject, "upload");
    ASSERT_NE(Top()->GetComponent<GameSetting>(), nullptr);
    EXPECT_TRUE(cloud->calls.empty());
    EXPECT_EQ(PlayerMoney(), afterPrize);
    engine::Prefs::SetString(PPKey::userName, "Ada");
    // The run's start token goes with its score, so the service can tell when and which run it was.
    engine::Prefs::SetString(PPKey::startToken, "s1.start");
    Top()->GetComponent<GameSetting>()->Close();
    ASSERT_EQ(Top(), window->gameObject);
    Press(window->gameObject, "upload");
    ASSERT_EQ(cloud->calls.size(), 1u);
    EXPECT_EQ(cloud->calls[0].name, "SetScore");
    EXPECT_EQ(cloud->calls[0].param["requestId"].get<std::string>().size(), 36u);
    cloud->calls[0].param.erase("requestId");
    TakeRecord(cloud->calls[0].param);
    EXPECT_EQ(cloud->calls[0].param.dump(),
              R"({"id":"player-1","score":28,"nickname":"Ada","heroId":0,"souls":[{"id":)" + std::to_string(blue) +
                  R"(,"amount":3},{"id":)" + std::to_string(golden) +
                  R"(,"amount":1}],"board":"deepest","floor":14,"token":"s1.start"})");
    // The reminder says what went where: the floor, to the Deepest board (not the ending's "Score sent!").
    EXPECT_EQ(ShownRemind(), "Floor 14 sent to the Deepest board!");
    EXPECT_EQ(PlayerMoney(), afterPrize + 40);
    ASSERT_NE(Top(), nullptr);
    EXPECT_NE(Top()->GetComponent<GameMenu>(), nullptr);
}
