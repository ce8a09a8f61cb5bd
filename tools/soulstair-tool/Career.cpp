#include "Career.h"

#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "progression/BookStore.h"
#include "progression/HeroMenu.h"
#include "progression/PlayerDataManager.h"
#include "ui/GameScene.h"

#include <algorithm>
#include <stdexcept>

using engine::GameObject;

namespace {
// Hero ids run from 0 to 4. The tables of names, books and play order below have one entry per id,
// so they must grow with this number.
constexpr int32_t kHeroes = 5;

// Null when the hero has no entry, which the callers treat as not unlocked yet.
const HeroData* Data(int32_t heroId) {
    const auto& heroes = PlayerDataManager::instance()->heroDatas;
    const auto it = heroes.find(heroId);
    return it == heroes.end() ? nullptr : it->second;
}

int32_t Money() { return PlayerDataManager::instance()->money(); }

const char* HeroName(int32_t id) {
    static const char* names[] = {"Warden", "Ranger", "Stormcaller", "Binder", "Alchemist"};
    return id >= 0 && id < kHeroes ? names[id] : "hero";
}

void Note(CareerRun& run, const std::string& what) { run.bought += (run.bought.empty() ? "" : ", ") + what; }
} // namespace

// The result is a position in the library's list of books, which Buy presses when the hero
// studies.
int32_t Career::PreferredBook(int32_t heroId) {
    static const int32_t books[] = {0, 0, 2, 3, 8};
    return heroId >= 0 && heroId < kHeroes ? books[heroId] : 0;
}

// Heroes are finished strictly in id order: one at the top level still holds the focus until it
// has studied a book. -1 means that every hero has both.
int32_t Career::Focus() {
    for (int32_t id = 0; id < kHeroes; ++id) {
        const HeroData* h = Data(id);
        if (!h || h->level < HeroData::maxLevel || !h->studied) return id;
    }
    return -1;
}

int32_t Career::HeroToPlay() {
    // The strongest unlocked hero earns the most: the highest level, then one with a book, then the one that
    // goes farthest at level 4 (the Stormcaller, the Warden, the Binder, the Ranger, the Alchemist).
    static const int32_t byReach[] = {2, 0, 3, 1, 4};
    int32_t best = -1;
    // A level outweighs a book: level 3 without one ranks 6, level 2 with one ranks 5. On equal
    // ranks the strict comparison below keeps the hero listed earlier.
    auto rank = [](const HeroData* h) { return h->level * 2 + (h->studied ? 1 : 0); };
    for (int32_t id : byReach)
        if (const HeroData* h = Data(id); h && (best < 0 || rank(h) > rank(Data(best)))) best = id;
    return best < 0 ? 0 : best;
}

std::vector<CareerRun> Career::Play(int runs) {
    // The stored player is first read with the game data loaded, as the game reads it: a hand-edited
    // document the game would set aside (a hero at level 2147483647) is set aside before any choice is
    // made from it.
    std::string error;
    GameScene::BuildGame(error);
    if (!error.empty()) throw std::runtime_error("the game did not start: " + error);
    PlayerDataManager::instance();
    std::vector<CareerRun> out;
    for (int i = 0; i < runs; ++i) {
        CareerRun run;
        run.hero = HeroToPlay();
        run.level = Data(run.hero) ? Data(run.hero)->level : 0;
        run.difficulty = _difficulty;
        Autoplayer bot(run.hero, static_cast<Difficulty>(_difficulty), 0, "", _policy);
        bot.PlayCareer([this, &run](HeroMenu* menu, const RunReport& report) {
            run.moneyAfter = Money();
            if (report.won) _difficulty = std::min(_difficulty + 1, 2);
            Spend(menu, run);
        });
        run.report = bot.Play(_seed + i);
        out.push_back(std::move(run));
    }
    return out;
}

void Career::Spend(HeroMenu* menu, CareerRun& run) {
    const int32_t before = Money();
    while (Buy(menu, run)) {}
    SetDifficulty(menu);
    run.spent = before - Money();
    // One entry per hero id, with -1 for a locked hero so that positions still match ids.
    for (int32_t id = 0; id < kHeroes; ++id) run.levelsAfter.push_back(Data(id) ? Data(id)->level : -1);
}

// One purchase through the menu's buttons; false when nothing more is worth buying or affordable.
bool Career::Buy(HeroMenu* menu, CareerRun& run) {
    GameObject* window = menu->gameObject;
    const int32_t focus = Focus();
    // The menu's buttons are pressed for the hero it shows, so this has to come before a purchase.
    auto select = [menu](int32_t id) {
        if (menu->currHeroId != id) Autoplayer::Click(menu->heroAvatars.At(id));
    };
    if (focus >= 0) {
        const HeroData* h = Data(focus);
        if (!h || h->level < HeroData::maxLevel) {
            const int32_t price = h ? PlayerDataManager::GetHeroUpgradeCost(h->level) : PlayerDataManager::GetHeroUnlockCost();
            if (Money() < price) return false;
            // Built before the click, while the level is still the old one: a hero at level 2 is
            // noted as "level 3".
            const std::string what = (h ? "level " + std::to_string(h->level + 1) + " " : "unlock ") + HeroName(focus);
            select(focus);
            Autoplayer::Click(Autoplayer::Child(window, "upGradeBt"));
            Note(run, what);
            return true;
        }
        // At level 4 without a book: the library, its book, study.
        if (Money() < PlayerDataManager::GetBookUpgradeCost(0, 0)) return false;
        select(focus);
        Autoplayer::Click(Autoplayer::Child(window, "bookSlot"));
        GameObject* top = Autoplayer::TopWindow();
        auto* store = top ? top->GetComponent<BookStore>() : nullptr;
        if (!store) return false;
        Autoplayer::Click(store->books.At(PreferredBook(focus)));
        Autoplayer::Click(Autoplayer::Child(top, "determine"));
        // If the library is still on top, the study did not go through; it is closed and false
        // ends the spending loop.
        if (Autoplayer::TopWindow() == top) {
            Autoplayer::Click(Autoplayer::Child(top, "close"));
            return false;
        }
        Note(run, std::string("book for ") + HeroName(focus));
        return true;
    }
    // Every hero is at level 4 with its book: the book of the hero who plays first, then the cheapest
    // upgrade of the others.
    int32_t cheapest = -1, price = 0;
    const int32_t player = HeroToPlay();
    for (int32_t id = 0; id < kHeroes; ++id) {
        const HeroData* h = Data(id);
        const auto& books = GameManager::instance()->configManager.bookInfos;
        if (!h || !h->studied || h->bookData.level >= books[static_cast<size_t>(h->bookData.id)].maxLv) continue;
        const int32_t cost = PlayerDataManager::GetBookUpgradeCost(h->bookData.id, h->bookData.level);
        // Once the hero who plays first is chosen, no cheaper book replaces it. With costs 300 for
        // hero 0 and 500 for hero 2, who plays first, hero 2 takes over and heroes 3 and 4 are
        // passed over. If its own book is at the limit, the line above has skipped it and the
        // lowest cost wins.
        if (cheapest == player) continue;
        if (cheapest < 0 || id == player || cost < price) cheapest = id, price = cost;
    }
    // When the chosen book is too dear, nothing else is bought, even if another hero's book is
    // affordable; the money is kept for a later run.
    if (cheapest < 0 || Money() < price) return false;
    select(cheapest);
    Autoplayer::Click(Autoplayer::Child(window, "bookSlot"));
    GameObject* detail = Autoplayer::TopWindow();
    if (!detail || detail == window) return false;
    Autoplayer::Click(Autoplayer::Child(detail, "determine"));
    Autoplayer::Click(Autoplayer::Child(detail, "close"));
    Note(run, std::string("book level for ") + HeroName(cheapest));
    return true;
}

// Run after the purchases, so the next run starts at the career's difficulty. The selector is
// pressed first, then the option is looked up by name under the menu's option list.
void Career::SetDifficulty(HeroMenu* menu) {
    if (static_cast<int32_t>(menu->currDifficulty) == _difficulty) return;
    static const char* options[] = {"normal", "hard", "veryHard"};
    Autoplayer::Click(Autoplayer::Child(menu->gameObject, "difficulty"));
    Autoplayer::Click(Autoplayer::Child(menu->dfOption, options[_difficulty]));
}
