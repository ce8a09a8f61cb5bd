#include "MenuFixture.h"

#include "actors/Actor.h"
#include "audio/SoundManager.h"
#include "core/SoundEffectPath.h"
#include "map/MapManager.h"
#include "engine/AudioMixer.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/world/ParticleBurst.h"
#include "online/NetworkReminder.h"
#include "ui/GameLabel.h"
#include "ui/GameSetting.h"
#include "ui/KeyLegend.h"
#include "ui/ReadableText.h"
#include "ui/RemindBoard.h"
#include "ui/Accessibility.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"

#include <map>

using engine::Prefs;

class GameSettingTest : public MenuTest {
  protected:
    // Clears the call log after opening, so that a test sees just the calls its own steps cause.
    GameSetting* Open() {
        ui->CreateGameSetting();
        auto* w = Top()->GetComponent<GameSetting>();
        EXPECT_NE(w, nullptr);
        CallLog::Clear();
        return w;
    }
    std::string Shown() const {
        const auto* board = engine::Scene::Current().FindObjectOfType<RemindBoard>(false);
        return board ? board->gameObject->GetComponentInChildren<engine::Text>(true)->text
                     : std::string("(none)");
    }
    // Counts the reminders on screen, to show that one action raises one reminder and that it has
    // faded before the next.
    size_t Boards() const { return engine::Scene::Current().FindObjectsOfType<RemindBoard>(false).size(); }
    // Counts the rows of the language list, which exist while the list is folded out.
    size_t Entries(GameSetting* w) const { return w->langScrViewContent->gameObject->children().size(); }
};

TEST_F(GameSettingTest, OpensOnTheStoredValuesWithTheirPercentages) {
    // Stored decibels over the sliders' -40 to 0 dB: -35 dB is an eighth of the way up. Nothing stored
    // plays (and shows) as the sound manager's default of 0.5 dB, at the top.
    Prefs::SetFloat(PPKey::musicVolume, -35);
    Prefs::SetString(PPKey::userName, "Rook");
    Prefs::SetInt(PPKey::fastMode, 1);
    Start();
    GameSetting* w = Open();
    EXPECT_EQ(w->musicSlider->value(), -35);
    // (-35 + 40) / 40 is 12.5 percent, and the half is rounded to the even neighbour, 12.
    EXPECT_EQ(w->musicValue->text, "12%");
    EXPECT_EQ(w->musicEffectSlider->value(), 0);
    EXPECT_EQ(w->musicEffectValue->text, "100%");
    EXPECT_EQ(w->inputField->text(), "Rook");
    EXPECT_TRUE(w->fastModeToggle->isOn());
    EXPECT_FALSE(w->langScrView->activeSelf());
    EXPECT_EQ(w->title->text, texts->gameSetting[0]);
    EXPECT_EQ(w->fastModeTt->text, texts->gameSetting[7]);
    EXPECT_EQ(w->currLanguage->text, texts->name);
    // A stored 0 is the top too; a value below the range shows at its bottom.
    w->Close();
    // Stored values are read on opening, so the window is closed before they change and opened
    // again to show them.
    Prefs::SetFloat(PPKey::musicVolume, 0);
    Prefs::SetFloat(PPKey::SDEVolume, -90);
    w = Open();
    EXPECT_EQ(w->musicValue->text, "100%");
    EXPECT_EQ(w->musicEffectValue->text, "0%");
}

TEST_F(GameSettingTest, SlidersSetTheMixersDecibelsAndStoreThem) {
    Start();
    GameSetting* w = Open();
    engine::AudioMixer* mixer = game->soundManager->mixer;
    ASSERT_NE(mixer, nullptr);
    // db is the slider's value, shown the label beside it and heard the mixer's level. Halves go
    // to the even neighbour: -25 gives 15 / 40 = 37.5 percent and shows 38, while -35 gives 12.5
    // and shows 12. The bottom of the slider, -40, is stored as it is but sent to the mixer as
    // -80.
    const struct {
        float db;
        const char* shown;
        float heard;
    } cases[] = {{-25, "38%", -25}, {-20, "50%", -20}, {-35, "12%", -35}, {0, "100%", 0}, {-40, "0%", -80}};
    for (const auto& c : cases) {
        w->musicSlider->SetValue(c.db);
        EXPECT_EQ(w->musicValue->text, c.shown) << c.db;
        EXPECT_EQ(Prefs::GetFloat(PPKey::musicVolume), c.db);
        // Starts at a value that no case expects, so a level left unwritten would fail the
        // comparison.
        float heard = 1;
        ASSERT_TRUE(mixer->GetFloat("MusicVolume", heard));
        EXPECT_EQ(heard, c.heard) << c.db;
    }
    // The effects slider has its own label, preference key and mixer parameter, and must not be
    // wired to those of the music.
    w->musicEffectSlider->SetValue(-20);
    EXPECT_EQ(w->musicEffectValue->text, "50%");
    EXPECT_EQ(Prefs::GetFloat(PPKey::SDEVolume), -20);
    float effects = 1;
    ASSERT_TRUE(mixer->GetFloat("SoundEffectVolume", effects));
    EXPECT_EQ(effects, -20);
    w->fastModeToggle->SetIsOn(true);
    EXPECT_EQ(Prefs::GetInt(PPKey::fastMode), 1);
    w->fastModeToggle->SetIsOn(false);
    EXPECT_EQ(Prefs::GetInt(PPKey::fastMode), 0);
}

TEST_F(GameSettingTest, TheNicknameIsFilteredAsItIsTypedAndSavedOnlyWhenSet) {
    Start();
    GameSetting* w = Open();
    // An empty name is refused with a reminder, and the key must stay absent rather than hold an
    // empty string.
    w->inputField->SetText("");
    w->SetNickname();
    EXPECT_EQ(Shown(), texts->remind[10]);
    EXPECT_EQ(Boards(), 1u);
    EXPECT_FALSE(Prefs::HasKey(PPKey::userName));
    engine::Loop::Run(5.5f); // the reminder fades before the next one
    ASSERT_EQ(Boards(), 0u);
    w->inputField->SetText("Big");
    // Append stands for typing at the end of the field. The filter swaps the four letters for four
    // asterisks, so the text keeps its length and later typing goes on behind them.
    w->inputField->Append("SHIT");
    EXPECT_EQ(w->inputField->text(), "Big****");
    w->inputField->Append("!");
    EXPECT_EQ(w->inputField->text(), "Big****!");
    // This call is what stores the name, in its filtered form; typing alone leaves the preferences
    // as they were.
    w->SetNickname();
    EXPECT_EQ(Prefs::GetString(PPKey::userName), "Big****!");
    // A kept name is confirmed, in the player's language.
    EXPECT_EQ(Shown(), texts->remind[GameSetting::nicknameSaved]);
    EXPECT_FALSE(texts->remind[GameSetting::nicknameSaved].empty());
    EXPECT_EQ(Boards(), 1u);
}

TEST_F(GameSettingTest, OnlyTheFieldThatTakesTheKeysShowsItsRimAndABlinkingCaret) {
    Start();
    GameSetting* w = Open();
    w->inputField->SetText("Rook");
    w->inputCode->SetText("AB");
    // The rim and the displayed text are brought up to date by a frame, so one has to pass before
    // they are checked.
    engine::Loop::Tick(1.0f / 60);
    EXPECT_FALSE(w->inputField->focusMark->activeSelf());
    EXPECT_FALSE(w->inputCode->focusMark->activeSelf());
    EXPECT_EQ(w->inputField->textComponent->text, "Rook");
    // Both fields take a turn, so the second round also proves that the focus moving away clears
    // the first field's rim and caret.
    for (engine::InputField* focused : {w->inputField, w->inputCode}) {
        engine::InputField* other = focused == w->inputField ? w->inputCode : w->inputField;
        engine::Input::SetFocus(focused);
        // Land at the start of a blink period, then watch one on and one off half.
        engine::Loop::Run(static_cast<float>(1000000 - engine::Clock::UnscaledTimeUs() % 1000000) / 1e6f +
                          0.05f);
        // With the clock at 2300000 microseconds, the run above lasts 0.7 + 0.05 seconds and ends
        // at 3.05, in the lit half of a one-second period. The half second below then leads to
        // 3.55, in the dark half.
        EXPECT_TRUE(focused->focusMark->activeSelf());
        EXPECT_FALSE(other->focusMark->activeSelf());
        // The caret is added to the displayed text alone; text() stays without it, so it cannot
        // end up in a saved name.
        EXPECT_EQ(focused->textComponent->text, focused->text() + "|");
        EXPECT_EQ(other->textComponent->text, other->text());
        // The idle loop does not sleep through the blink.
        EXPECT_EQ(engine::Loop::QuietUs(), 0);
        engine::Loop::Run(0.5f);
        EXPECT_EQ(focused->textComponent->text, focused->text());
        // The rim does not blink with the caret: it stays for as long as the field has the focus.
        EXPECT_TRUE(focused->focusMark->activeSelf());
    }
    engine::Input::SetFocus(nullptr);
    engine::Loop::Tick(1.0f / 60);
    EXPECT_FALSE(w->inputCode->focusMark->activeSelf());
    EXPECT_EQ(w->inputCode->textComponent->text, "AB");
}

TEST_F(GameSettingTest, TheLanguageListFoldsOutAndTheSameLanguageOnlyClosesIt) {
    Start();
    GameSetting* w = Open();
    w->DisplayLanguages();
    ASSERT_TRUE(w->langScrView->activeSelf());
    ASSERT_EQ(Entries(w), game->languages.datas.size());
    auto* first = w->langScrViewContent->gameObject->children()[0];
    EXPECT_EQ(first->GetComponentInChildren<engine::Text>()->text, "English");
    // Picking the language already in use changes nothing, but still folds the list away and
    // removes its rows.
    first->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(game->languages.languageId, 0);
    EXPECT_FALSE(w->langScrView->activeSelf());
    EXPECT_EQ(Entries(w), 0u);
    // Folded out twice, the list shows each language once; the second press folds it away.
    w->DisplayLanguages();
    w->DisplayLanguages();
    EXPECT_FALSE(w->langScrView->activeSelf());
    w->DisplayLanguages();
    // Two rows and not more, so rows from earlier openings were cleared and not added to.
    EXPECT_EQ(Entries(w), 2u);
    // Picking another language stores its index and redraws this window while it is still open.
    w->langScrViewContent->gameObject->children()[1]->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(game->languages.languageId, 1);
    EXPECT_EQ(Prefs::GetInt(PPKey::gameLang), 1);
    EXPECT_EQ(w->title->text, game->languages.datas[1].gameSetting[0]);
    EXPECT_EQ(w->currLanguage->text, game->languages.datas[1].name);
}

TEST_F(GameSettingTest, ARedeemedCodeOf500PaysAndIsMarkedCollected) {
    Start();
    GameSetting* w = Open();
    const int money = PlayerDataManager::instance()->money();
    w->inputCode->SetText("WINTER-500");
    w->RedeemRewards();
    EXPECT_TRUE(ui->waitMask->activeSelf());
    ASSERT_EQ(cloud->Count("RedeemRewards"), 1u);
    const std::string body = cloud->calls.back().body;
    EXPECT_EQ(engine::json::parse(body)["id"], "WINTER-500");
    ASSERT_TRUE(cloud->Answer("RedeemRewards", true, R"({"code":1,"value":500})"));
    EXPECT_FALSE(ui->waitMask->activeSelf());
    EXPECT_EQ(PlayerDataManager::instance()->money(), money + 500);
    EXPECT_EQ(Shown(), LanguageManager::FillNumber(texts->remind[20], 500));
    ASSERT_EQ(cloud->Count("CompletionOfCollection"), 1u);
    EXPECT_EQ(cloud->calls.back().body, body);
}

TEST_F(GameSettingTest, RefusedEmptyAndFailedCodesPayNothing) {
    Start();
    GameSetting* w = Open();
    const int money = PlayerDataManager::instance()->money();
    w->RedeemRewards();
    EXPECT_EQ(Shown(), texts->remind[9]);
    EXPECT_EQ(cloud->Count("RedeemRewards"), 0u);
    // A refusal says the code is not valid; an answer that is no redemption's (garbage) says the service's
    // answer could not be read, never that the code is not valid; no answer says the code is pending.
    const std::string unreadable = NetworkReminder::Text(NetworkReminder::unreadable);
    const struct {
        bool success;
        const char* answer;
        std::string shown;
    } cases[] = {{true, R"({"code":0,"value":0})", texts->remind[9]},
                 {true, "not json", unreadable},
                 {true, R"({"value":900})", unreadable},
                 {false, "", texts->keeping[0]}};
    for (const auto& c : cases) {
        CallLog::Clear();
        ui->CreateRemindBoard("before");
        w->inputCode->SetText("CODE");
        w->RedeemRewards();
        ASSERT_TRUE(cloud->Answer("RedeemRewards", c.success, c.answer)) << c.answer;
        EXPECT_FALSE(ui->waitMask->activeSelf()) << c.answer;
        EXPECT_EQ(Shown(), c.shown) << c.answer;
    }
    EXPECT_EQ(cloud->Count("CompletionOfCollection"), 0u);
    EXPECT_EQ(PlayerDataManager::instance()->money(), money);
}

// Large text and high contrast reach every text over the board as it is next shown: a reminder, the floor's
// banner, the money counter and a hint grow, and stand on a solid plate (dark under light
// letters with a dark rim round them, light under dark letters).
TEST_F(GameSettingTest, LargeTextAndHighContrastReachEveryTextOverTheBoard) {
    Start();
    struct Seen {
        int size;
        float plateAlpha;
        bool outline;
    };
    const auto showAll = [&] {
        ui->CreateRemindBoard(13);
        ui->CreateMapLayerBoard(3);
        ui->CreateNumberBoard(false, 1, 5);
        ui->CreateTutorials(0, {3, 3, 0});
        engine::Loop::Run(0.2f);
        std::map<std::string, Seen> seen;
        for (const ReadableText* r : engine::Scene::Current().FindObjectsOfType<ReadableText>(false)) {
            if (!r->gameObject->activeInHierarchy()) continue;
            const std::string name = r->gameObject->parent()->name + "/" + r->gameObject->name;
            seen[name] = {r->text()->fontSize, r->plate() ? r->plate()->color.a : -1, r->text()->outline};
        }
        return seen;
    };
    const auto plain = showAll();
    for (const char* expected : {"RemindBoard/Text", "MapLayerBoard/Text", "NumberBoard/currNum", "chatRect/content"})
        EXPECT_EQ(plain.count(expected), 1u) << expected;
    GameSetting* w = Open();
    w->largeTextToggle->SetIsOn(true);
    w->highContrastToggle->SetIsOn(true);
    w->Close();
    const auto aided = showAll();
    for (const auto& [name, before] : plain) {
        ASSERT_EQ(aided.count(name), 1u) << name;
        const Seen& now = aided.at(name);
        EXPECT_EQ(now.size, static_cast<int>(before.size * Accessibility::largeTextScale)) << name;
        if (before.plateAlpha >= 0) EXPECT_EQ(now.plateAlpha, 1.0f) << name;
    }
    EXPECT_TRUE(aided.at("RemindBoard/Text").outline) << "light letters get a dark rim";
    EXPECT_FALSE(aided.at("chatRect/content").outline) << "dark letters on a light plate need none";
}

// The page opens in the game's language, whatever the browser's is.
TEST_F(GameSettingTest, TheRewardCodePageOpensInTheBrowserInTheGamesLanguage) {
    Start();
    GameSetting* w = Open();
    w->GetRewardCode();
    game->languages.SetLanguageId(1);
    w->GetRewardCode();
    const std::string page = DeploymentSettings::String("rewardCodePageUrl");
    EXPECT_EQ(shell.opened, (std::vector<std::string>{page + "?lang=en", page + "?lang=zh"}));
}

// The switch for less motion is stored and calms the bursts at once; the keys button opens the legend, whose
// rows name the keys of the binding table in the player's language.
TEST_F(GameSettingTest, ReducedMotionIsStoredAndTheKeysButtonOpensTheLegend) {
    Start();
    GameSetting* w = Open();
    EXPECT_EQ(w->reducedMotionTt->text, texts->gameSetting[23]);
    EXPECT_FALSE(w->reducedMotionToggle->isOn());
    w->reducedMotionToggle->SetIsOn(true);
    EXPECT_EQ(Prefs::GetInt(PPKey::reducedMotion, 0), 1);
    EXPECT_TRUE(engine::ParticleBurst::calm());
    w->Close();
    EXPECT_TRUE(Open()->reducedMotionToggle->isOn());
    w = Top()->GetComponent<GameSetting>();
    w->reducedMotionToggle->SetIsOn(false);
    EXPECT_FALSE(engine::ParticleBurst::calm());

    // High contrast puts a dark plate under the next words over the board.
    w->highContrastToggle->SetIsOn(true);
    EXPECT_EQ(Prefs::GetInt(PPKey::highContrast, 0), 1);
    ui->CreateLabel("Poisoned", {3, 3, 0}, "#00ff00", 0);
    const auto* label = engine::Scene::Current().FindObjectOfType<GameLabel>(false);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->plate->activeSelf());
    EXPECT_GT(engine::RectTransform::Of(label->plate)->sizeDelta.x, label->text->PreferredSize().x);
    EXPECT_EQ(label->text->fontSize, GameLabel::fontSize);
    w->largeTextToggle->SetIsOn(true);  // and large text makes the next ones larger
    ui->CreateLabel("Poisoned", {5, 3, 0}, "#00ff00", 0);
    int larger = 0;
    for (const auto* l : engine::Scene::Current().FindObjectsOfType<GameLabel>(false))
        larger += l->text->fontSize > GameLabel::fontSize;
    EXPECT_EQ(larger, 1);

    w->gameObject->Find("keys")->GetComponent<engine::Button>()->Press();
    auto* legend = Top()->GetComponent<KeyLegend>();
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->title->text, texts->gameSetting[KeyLegend::titleText]);
    const struct {
        size_t row;
        const char* keys;
        const char* pad;
    } rows[] = {{0, "↑  W  ↓  S  ←  A  →  D", "↑  ↓  ←  →"}, {1, "Enter  Space", "A"}, {3, "1  R", ""},
                {7, "Tab  Shift+Tab", "RB  LB"}, {8, "Esc", "B"}, {9, "", "Start"}};
    for (const auto& r : rows) {
        EXPECT_EQ(legend->rows[r.row].keys->text, r.keys) << r.row;
        EXPECT_EQ(legend->rows[r.row].pad->text, r.pad) << r.row;
        EXPECT_FALSE(legend->rows[r.row].action->text.empty()) << r.row;
    }
    engine::Input::KeyDown(engine::Key::Escape);  // back to the settings
    EXPECT_EQ(Top()->GetComponent<GameSetting>(), w);
}

// Fast mode turned on mid-floor reaches every actor on it at once, not only those of the next floor.
TEST_F(GameSettingTest, FastModeReachesTheActorsOnTheFloorAtOnce) {
    Start();
    game->map->StartNewGame(0, Difficulty::Normal);
    engine::Loop::Run(1.5f);
    const auto actors = engine::Scene::Current().FindObjectsOfType<Actor>(false);
    ASSERT_GT(actors.size(), 1u);
    GameSetting* w = Open();
    w->fastModeToggle->SetIsOn(true);
    for (const Actor* actor : actors) EXPECT_EQ(actor->fastModeRes, 1);
    w->fastModeToggle->SetIsOn(false);
    for (const Actor* actor : actors) EXPECT_EQ(actor->fastModeRes, 0);
}

// Buttons whose handlers a window replaces (language entries, soul icons) still click.
TEST_F(GameSettingTest, LanguageEntriesAndSoulIconsClick) {
    Start();
    GameSetting* w = Open();
    w->DisplayLanguages();
    ASSERT_GT(Entries(w), 0u);
    const std::string click = std::string("SoundManager.PlayEffect ") + SoundEffectPath::click + " 1";
    CallLog::Clear();
    w->langScrViewContent->gameObject->children()[0]->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(Logged(click));
    engine::GameObject* icon = ui->CreateSoulObj(3, w->gameObject, -1, false);
    int pressed = 0;
    icon->GetComponent<engine::Button>()->onClick.AddListener([&] { ++pressed; });
    CallLog::Clear();
    icon->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(Logged(click));
}
