#include "MenuFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/Selectable.h"
#include "map/MapManager.h"
#include "online/Rank.h"
#include "progression/HeroMenu.h"
#include "online/RewardVideoAdExample.h"
#include "online/StorePlatformStandIn.h"
#include "online/NetworkReminder.h"
#include "ui/GameSetting.h"
#include "ui/InterfaceSize.h"
#include "engine/ui/Canvas.h"
#include "ui/HeroInfoBoard.h"
#include "ui/RemindBoard.h"
#include "ui/Warning.h"

using engine::GameObject;
using engine::Prefs;

namespace {
// The number of presses that would reach something under `root`.
int Pressable(GameObject* root) {
    int n = 0;
    // An inactive object hides everything below it, so its branch counts as 0 and is not searched.
    if (!root->activeSelf()) return 0;
    for (const auto& c : root->components())
        if (auto* s = dynamic_cast<engine::Selectable*>(c.get());
            s && s->interactable && s->isActiveAndEnabled())
            ++n;
    // Children are counted by the same rules, so the total covers the whole tree below the first
    // object.
    for (GameObject* child : root->children())
        n += Pressable(child);
    return n;
}

// Gives the text of the reminder now on screen, or "(none)" when there is none, so that a failed
// comparison still prints something readable.
std::string Shown() {
    const auto* board = engine::Scene::Current().FindObjectOfType<RemindBoard>(false);
    return board ? board->gameObject->GetComponentInChildren<engine::Text>(true)->text
                 : std::string("(none)");
}
} // namespace

TEST_F(MenuTest, FirstStartShowsNoContinueStoresTheVersionAndShowsTheButtonsOncePlayIsAllowed) {
    Start();
    EXPECT_EQ(Top(), menu->gameObject);
    EXPECT_FALSE(menu->continueBt->activeSelf());
    EXPECT_EQ(Prefs::GetString(PPKey::gameVersion), GameManager::version);
    EXPECT_EQ(menu->newGameTt->text, texts->gameMenu[0]);
    EXPECT_EQ(menu->pokedexTt->text, texts->gameMenu[6]);
    EXPECT_EQ(menu->versionTt->text, "v" + GameManager::version);
    EXPECT_TRUE(Logged("SoundManager.PlayBGM song18.mp3 1"));
    // Hidden until the store platform answers.
    EXPECT_FALSE(menu->buttons->activeSelf());
    // Counts over the whole menu, so a button placed outside the hidden group would be noticed
    // too.
    EXPECT_EQ(Pressable(menu->gameObject), 0);
    Answered();
    EXPECT_TRUE(menu->buttons->activeSelf());
    auto* platform = engine::Scene::Current().FindObjectOfType<StorePlatformStandIn>(true);
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->clientId, DeploymentSettings::String("storeClientId"));
    EXPECT_EQ(platform->config.gameId, platform->clientId);
    EXPECT_FALSE(platform->config.showSwitchAccount);
    EXPECT_EQ(platform->playerId, Prefs::GetString(PPKey::gamerID));
    EXPECT_EQ(platform->playerId.size(), 36u);
    EXPECT_EQ(platform->notice, nullptr);
}

TEST_F(MenuTest, ARefusedPlayCheckLeavesNothingPressableAndSaysSo) {
    // The refusing code has to be in place before the check is answered, so it is set ahead of
    // Start().
    DeploymentSettings::Set("storeComplianceCode", 403);
    Start();
    Answered();
    EXPECT_FALSE(menu->buttons->activeSelf());
    // Counted from the parent of all pop-up windows, not just from the menu.
    EXPECT_EQ(Pressable(ui->popUpwindowParent), 0);
    auto* platform = engine::Scene::Current().FindObjectOfType<StorePlatformStandIn>(true);
    ASSERT_NE(platform->notice, nullptr);
    EXPECT_TRUE(platform->notice->activeInHierarchy());
    EXPECT_EQ(platform->notice->GetComponentInChildren<engine::Text>()->text, texts->gameMenu[9]);
    // Reopened, the menu stays closed to play; the platform is not asked again.
    menu->Close();
    ui->CreateGameMenu();
    Answered();
    EXPECT_FALSE(menu->buttons->activeSelf());
}

TEST_F(MenuTest, AStoredRunOfThisVersionContinues) {
    // Continuing needs both a stored run and a stored version equal to the running one; the next
    // test changes the version alone and loses the button.
    Prefs::SetString(PPKey::gameVersion, SOULSTAIR_VERSION);
    Prefs::SetString(PPKey::mapData, StoredRun());
    Start();
    ASSERT_TRUE(menu->continueBt->activeSelf());
    EXPECT_EQ(menu->continueGameTt->text, texts->gameMenu[1]);
    menu->ContinueGame();
    EXPECT_EQ(Windows(), 0u);
    EXPECT_NE(engine::Scene::Current().FindWithTag("hero"), nullptr);
}

// A run left on its first floor stores no floor-entrance run, only its turn: that is enough to continue it.
TEST_F(MenuTest, ARunLeftOnItsFirstFloorContinuesFromItsTurn) {
    Prefs::SetString(PPKey::gameVersion, SOULSTAIR_VERSION);
    Prefs::SetString(PPKey::mapData, StoredRun());
    Start();
    menu->ContinueGame();
    engine::Loop::Run(1.0f);
    ASSERT_TRUE(Prefs::HasKey(PPKey::turnData));
    Prefs::DeleteKey(PPKey::mapData);
    game->map->Exit();
    ui->CreateGameMenu();
    menu = engine::Scene::Current().FindObjectOfType<GameMenu>(false);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->continueBt->activeSelf());
    menu->ContinueGame();
    EXPECT_EQ(Windows(), 0u);
    EXPECT_NE(engine::Scene::Current().FindWithTag("hero"), nullptr);
}

TEST_F(MenuTest, ARunStoredByAnotherVersionIsKeptAsideAndANewGameAsksNothing) {
    const std::string run = StoredRun();
    Prefs::SetString(PPKey::gameVersion, "0.0.1");
    Prefs::SetString(PPKey::mapData, run);
    Prefs::SetString(PPKey::turnData, "a turn of that version");
    Prefs::SetString("mapData.version-0.0.1", "an older copy");
    Start();
    EXPECT_FALSE(menu->continueBt->activeSelf());
    EXPECT_FALSE(Prefs::HasKey(PPKey::mapData));
    EXPECT_FALSE(Prefs::HasKey(PPKey::turnData));
    EXPECT_EQ(Prefs::GetString("turnData.version-0.0.1"), "a turn of that version");
    EXPECT_EQ(Prefs::GetString("mapData.version-0.0.1"), "an older copy");
    EXPECT_EQ(Prefs::GetString("mapData.version-0.0.1.2"), run);
    EXPECT_EQ(Prefs::GetString(PPKey::gameVersion), GameManager::version);
    Answered();
    menu->StartNewGame();
    EXPECT_NE(Top()->GetComponent<HeroMenu>(), nullptr);
    EXPECT_EQ(engine::Scene::Current().FindObjectOfType<Warning>(false), nullptr);
    EXPECT_FALSE(menu->gameObject->activeSelf());
}

TEST_F(MenuTest, ANewGameOverAStoredRunAsksFirst) {
    Prefs::SetString(PPKey::gameVersion, SOULSTAIR_VERSION);
    Prefs::SetString(PPKey::mapData, StoredRun());
    Start();
    Answered();
    menu->StartNewGame();
    auto* warning = Top()->GetComponent<Warning>();
    ASSERT_NE(warning, nullptr);
    // The index picks the question's text: 6 asks about replacing a stored run.
    EXPECT_EQ(warning->warningContIdx, 6);
    // The hero menu must wait for the answer, so the call log may not show it yet.
    EXPECT_FALSE(Logged("UIManager.CreateHeroMenu"));
    // Cancel: the run and the menu stay.
    warning->Cancel();
    EXPECT_EQ(Top(), menu->gameObject);
    EXPECT_TRUE(menu->gameObject->activeSelf());
    EXPECT_TRUE(Prefs::HasKey(PPKey::mapData));
    // Confirm: the run is gone, the menu closed, the hero menu open.
    menu->StartNewGame();
    Top()->GetComponent<Warning>()->Determine();
    EXPECT_NE(Top()->GetComponent<HeroMenu>(), nullptr);
    EXPECT_FALSE(Prefs::HasKey(PPKey::mapData));
    // The closed menu went back to its pool instead of staying hidden among the windows.
    EXPECT_EQ(ui->gameMenuPool.Size(), 1);
}

TEST_F(MenuTest, ChangingTheLanguageInTheSettingsRedrawsTheMenuAtOnce) {
    Start();
    Answered();
    menu->Setting();
    auto* settings = Top()->GetComponent<GameSetting>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(menu->gameObject->activeSelf());
    // The menu is hidden behind the settings at this point, yet its labels must change at once and
    // not when it is shown again.
    settings->SetLanguage(1);
    const Language& zh = game->languages.datas[1];
    EXPECT_EQ(menu->newGameTt->text, zh.gameMenu[0]);
    EXPECT_EQ(menu->settingTt->text, zh.gameMenu[4]);
    EXPECT_EQ(settings->title->text, zh.gameSetting[0]);
    settings->Close();
    EXPECT_TRUE(menu->gameObject->activeSelf());
    // A closed menu listens no more.
    menu->Close();
    // Language 0 is selected after the menu closed, so labels still in language 1 prove that it
    // stopped listening.
    game->languages.SetLanguageId(0);
    EXPECT_EQ(menu->newGameTt->text, zh.gameMenu[0]);
}

TEST_F(MenuTest, TheVideoButtonWaitsOutItsCoolDownByTheServicesClock) {
    // The two answers below mark the edge of the cool-down: 2859999 - 1000000 = 1859999 is one too
    // early, and 1860000 is just enough.
    Prefs::SetString(PPKey::adTime, "1000000");
    Start();
    Answered();
    ASSERT_TRUE(cloud->Answer("GetTime", true, R"({"time": 2859999})"));
    EXPECT_FALSE(menu->adBt->activeSelf());
    // Asks the service for the time again; the button changes when that answer arrives.
    menu->SetADBt();
    ASSERT_TRUE(cloud->Answer("GetTime", true, R"({"time": 2860000})"));
    EXPECT_TRUE(menu->adBt->activeSelf());
    // No answer, or a failed one, keeps the button as it is.
    menu->SetADBt();
    ASSERT_TRUE(cloud->Answer("GetTime", false, ""));
    EXPECT_TRUE(menu->adBt->activeSelf());

    // A watched video pays 2000, hides the button and stores the service's time.
    auto* ads = game->gameObject->AddComponent<RewardVideoAdExample>();
    game->rewardVideoAd = ads;
    const int money = PlayerDataManager::instance()->money();
    // Sets the completion callback. The money is paid from that callback, not from the press.
    menu->WatchAD();
    ASSERT_TRUE(ads->onAdComplete);
    ads->onAdComplete();
    EXPECT_EQ(PlayerDataManager::instance()->money(), money + 2000);
    EXPECT_FALSE(menu->adBt->activeSelf());
    EXPECT_EQ(Shown(), LanguageManager::FillNumber(texts->remind[20], 2000));
    // The reward is paid and the button hidden before this answer comes; the new cool-down start
    // is stored once the service gives its time.
    ASSERT_TRUE(cloud->Answer("GetTime", true, R"({"time": 5000000})"));
    EXPECT_EQ(Prefs::GetString(PPKey::adTime), "5000000");
}

TEST_F(MenuTest, TheStorePageOpensInTheBrowserAndQuitEndsTheProgram) {
    Start();
    Answered();
    menu->OpenRecommend();
    EXPECT_EQ(shell.opened, (std::vector<std::string>{DeploymentSettings::String("storePageUrl") + "?lang=en"}));
    menu->EndGame();
    EXPECT_EQ(shell.quits, 1);
    // A store address that is no web page is never handed to the system.
    DeploymentSettings::Set("storePageUrl", "file:///etc/passwd");
    menu->OpenRecommend();
    EXPECT_EQ(shell.opened.size(), 1u);
}

TEST_F(MenuTest, TheMenusButtonsOpenTheirWindowsOnTop) {
    Start();
    Answered();
    menu->OpenPokedex();
    EXPECT_EQ(Top()->name, "Pokedex");
    // Presses the window's own close button instead of calling Close(), which checks that the
    // button is wired up. The menu can be on top again only if both windows really close.
    Top()->Find("close")->GetComponent<engine::Button>()->Press();
    menu->ProductionStaff();
    EXPECT_EQ(Top()->name, "GameMaker");
    Top()->Find("close")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(Top(), menu->gameObject);
    menu->Leaderboard();
    EXPECT_NE(Top()->GetComponent<Rank>(), nullptr);
}

// The second row's captions keep clear of their buttons' edges in both languages ("Leaderboard" and
// "More games" ran to the right edge).
TEST_F(MenuTest, TheSecondRowsCaptionsKeepAMarginInsideTheirButtons) {
    Start();
    Answered();
    for (int language : {0, 1}) {
        game->languages.SetLanguageId(language);
        for (engine::Text* t : {menu->dailyTt, menu->leaderboardTt, menu->historyTt, menu->pokedexTt,
                                menu->productionStaffTt, menu->recommendTt}) {
            const auto* button = engine::RectTransform::Of(t->gameObject->parent());
            const float right = t->gameObject->transform.localPosition.x + t->PreferredSize().x / 2;
            const float left = t->gameObject->transform.localPosition.x - t->PreferredSize().x / 2;
            EXPECT_LE(right, button->sizeDelta.x / 2 - 16) << language << " " << t->text;
            EXPECT_GE(left, -button->sizeDelta.x / 2 + button->sizeDelta.y - 10) << language << " " << t->text;
            EXPECT_GE(t->fontSize, GameMenu::rowCaptionSize - 4) << t->text;
            EXPECT_LT(t->PreferredSize().y, 1.6f * t->fontSize) << "one line: " << t->text;
        }
    }
}

// A reminder over a window stands clear of its title bar (the nickname reminder over the settings' title),
// over the menu clear of its logo (the offline notice at start), in both languages and interface sizes.
TEST_F(MenuTest, AReminderStandsClearOfTheTopWindowsTitleBarOrTheLogo) {
    Start();
    Answered();
    // The reminder, risen into its place, covers none of `parts` and stays on the screen.
    const auto clear = [this](const char* what, std::vector<GameObject*> parts) {
        engine::Loop::Run(1.0f);
        const auto* board = engine::Scene::Current().FindObjectOfType<RemindBoard>(false);
        ASSERT_NE(board, nullptr) << what;
        const engine::Rect shown = engine::RectTransform::Of(board->gameObject)->CanvasRect();
        for (GameObject* part : parts) {
            ASSERT_NE(part, nullptr) << what;
            const engine::Rect bar = engine::RectTransform::Of(part)->CanvasRect();
            EXPECT_EQ(shown.Intersect(bar).h, 0) << what << " " << part->name << " " << Shown();
        }
        const engine::Rect screen = engine::RectTransform::Of(ui->gameObject)->CanvasRect();
        EXPECT_GE(shown.y, screen.y) << what;
        EXPECT_LE(shown.yMax(), screen.yMax()) << what;
    };
    for (InterfaceSize::Choice size : {InterfaceSize::normal, InterfaceSize::largest}) {
        InterfaceSize::Set(size);
        for (int language : {0, 1}) {
            game->languages.SetLanguageId(language);
            ui->CreateRemindBoard(NetworkReminder::Text(NetworkReminder::offline));
            // On the menu: none of its buttons, nor the logo where a band below the buttons holds it (at
            // the largest size none does, and it stands over the logo's lower part).
            std::vector<engine::Selectable*> buttons;
            menu->gameObject->GetComponentsInChildren<engine::Selectable>(buttons);
            ASSERT_GT(buttons.size(), 6u);
            std::vector<GameObject*> menuParts;
            if (size == InterfaceSize::normal) menuParts.push_back(menu->gameObject->Find("logo"));
            for (engine::Selectable* button : buttons) menuParts.push_back(button->gameObject);
            clear("menu", menuParts);
            menu->Setting();
            ui->CreateRemindBoard(11);
            clear("settings", {Top()->Find("rule"), Top()->Find("title")});
            Top()->GetComponent<GameSetting>()->Close();
        }
    }
    InterfaceSize::Set(InterfaceSize::normal);
}

TEST_F(MenuTest, LeavingARunFromTheHeroBoardComesBackToTheMenu) {
    Start();
    Answered();
    // New game, a hero, start: three presses to a run.
    menu->StartNewGame();
    ASSERT_FALSE(menu->gameObject->activeSelf());
    auto* heroMenu = Top()->GetComponent<HeroMenu>();
    ASSERT_NE(heroMenu, nullptr);
    // The hero is chosen before the start, as a player would do it.
    heroMenu->SelectHero(0);
    heroMenu->StartGame();
    EXPECT_EQ(Windows(), 0u);
    ASSERT_NE(engine::Scene::Current().FindWithTag("hero"), nullptr);
    HeroInfoBoard* board = ui->CreateHeroInfoBoard();
    // The board's settings button opens the settings over the run.
    board->Setting();
    ASSERT_NE(Top()->GetComponent<GameSetting>(), nullptr);
    Top()->GetComponent<GameSetting>()->Close();
    // Asks first, like a new game over a stored run; Determine() on the warning is what leaves the
    // run.
    board->BackGameMenu();
    Top()->GetComponent<Warning>()->Determine();
    EXPECT_EQ(Top(), menu->gameObject);
    EXPECT_TRUE(menu->gameObject->activeSelf());
    EXPECT_EQ(engine::Scene::Current().FindWithTag("hero"), nullptr);
    // No second Answered() is needed: play was allowed earlier in this session, so the reopened
    // menu shows its buttons directly.
    EXPECT_TRUE(menu->buttons->activeSelf());
}

// The first frame drawn with the buttons shows each where it stays: no frame with Quit where New game comes.
TEST_F(MenuTest, EveryDrawnFrameShowsTheButtonsWhereTheyStay) {
    Start();
    engine::SceneRenderer renderer;
    engine::DrawList list;
    std::vector<engine::Vec3> drawn;
    engine::GameObject* newGame = menu->newGameTt->gameObject->parent();
    for (int frame = 0; frame < 90; ++frame) {
        engine::Loop::Tick(1 / 60.f);
        renderer.Build(list);
        if (menu->buttons->activeInHierarchy()) drawn.push_back(newGame->transform.localPosition);
    }
    ASSERT_FALSE(drawn.empty());
    for (const engine::Vec3& at : drawn) {
        EXPECT_EQ(at.x, drawn.back().x);
        EXPECT_EQ(at.y, drawn.back().y);
    }
}
