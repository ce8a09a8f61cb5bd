#include "../ui/RunEndFixture.h"

#include "TempFolder.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "progression/HeroMenu.h"

namespace {
void GiveMoney(int amount) { PlayerDataManager::instance()->money(amount); }
} // namespace

class HeroMenuTest : public RunEndTest {
protected:
    HeroMenu* Open() {
        map->Exit();
        ui->CreateHeroMenu();
        return Top() ? Top()->GetComponent<HeroMenu>() : nullptr;
    }
    static int Stars(const HeroMenu* menu) {
        int lit = 0;
        for (engine::GameObject* star : menu->starGp->children()) lit += star->activeSelf() ? 1 : 0;
        return lit;
    }
    bool Reminded(int idx) const {
        const auto& log = CallLog::Entries();
        return std::find(log.begin(), log.end(), "UIManager.CreateRemindBoard remind[" + std::to_string(idx) + "]") !=
               log.end();
    }
};

// A first start: the first hero chosen, unlocked with one star, its upgrade at 2500, the book slot locked.
TEST_F(HeroMenuTest, TheFirstMenuShowsTheStarterHero) {
    HeroMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->currHeroId, 0);
    EXPECT_EQ(Stars(menu), 1);
    EXPECT_EQ(menu->upgrade->text, texts->heroMenu[2] + "2500");
    EXPECT_TRUE(menu->upGradeBt->activeSelf());
    EXPECT_TRUE(menu->bookLock->activeSelf());
    EXPECT_FALSE(menu->bookAdd->activeSelf());
    EXPECT_FALSE(menu->artifactBagBt->activeSelf());
    EXPECT_FALSE(menu->watchAdBt->activeSelf());
    EXPECT_EQ(menu->heroAvatars.items.size(), parts.game->configManager.heroInfos.size());
    EXPECT_FALSE(menu->heroAvatars.At(0)->Find("mask")->activeSelf());
    EXPECT_TRUE(menu->heroAvatars.At(1)->Find("mask")->activeSelf());
    EXPECT_EQ(menu->money->text, "0");
}

// Locked hero 1 offers the video; its reward pays 2000 and spends it on the unlock, so no money is needed.
// Other locked heroes cannot be unlocked or started without money.
TEST_F(HeroMenuTest, ALockedHeroIsUnlockedByTheVideoOrByMoney) {
    HeroMenu* menu = Open();
    menu->heroAvatars.At(1)->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(menu->watchAdBt->activeSelf());
    EXPECT_EQ(menu->upgrade->text, texts->heroMenu[3] + "2000");
    Press(menu->gameObject, "watchAdBt");
    ASSERT_TRUE(video->onAdComplete);
    video->onAdComplete();
    EXPECT_TRUE(PlayerDataManager::instance()->heroDatas.count(1));
    EXPECT_EQ(PlayerMoney(), 0);
    EXPECT_FALSE(menu->watchAdBt->activeSelf());
    EXPECT_FALSE(menu->heroAvatars.At(1)->Find("mask")->activeSelf());

    menu->SelectHero(2);
    EXPECT_FALSE(menu->watchAdBt->activeSelf());
    CallLog::Clear();
    Press(menu->gameObject, "upGradeBt");
    EXPECT_TRUE(Reminded(0));
    Press(menu->gameObject, "start");
    EXPECT_TRUE(Reminded(4));
    EXPECT_EQ(Top(), menu->gameObject);
    GiveMoney(2000);
    Press(menu->gameObject, "upGradeBt");
    EXPECT_TRUE(PlayerDataManager::instance()->heroDatas.count(2));
}

// Levels up to 4: each price in turn, then the upgrade button goes and the book slot and bag come.
TEST_F(HeroMenuTest, LevelFourOpensTheBooks) {
    HeroMenu* menu = Open();
    GiveMoney(25000);
    for (int level = 1; level <= 4; ++level) {
        Press(menu->gameObject, "upGradeBt");
        EXPECT_EQ(Stars(menu), level + 1);
    }
    EXPECT_EQ(PlayerMoney(), 0);
    EXPECT_FALSE(menu->upGradeBt->activeSelf());
    EXPECT_TRUE(menu->artifactBagBt->activeSelf());
    EXPECT_TRUE(menu->bookAdd->activeSelf());
    EXPECT_FALSE(menu->bookLock->activeSelf());
    // The book slot opens the library for a hero without a book.
    Press(menu->gameObject, "bookSlot");
    EXPECT_EQ(Top()->name, "BookStore");
}

// The chosen difficulty is stored, survives a restart of the program, and starts the run.
TEST_F(HeroMenuTest, TheDifficultyIsKeptAcrossARestartAndStartsTheRun) {
    TempFolder folder;
    ASSERT_TRUE(engine::Prefs::Open(folder.path()));
    HeroMenu* menu = Open();
    Press(menu->gameObject, "difficulty");
    EXPECT_TRUE(menu->dfOption->activeSelf());
    Press(menu->dfOption, "veryHard");
    EXPECT_FALSE(menu->dfOption->activeSelf());
    EXPECT_EQ(menu->currDf->text, texts->heroMenu[9] + texts->heroMenu[6]);
    engine::Prefs::Close();

    // A new program: settings opened again, a new scene and a new menu object.
    ASSERT_TRUE(engine::Prefs::Open(folder.path()));
    engine::Scene::Current().Clear();
    std::string error;
    parts = GameScene::BuildGame(error);
    ASSERT_TRUE(error.empty()) << error;
    ui = parts.uIManager;
    map = parts.game->map;
    // A new game from the main menu: the menu closes as the hero menu opens.
    ui->CloseGameMenu();
    ui->CreateHeroMenu();
    menu = Top()->GetComponent<HeroMenu>();
    EXPECT_EQ(menu->currDifficulty, Difficulty::veryHard);
    Press(menu->gameObject, "start");
    EXPECT_TRUE(ui->popUpwindowParent->children().empty());
    EXPECT_EQ(map->mapData.difficulty, 2);
    EXPECT_EQ(map->mapData.heroId, 0);
    EXPECT_FALSE(engine::Scene::Current().FindGameObjectsWithTag("hero").empty());
    engine::Prefs::Close();
}

// Every hero's avatar stands clear of the Back button under the column, whatever the screen's shape.
TEST_F(HeroMenuTest, EveryAvatarStandsClearOfTheBackButton) {
    HeroMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{1024, 768}}) {
        engine::Screen::SetSize(w, h);
        engine::Loop::Tick(1 / 60.f);
        const engine::Rect back = engine::RectTransform::Of(menu->backBt)->CanvasRect();
        ASSERT_EQ(menu->heroAvatars.items.size(), 5u);
        for (size_t i = 0; i < menu->heroAvatars.items.size(); ++i) {
            const engine::Rect avatar = engine::RectTransform::Of(menu->heroAvatars.At(static_cast<int>(i)))->CanvasRect();
            const engine::Rect meet = avatar.Intersect(back);
            EXPECT_FALSE(meet.w > 0 && meet.h > 0) << w << "x" << h << " avatar " << i;
        }
    }
}
