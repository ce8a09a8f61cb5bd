#include "ui/ScreenshotScenes.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/KeyFocus.h"

#include "actors/Actor.h"
#include "actors/Hero.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/PPKey.h"
#include "core/RecordWriter.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/MainQueue.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/VisualRandom.h"
#include "engine/Scene.h"
#include "engine/ui/BeforeDraw.h"
#include "engine/ui/InputField.h"
#include "map/MapManager.h"
#include "online/AdStandIn.h"
#include "online/CloudFunctionCaller.h"
#include "online/NetworkReminder.h"
#include "online/Rank.h"
#include "online/RunHistory.h"
#include "online/Watch.h"
#include "online/WatchSession.h"
#include "online/RewardVideoAdExample.h"
#include "progression/BookDetail.h"
#include "progression/HeroMenu.h"
#include "progression/PlayerData.h"
#include "progression/PlayerDataManager.h"
#include "ui/ActorInfoBoard.h"
#include "ui/EffectManager.h"
#include "ui/HeroInfoBoard.h"
#include "ui/GameScene.h"
#include "ui/GameSetting.h"
#include "ui/TutorialManager.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace {
// A new run on its first floor, run until the hero's turn has begun.
bool BuildFloor() {
    std::string error;
    GameScene::Parts parts = GameScene::BuildGame(error);
    if (!error.empty() || !parts.game || !parts.game->map) {
        engine::Log::Error("cannot build the game: " + error);
        return false;
    }
    // A fixed seed and clock: the same floor and the same frame every time. The run starts as from the menu.
    parts.uIManager->CloseGameMenu();
    engine::Random::InitState(7);
    engine::VisualRandom::InitState(7);
    MapManager* map = parts.game->map;
    map->mapData = MapData(0, Difficulty::Normal);
    map->mapData.seed = 20261223;
    map->Create();
    // Past the floor banner, into the hero's turn; then an enemy inspected and two labels in flight.
    engine::Loop::Run(1.5f);
    const auto enemies = engine::Scene::Current().FindGameObjectsWithTag("enemy");
    if (!enemies.empty()) {
        auto* enemy = enemies.front()->GetComponent<Actor>();
        parts.uIManager->CreateActorInfoBoard()->Init(enemy);
        parts.uIManager->CreateLabel("-12", enemy->gameObject->Position(), "white", 1);
        parts.uIManager->CreateLabel(5, enemy->gameObject->Position(), "green", 0);
    }
    return true;
}

// The soul windows over the floor, with a few souls held.
bool BuildSoulWindow(const std::string& name) {
    if (!BuildFloor()) return false;
    UIManager* ui = UIManager::Current();
    engine::GameObject* heroObj = engine::Scene::Current().FindWithTag("hero");
    auto* hero = heroObj ? heroObj->GetComponent<Hero>() : nullptr;
    if (!ui || !hero) return false;
    for (int id : {3, 14, 22, 25, 7})
        hero->AddSoul(id, id % 3 + 1);
    hero->gold(950);
    if (name == "chest") ui->CreateChestDetial({5, 17, 27}, [] {});
    if (name == "buy") ui->CreateBuySoul();
    if (name == "bag") ui->CreateSoulBag();
    if (name == "copy") ui->CreateCopyPillar([] {});
    if (name == "tombstone") ui->CreateTombstone([] {});
    if (name == "sell") ui->CreateSellSoul();
    if (name == "exchange") ui->CreateExchangeSoul();
    if (name == "ban") ui->CreateBanSoul([] {});
    return true;
}
// The floor with the effects of a round in flight: a bolt from the hero, a cut, the lightning, bursts and
// two status words over neighbours.
bool BuildEffects() {
    if (!BuildFloor()) return false;
    GameManager* gm = GameManager::instance();
    engine::GameObject* hero = engine::Scene::Current().FindWithTag("hero");
    const auto enemies = engine::Scene::Current().FindGameObjectsWithTag("enemy");
    if (!gm || !gm->effect || !hero || enemies.size() < 3) return false;
    EffectManager* fx = gm->effect;
    fx->CreateBullet(hero->Position(), enemies[0]->Position(), 5);
    fx->CreateCut(enemies[1]->Position());
    fx->CreateThunder(enemies[2]->Position());
    fx->CreatePoisonPtc(enemies[0]->Position());
    fx->CreateShieldPtc(hero->Position(), 1);
    // A critical word over the enemy next to the inspected one, raised with the floor's words.
    auto away = [&](engine::GameObject* e) {
        const engine::Vec3 d = e->Position() - enemies.front()->Position();
        return d.x * d.x + d.y * d.y;
    };
    engine::GameObject* next = nullptr;
    for (engine::GameObject* e : enemies)
        if (e != enemies.front() && (!next || away(e) < away(next))) next = e;
    if (next && gm->uIManager) gm->uIManager->CreateLabel(0, next->Position(), "#FFA500", 0);
    return true;
}
// The floor with a reminder risen and the gold counter slid in and counting.
bool BuildRemind() {
    if (!BuildFloor()) return false;
    UIManager* ui = UIManager::Current();
    if (!ui) return false;
    ui->CreateNumberBoard(false, 120, 155);
    engine::Loop::Run(1.4f);
    ui->CreateRemindBoard(13);
    engine::Loop::Run(1.0f);  // risen into its band
    return true;
}

// The reminder's floor with the player's reading aids on, two words in flight again over an enemy.
bool BuildContrast() {
    engine::Prefs::SetInt(PPKey::highContrast, 1);
    engine::Prefs::SetInt(PPKey::largeText, 1);
    if (!BuildRemind()) return false;
    const auto enemies = engine::Scene::Current().FindGameObjectsWithTag("enemy");
    UIManager* ui = UIManager::Current();
    if (!enemies.empty() && ui) {
        ui->CreateLabel("-12", enemies.front()->Position(), "white", 1);
        ui->CreateLabel(5, enemies.front()->Position(), "green", 0);
    }
    engine::Loop::Run(0.3f);
    return true;
}

// The floor as the player finds it after a start that rescued a damaged save that cannot be written yet.
bool BuildSaveNotice(int language) {
    if (!BuildFloor()) return false;
    GameManager::instance()->languages.SetLanguageId(language);
    engine::Prefs::Notify(engine::PrefsNotice::salvaged);
    engine::Prefs::Notify(engine::PrefsNotice::cannotSave);
    engine::Loop::Run(0.6f);
    return true;
}

// The floor with one of the reminders about keeping money and progress ("keeping-N" or "keeping-N-zh"),
// a number standing in for any "?".
bool BuildKeeping(const std::string& name) {
    const bool chinese = name.size() > 3 && name.compare(name.size() - 3, 3, "-zh") == 0;
    const int at = std::atoi(name.c_str() + 8);
    if (!BuildFloor()) return false;
    GameManager* gm = GameManager::instance();
    gm->languages.SetLanguageId(chinese ? 1 : 0);
    const auto& keeping = gm->languages.GetLanguageText().keeping;
    if (at < 0 || static_cast<size_t>(at) >= keeping.size()) return false;
    UIManager::Current()->CreateRemindBoard(LanguageManager::FillNumber(keeping[static_cast<size_t>(at)], 12));
    engine::Loop::Run(0.6f);
    return true;
}

// A cloud service that answers every hero's leaderboard with the same dozen runs, on the next frame.
class RankStandIn : public CloudFunctionCaller {
public:
    void GetRankList(CloudCallback cloudCallback, Param param) override {
        // The daily board ranks as the deepest-floor board does.
        const bool deepest = param.value("board", "") != "", daily = param.value("board", "") == "daily";
        engine::MainQueue::Post([cloudCallback, deepest, daily] { cloudCallback(true, Answer(deepest, daily)); });
    }

private:
    // The deepest-floor board ranks by floor, then by the souls score.
    // The daily board lists verified runs only.
    static std::string Answer(bool deepest, bool daily) {
        const char* names[] = {"Mirelle", "灰烬行者永不回头的夜行旅人在第九层等待黎明的到来", "Thornback", "Quill & Ash", "夜莺",
                               "Brannoc the Slow of the Long Stair",
                               "Vesper", "石心", "Odalys", "Pike", "Morrow-Wren", "小十三"};
        engine::ordered_json data = engine::ordered_json::array();
        for (int i = 0; i < 12; ++i) {
            engine::ordered_json entry;
            entry["id"] = "player-" + std::to_string(i);
            entry["score"] = deepest ? 190 - i * 13 + (i % 3) * 20 : 98760 - i * 6137 - i * i * 211;
            entry["nickname"] = names[i];
            entry["heroId"] = "0";
            entry["souls"] = CloudFunctionCaller::Souls({{i % 30, 3}, {(i * 7 + 4) % 30, 2}, {(i * 11 + 9) % 30, 1}});
            if (deepest) entry["floor"] = 38 - i * 2 - i / 3 * 3 + (i % 3 == 1);
            entry["verified"] = daily || i % 4 != 2;
            data.push_back(entry);
        }
        engine::ordered_json answer;
        answer["data"] = data;
        return answer.dump();
    }
};

// A service that gives the day's challenge (the fourth hero on Hard, not yet attempted) on the next frame,
// or cannot be reached (`offline`).
class DailyStandIn : public CloudFunctionCaller {
public:
    bool offline = false;
    void GetDaily(DailyCallback dailyCallback) override {
        std::optional<DailyData> day;
        if (!offline) day = DailyData{"2027-01-02", 20270102, 3, 1, "t", false};
        engine::MainQueue::Post([dailyCallback, day] { dailyCallback(day); });
    }
};

// The main menu with the daily challenge's window over it, in `language`; `offline` without the service.
bool BuildDaily(int language, bool offline) {
    engine::Prefs::SetInt(PPKey::gameLang, language);
    std::string error;
    GameScene::Parts parts = GameScene::BuildGame(error);
    if (!error.empty() || !parts.game) {
        engine::Log::Error("cannot build the game: " + error);
        return false;
    }
    auto* service = parts.game->gameObject->AddComponent<DailyStandIn>();
    service->offline = offline;
    parts.game->cloudFunction = service;
    engine::Loop::Run(1.0f);
    parts.uIManager->CreateDaily();
    engine::Loop::Run(0.5f);
    return true;
}

// The floor with every board in language `language` (read as the game starts).
bool BuildFloorIn(int language) {
    engine::Prefs::SetInt(PPKey::gameLang, language);
    return BuildFloor();
}

// The leaderboard over the floor, its dozen rows listed (most verified, watchable); on board `board`, in
// `language`.
bool BuildRank(int board, int language) {
    if (!BuildFloorIn(language)) return false;
    GameManager* gm = GameManager::instance();
    if (!gm || !gm->uIManager) return false;
    gm->cloudFunction = gm->gameObject->AddComponent<RankStandIn>();
    gm->uIManager->CreateRank();
    auto* rank = engine::Scene::Current().FindObjectOfType<Rank>();
    if (!rank) return false;
    if (!rank->watch) rank->watch = [](const std::string&) {};
    if (board == Rank::ending) return true;
    engine::Loop::Run(0.5f);
    rank->ReplaceBoard(board);
    return true;
}

// The past runs of a player thirty runs in: falls deeper and deeper, two conquered stairs, a daily, some
// verified and one with its record; over the floor, in `language`.
bool BuildHistory(int language) {
    if (!BuildFloorIn(language)) return false;
    for (int i = 0; i < 30; ++i) {
        PastRun run;
        run.id = "run-" + std::to_string(i);
        run.endedAt = 1798761600000 + int64_t{i} * 9 * 3600000;
        run.heroId = i % 5;
        run.heroLevel = std::min(i / 8, 4);
        run.difficulty = i / 12;
        run.won = i == 17 || i == 28;
        run.floor = run.won ? 51 : std::min(3 + i + (i * 7) % 11, 50);
        run.killer = run.won || i % 4 == 3 ? -1 : (i * 3) % 12;
        run.score = run.won ? 1450 + i * 10 : 20 + run.floor * 4;
        run.minutes = 6 + run.floor * 2 / 3;
        run.verified = i % 3 != 1;
        run.date = i == 26 ? RunHistory::Date(run.endedAt) : "";
        run.record = i >= 27 ? "recorded" : "";
        RunHistory::Add(std::move(run));
    }
    GameManager* gm = GameManager::instance();
    if (!gm || !gm->uIManager) return false;
    gm->uIManager->CreateHistory();
    engine::Loop::Run(0.5f);
    return true;
}

// A watched run on the floor's board: the watch bar over it at x2, the list of its seven floors open.
class ShownReplay : public ReplaySource {
public:
    bool Start(const RunRecord&, std::function<void()> built) override {
        if (built) built();
        return true;
    }
    bool Ready() const override { return false; }
    bool Step() override { return false; }
    int Floor() const override { return Run() ? Run()->level + 1 : 1; }
    bool Finished() const override { return false; }
    bool SkipToFloor(int) override { return false; }
    std::string Error() const override { return ""; }
    void Stop() override {}
};

bool BuildReplay(int language) {
    if (!BuildFloorIn(language)) return false;
    WatchSession::makeSource = [] { return std::make_unique<ShownReplay>(); };
    RunRecord record;
    record.floorStarts = {0, 40, 95, 160, 230, 301, 380};
    WatchSession::Open(WriteRunRecord(record));
    engine::Loop::Run(0.2f);
    WatchSession* session = WatchSession::Current();
    if (!session) return false;
    session->SetSpeed(2);
    if (auto* bar = engine::Scene::Current().FindObjectOfType<Watch>()) bar->ToggleFloors();
    engine::Loop::Run(0.1f);
    return true;
}

// The ad stand-in's card two seconds into its countdown.
bool BuildAd(int language) {
    if (!BuildFloorIn(language)) return false;
    GameManager* gm = GameManager::instance();
    if (!gm) return false;
    auto* platform = gm->gameObject->AddComponent<AdStandIn>();
    gm->rewardVideoAd = gm->gameObject->AddComponent<RewardVideoAdExample>();
    gm->rewardVideoAd->Init(platform);
    gm->rewardVideoAd->LoadReward();
    engine::Loop::Run(2.6f);
    return true;
}

// A player some runs in: money, the first hero at level 4 with a book studied and two more in its bag, a
// second hero at level 2.
void StorePlayer() {
    PlayerData player;
    player.money = 12840 / PlayerDataManager::maxMoney;
    HeroData& first = player.heroDatas.front();
    first.level = 4;
    auto book = [](int32_t id, int32_t level, int32_t affix, float value) {
        BookData b;
        b.id = id;
        b.level = level;
        b.extraAffix = {affix, value};
        b.currCondition = {{3, 4}, {14, 6}};
        return b;
    };
    first.bookData = book(2, 3, 11, 0.05f);
    first.studied = true;
    first.bookBag = {book(5, 1, 7, 0.04f), book(8, 2, 0, 1)};
    first.bookBag.front().tempCondition = {{22, 5}, {7, 9}};
    player.heroDatas.emplace_back(2);
    player.heroDatas.back().level = 2;
    engine::Prefs::SetString(PPKey::playerData, RecordWriter::ToText(player));
    PlayerDataManager::ResetInstance();
}

// The run's end over its last floor: floor 34 at difficulty 1 with souls of every quality, in `language`.
bool BuildRunEnd(const std::string& name, int language) {
    StorePlayer();
    engine::Prefs::SetInt(PPKey::gameLang, language);  // read as the game starts
    if (!BuildFloor()) return false;
    MapManager* map = GameManager::instance()->map;
    map->mapData.level = name == "ending" ? 50 : 33;
    map->mapData.difficulty = 1;
    map->mapData.souls = {{3, 4}, {14, 2}, {22, 1}, {25, 3}};
    UIManager* ui = UIManager::Current();
    if (name == "gameover") ui->CreateGameOver();
    else ui->CreateEnding();
    return true;
}

// The hero menu of a first start, the locked hero with the video offer chosen.
bool BuildFirstHeroMenu() {
    PlayerDataManager::ResetInstance();
    std::string error;
    GameScene::Parts parts = GameScene::BuildGame(error);
    if (!error.empty() || !parts.uIManager) return false;
    parts.uIManager->CreateHeroMenu();
    if (auto* menu = engine::Scene::Current().FindObjectOfType<HeroMenu>(false)) menu->SelectHero(1);
    return true;
}

// The windows between runs, with a player some runs in; the book windows over the hero menu.
bool BuildProgression(const std::string& name) {
    StorePlayer();
    std::string error;
    GameScene::Parts parts = GameScene::BuildGame(error);
    if (!error.empty() || !parts.uIManager) return false;
    UIManager* ui = parts.uIManager;
    ui->CreateHeroMenu();
    HeroData* hero = PlayerDataManager::instance()->heroDatas.at(0);
    if (name == "bookstore") ui->CreateBookStore(0, [] {});
    if (name == "bookbag") ui->CreateBookBag(0, [] {});
    // A bag book with a rerolled proposal waiting, shown under its option.
    if (name == "bookdetail") {
        ui->CreateBookDetail(0, [] {}, hero->bookBag.front());
        if (auto* detail = engine::Scene::Current().FindObjectOfType<BookDetail>(false))
            detail->ReplceOption(static_cast<int>(BookDetail::Option::resetCdt));
    }
    return true;
}

// The hero's sheet during a run, the hero holding some of the souls its book asks for.
bool BuildHeroDetail() {
    StorePlayer();
    if (!BuildFloor()) return false;
    engine::GameObject* heroObj = engine::Scene::Current().FindWithTag("hero");
    auto* hero = heroObj ? heroObj->GetComponent<Hero>() : nullptr;
    if (!hero) return false;
    hero->AddSoul(3, 4);
    hero->AddSoul(14, 2);
    UIManager::Current()->CreateHeroDetailInfo();
    return true;
}

bool ParseHint(const std::string& text, int& id) {
    if (text.empty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), ::isdigit)) return false;
    id = std::stoi(text);
    return id < TutorialManager::hintCount;
}

// Steps an enemy onto the free cell beside the hero, so a tap can strike it.
void EnemyBesideHero(Hero& hero) {
    MapManager* map = GameManager::instance()->map;
    const auto enemies = engine::Scene::Current().FindGameObjectsWithTag("enemy");
    const int x = hero.currPos->x + 1, y = hero.currPos->y;
    auto* enemy = enemies.empty() ? nullptr : enemies.front()->GetComponent<Actor>();
    if (!enemy || map->GetElement(x, y)) return;
    map->ClearElement(enemy->currPos->x, enemy->currPos->y, enemy->gameObject);
    enemy->currPos = std::make_shared<MapPos>(x, y);
    map->SetElement(x, y, enemy->gameObject);
    enemy->gameObject->SetPosition(map->CellToWorld(x, y));
    hero.DisplayMoveRange();
}

// The floor in the situation of hint `id`, its bubble shown, in language `language` ("tutorial": the first).
bool BuildTutorial(int id, int language) {
    if (!BuildFloorIn(language)) return false;
    TutorialManager* tutorials = GameScene::AddTutorials(GameManager::instance());
    engine::GameObject* heroObj = engine::Scene::Current().FindWithTag("hero");
    Hero* hero = heroObj ? heroObj->GetComponent<Hero>() : nullptr;
    if (!tutorials || !hero) return false;
    for (int other = 0; other < TutorialManager::hintCount; ++other)
        if (other != id) tutorials->tutorialIds.push_back(other);
    if (id == 7)
        for (engine::GameObject* enemy : engine::Scene::Current().FindGameObjectsWithTag("enemy"))
            enemy->SetActive(false);
    if (id == 4) EnemyBesideHero(*hero);
    if (id == 8) hero->AddSoul(3, 1);
    if (id == 10) hero->hpRate(0.6f);
    engine::Loop::Tick(1 / 60.f);
    return tutorials->Show(id);
}

// Every counter raised on the hero and the inspected enemy, some to two and three figures, in language
// `language`; "enemyturn": after the hero rests, while the enemies act; "lethal": the hero so low that the
// spell's cost would bring it down, its button pressed; "foldopen": the fold group opened, the souls button
// shown beside the fold button.
bool BuildBusyBoard(const std::string& name, int language) {
    engine::Prefs::SetInt(PPKey::gameLang, language);  // read as the game starts
    if (!BuildFloor()) return false;
    engine::GameObject* heroObj = engine::Scene::Current().FindWithTag("hero");
    auto* hero = heroObj ? heroObj->GetComponent<Hero>() : nullptr;
    const auto enemies = engine::Scene::Current().FindGameObjectsWithTag("enemy");
    if (!hero || enemies.empty()) return false;
    UIManager* ui = UIManager::Current();
    hero->gold(1250);
    if (name == "lethal") {
        hero->hpRate(0.05f);
        ui->CreateHeroInfoBoard()->HeroCastSpell();
        return true;
    }
    if (name == "foldopen") {
        HeroInfoBoard* board = ui->CreateHeroInfoBoard();
        if (engine::GameObject* souls = board->gameObject->Find("Group3")) souls->SetActive(true);
        board->FoldGroupOfButtons();
        engine::Loop::Run(0.6f);
        return true;
    }
    if (name == "danger") {
        // Two enemies beside a hurt hero: the preview says they could finish it, the bar's share pulses.
        const MapPos at(hero->currPos->x, hero->currPos->y);
        const MapPos beside[] = {{at.x + 1, at.y}, {at.x, at.y + 1}};
        for (size_t i = 0; i < 2 && i < enemies.size(); ++i)
            enemies[i]->GetComponent<Actor>()->ChangePos(beside[i]);
        hero->hpRate(0.15f);
        hero->poisonPoint(2);
        hero->DisplayMoveRange();
        // A drawn frame reads the danger; the reminder it raises has risen by the picture.
        engine::Loop::Run(0.2f);
        engine::BeforeDraw::Run();
        engine::Loop::Run(0.6f);
        return true;
    }
    if (name == "enemyturn") {
        hero->Rest();
        engine::Loop::Run(0.5f);
        return true;
    }
    int value = 1;
    for (Actor* a : {static_cast<Actor*>(hero), enemies.front()->GetComponent<Actor>()}) {
        a->poisonPoint(value * 3);
        a->shieldPoint(value * 12);
        a->disposableAttack(value * 2);
        a->defense(value * 4);
        a->magicCritPoint(value);
        a->magicPoint(value * 25);
        a->brokenPoint(value * 5);
        a->faintPoint(value);
        a->invisiblePoint(value * 2);
        a->dodgePoint(value * 3);
        value = 4;
    }
    hero->hpRate(0.05f);
    engine::Loop::Run(1.6f);  // the status words fade and the bars settle
    return true;
}

// The settings window in the given language while the player types a nickname: its field has the
// keyboard, seen at the moment the caret shows.
void TypeInSettings(UIManager& ui, int language) {
    GameManager::instance()->languages.SetLanguageId(language);
    ui.CreateGameSetting();
    auto* w = engine::Scene::Current().FindObjectOfType<GameSetting>(false);
    if (!w || !w->inputField) return;
    w->inputField->SetText(language == 1 ? "\xe5\xb0\x8f\xe9\xbe\x99" : "Rook");
    engine::Input::SetFocus(w->inputField);
    const int64_t intoBlink = engine::Clock::UnscaledTimeUs() % 1000000;
    engine::Loop::Run(static_cast<float>(1000000 - intoBlink) / 1e6f + 0.1f);
}

// A floor played by keys: the cursor two cells from the hero, and the focus on the hero board's rest button.
bool BuildKeyboard() {
    if (!BuildFloor()) return false;
    for (int key : {engine::Key::Right, engine::Key::Right, engine::Key::Up}) engine::Input::KeyDown(key);
    UIManager* ui = UIManager::Current();
    HeroInfoBoard* board = ui ? ui->heroInfoBoard() : nullptr;
    engine::GameObject* rest = board ? board->gameObject->Find("rest") : nullptr;
    if (rest) engine::KeyFocus::Set(rest->GetComponent<engine::Selectable>());
    engine::Loop::Tick(1.0f / 60);
    return true;
}

// The main menu as a player first sees it, its buttons shown; a window of the menu over it when named.
bool BuildMenu(const std::string& window) {
    std::string error;
    GameScene::Parts parts = GameScene::BuildGame(error);
    if (!error.empty() || !parts.game) {
        engine::Log::Error("cannot build the game: " + error);
        return false;
    }
    engine::Random::InitState(7);
    engine::VisualRandom::InitState(7);
    // Past the store platform's answer, so that the buttons show.
    engine::Loop::Run(1.0f);
    UIManager* ui = parts.uIManager;
    const bool chinese = window.size() > 3 && window.compare(window.size() - 3, 3, "-zh") == 0;
    if (chinese && window.rfind("settings-typing", 0) != 0) parts.game->languages.SetLanguageId(1);
    if (window == "settings" || window == "settings-zh") ui->CreateGameSetting();
    // A reminder over the settings window (a score to upload without a nickname), or over the menu (offline).
    if (window.rfind("settings-remind", 0) == 0) {
        ui->CreateGameSetting();
        ui->CreateRemindBoard(11);
    }
    if (window.rfind("menu-remind", 0) == 0) ui->CreateRemindBoard(NetworkReminder::Text(NetworkReminder::offline));
    if (window.find("-remind") != std::string::npos) engine::Loop::Run(1.0f);  // risen into its place
    if (window == "keys" || window == "keys-zh") ui->CreateKeyLegend();
    if (window.rfind("settings-typing", 0) == 0) TypeInSettings(*ui, window == "settings-typing-zh" ? 1 : 0);
    if (window == "codex") ui->CreatePokedex();
    if (window == "credits") {
        ui->CreateGameMaker();
        // A moment into the scroll.
        engine::Loop::Run(0.5f);
    }
    return true;
}
} // namespace

std::vector<std::string> ScreenshotScenes::Names() {
    return {"floor",    "effects",   "remind",   "warning",    "chest",     "buy",        "bag",
            "copy",     "tombstone", "sell",     "exchange",   "ban",       "rank",       "ad",
            "gameover", "ending",    "heromenu", "herodetail", "bookstore", "bookdetail", "bookbag",
            "heromenu-first", "tutorial", "menu", "settings", "settings-typing", "settings-typing-zh",
            "codex", "credits", "counters", "counters-zh",
            "enemyturn", "enemyturn-zh", "lethal", "lethal-zh", "store", "savenotice", "savenotice-zh",
            "gameover-zh", "ending-zh", "deepest", "deepest-zh", "keeping-0", "keeping-0-zh", "settings-zh",
            "keys", "keys-zh", "keyboard", "danger", "danger-zh", "contrast", "history", "history-zh", "dailyboard", "dailyboard-zh", "daily", "daily-zh",
            "daily-offline", "daily-offline-zh", "replay", "replay-zh", "settings-remind", "settings-remind-zh",
            "menu-remind", "menu-remind-zh"};
}

bool ScreenshotScenes::Build(const std::string& name) {
    if (name == "floor") return BuildFloor();
    if (name == "contrast") return BuildContrast();
    if (name == "effects") return BuildEffects();
    if (name == "remind") return BuildRemind();
    if (name == "savenotice") return BuildSaveNotice(0);
    if (name == "savenotice-zh") return BuildSaveNotice(1);
    if (name.rfind("keeping-", 0) == 0) return BuildKeeping(name);
    for (const int language : {0, 1}) {
        const std::string in = language == 0 ? "" : "-zh";
        if (name == "rank" + in) return BuildRank(Rank::ending, language);
        if (name == "deepest" + in) return BuildRank(Rank::deepest, language);
        if (name == "dailyboard" + in) return BuildRank(Rank::daily, language);
        if (name == "ad" + in) return BuildAd(language);
        if (name == "history" + in) return BuildHistory(language);
        if (name == "replay" + in) return BuildReplay(language);
        if (name == "daily" + in) return BuildDaily(language, false);
        if (name == "daily-offline" + in) return BuildDaily(language, true);
        if (name == "tutorial" + in) return BuildTutorial(0, language);
    }
    for (const char* busy : {"counters", "enemyturn", "lethal", "foldopen", "danger"}) {
        if (name == busy) return BuildBusyBoard(busy, 0);
        if (name == std::string(busy) + "-zh") return BuildBusyBoard(busy, 1);
    }
    // "tutorial-N" (or "tutorial-N-zh", "tutorial-N-L" in language L): hint N in its situation.
    if (name.rfind("tutorial-", 0) == 0) {
        const std::string rest = name.substr(9);
        const size_t dash = rest.find('-');
        const std::string lang = dash == std::string::npos ? "0" : rest.substr(dash + 1);
        int id = 0, language = 0;
        if (ParseHint(rest.substr(0, dash), id) && (lang == "zh" || ParseHint(lang, language)))
            return BuildTutorial(id, lang == "zh" ? 1 : language);
    }
    if (name == "warning" || name == "store") {
        if (!BuildFloor()) return false;
        if (UIManager* ui = UIManager::Current())
            ui->CreateWarning(
                name == "store" ? 9 : 4, [] {}, [] {});
        return true;
    }
    if (name == "keyboard") return BuildKeyboard();
    if (name == "menu" || name == "settings" || name == "settings-zh" || name == "codex" || name == "credits" ||
        name == "keys" || name == "keys-zh" || name.rfind("settings-typing", 0) == 0 ||
        name.find("-remind") != std::string::npos)
        return BuildMenu(name);
    for (const char* window : {"chest", "buy", "bag", "copy", "tombstone", "sell", "exchange", "ban"})
        if (name == window) return BuildSoulWindow(name);
    for (const char* end : {"gameover", "ending"}) {
        if (name == end) return BuildRunEnd(name, 0);
        if (name == std::string(end) + "-zh") return BuildRunEnd(end, 1);
    }
    if (name == "herodetail") return BuildHeroDetail();
    if (name == "heromenu-first") return BuildFirstHeroMenu();
    for (const char* window : {"heromenu", "bookstore", "bookdetail", "bookbag"})
        if (name == window) return BuildProgression(name);
    return false;
}
