/*
 * Holds the player's progress in memory, applies purchases to it and writes it to the preferences.
 * Callers go through instance(), which loads the record on first use and again when it has become
 * stale. Purchases check their conditions, change the record and then call Spend, whose money
 * setter saves the whole record, so the change and its price are stored together. heroDatas is an
 * index of pointers into playerData.heroDatas and must be rebuilt whenever that vector changes its
 * elements.
 */
#include "progression/PlayerDataManager.h"

#include "core/GameManager.h"
#include "core/PPKey.h"
#include "core/RecordReader.h"
#include "core/RecordWriter.h"
#include "core/StoredRecord.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Prefs.h"
#include "engine/Random.h"

#include <algorithm>
#include <cstdint>

std::unique_ptr<PlayerDataManager> PlayerDataManager::_instance;

// Any call may reload the record, which replaces all heroes and books, so pointers and references
// to them must not be kept across a reload.
PlayerDataManager* PlayerDataManager::instance() {
    if (!_instance) {
        _instance.reset(new PlayerDataManager());
        _instance->Load();
    } else if (_instance->Stale()) {
        _instance->Load();
    }
    return _instance.get();
}

void PlayerDataManager::ResetInstance() { _instance.reset(); }

PlayerDataManager::PlayerDataManager() = default;

bool PlayerDataManager::Stale() const {
    // Two cases call for a reload: the preferences were replaced since loading, or a stored
    // document was read before the hero data was there to check it against.
    return _loadedFrom != engine::Prefs::Generation() || (!_checked && !Config().heroInfos.empty());
}

const ConfigManager& PlayerDataManager::Config() {
    static const ConfigManager none;
    const GameManager* game = GameManager::instance();
    return game ? game->configManager : none;
}

void PlayerDataManager::Load() {
    // The index points into the record that is about to be replaced, so it is emptied first.
    heroDatas.clear();
    const std::string text = engine::Prefs::GetString(PPKey::playerData);
    _loadedFrom = engine::Prefs::Generation();
    // With no stored text there is nothing to check, so a new player's record counts as checked.
    _checked = text.empty() || !Config().heroInfos.empty();
    // Starts from a new record, which stays in use when there is no document or it cannot be read.
    playerData = PlayerData();
    if (!text.empty()) {
        auto loaded = StoredRecord::Read<PlayerData>(PPKey::playerData, text, Config());
        if (loaded) {
            playerData = std::move(*loaded);
            playerData.FixingData();
            KeepStarterHero();
        }
    }
    // Comes last, because inserting the starter hero moves the other heroes in the vector.
    IndexHeroes();
}

void PlayerDataManager::KeepStarterHero() {
    // The starter hero is always unlocked; a document that lost it (edited by hand) gets it back first in the
    // list, so the player can always start a run, and the other heroes stay as they were.
    const auto& heroes = playerData.heroDatas;
    if (std::any_of(heroes.begin(), heroes.end(), [](const HeroData& h) { return h.id == 0; })) return;
    engine::Log::Error("progression: the stored player document has no starter hero; it is unlocked again");
    playerData.heroDatas.insert(playerData.heroDatas.begin(), HeroData(0));
}

void PlayerDataManager::IndexHeroes() {
    heroDatas.clear();
    for (HeroData& h : playerData.heroDatas) heroDatas[h.id] = &h;
}

HeroData* PlayerDataManager::Hero(int32_t heroId) {
    const auto it = heroDatas.find(heroId);
    if (it != heroDatas.end()) return it->second;
    engine::Log::Error("progression: hero " + std::to_string(heroId) + " is not unlocked");
    return nullptr;
}

void PlayerDataManager::SaveData() {
    // The record in memory belongs to the former preferences; writing it would overwrite the newly
    // placed ones. The next instance() call loads those instead.
    if (_loadedFrom != engine::Prefs::Generation()) {
        engine::Log::Error("progression: the stored settings were replaced after the player's data was read; "
                           "not saving over them");
        return;
    }
    if (!StoredRecord::MayOverwrite(PPKey::playerData)) {
        engine::Log::Error("progression: the damaged player document could not be kept aside; not saving over it");
        return;
    }
    engine::Prefs::SetString(PPKey::playerData, RecordWriter::ToText(playerData));
}

int32_t PlayerDataManager::ToMoney(float fraction) {
    const float amount = maxMoney * fraction;
    // Rounds up to whole money, so 99.2 reads as 100.
    return engine::Mathf::CeilToInt(amount);
}

// A negative amount becomes 0, so overspending would go unnoticed; purchases therefore compare the
// balance with the price before Spend.
float PlayerDataManager::ClampMoney(int32_t value) { return std::clamp(static_cast<float>(value), 0.0f, maxMoney); }

int32_t PlayerDataManager::money() const { return ToMoney(playerData.money); }

void PlayerDataManager::money(int32_t value) {
    playerData.money = ClampMoney(value) / maxMoney;
    // Saves the whole record, including hero and book changes made just before.
    SaveData();
}

void PlayerDataManager::Spend(int32_t price) { money(money() - price); }

int32_t PlayerDataManager::GetBookUpgradeCost(int32_t bookId, int32_t level) {
    // Studying a new book has one price, whatever the book; bookId matters only from level 1 on.
    if (level == 0) return 4000;
    const auto& books = Config().bookInfos;
    const int64_t cost = bookId >= 0 && static_cast<size_t>(bookId) < books.size() ? books[bookId].cost : 0;
    // Wide arithmetic: a stored level far above the maximum must not overflow the price.
    const int64_t price = cost * (static_cast<int64_t>(level) + 1);
    return static_cast<int32_t>(std::clamp<int64_t>(price, INT32_MIN, INT32_MAX));
}

Result PlayerDataManager::UnlockHero(int32_t heroId) {
    const bool known = heroId >= 0 && static_cast<size_t>(heroId) < Config().heroInfos.size();
    // An unknown hero and one already unlocked give the same result.
    if (!known || heroDatas.count(heroId)) return Result::levelLimit;
    if (money() < GetHeroUnlockCost()) return Result::moneyNotEnough;
    playerData.heroDatas.push_back(HeroData(heroId));
    // push_back may move every hero, so the pointers are rebuilt before anything uses them.
    IndexHeroes();
    Spend(GetHeroUnlockCost());
    return Result::success;
}

Result PlayerDataManager::UpgradeHeroLevel(int32_t heroId) {
    HeroData* hero = Hero(heroId);
    if (!hero || hero->level >= GetHeroLvMaxLimit()) return Result::levelLimit;
    // Taken before the level rises, since the price depends on the level being left.
    const int32_t price = GetHeroUpgradeCost(hero->level);
    if (money() < price) return Result::moneyNotEnough;
    hero->level += 1;
    Spend(price);
    return Result::success;
}

Result PlayerDataManager::StudyBook(int32_t bookId, int32_t heroId) {
    HeroData* hero = Hero(heroId);
    const bool known = bookId >= 0 && static_cast<size_t>(bookId) < Config().bookInfos.size();
    if (!hero || !known) return Result::levelLimit;
    const int32_t price = GetBookUpgradeCost(bookId, 0);
    if (money() < price) return Result::moneyNotEnough;
    BookData book;
    book.id = bookId;
    book.level = 1;
    book.extraAffix = CreateExtraAffix(999);
    book.currCondition = CreateBookConditions();
    // The first book is equipped at once and later ones go into the bag. Adding to the bag may
    // move its books, so references into it do not survive this call.
    if (hero->studied) {
        hero->bookBag.push_back(std::move(book));
    } else {
        hero->bookData = std::move(book);
        hero->studied = true;
    }
    Spend(price);
    return Result::success;
}

// Changes the book in place, so data must be a book inside this record for the new level to be
// saved. Money is checked first: a book at its top level still reports too little money when the
// balance is short.
Result PlayerDataManager::UpgradeBookLevel(BookData& data) {
    const int32_t price = GetBookUpgradeCost(data.id, data.level);
    if (money() < price) return Result::moneyNotEnough;
    const auto& books = Config().bookInfos;
    const bool known = data.id >= 0 && static_cast<size_t>(data.id) < books.size();
    if (!known || data.level >= books[data.id].maxLv) return Result::levelLimit;
    data.level += 1;
    Spend(price);
    return Result::success;
}

Result PlayerDataManager::ResetBookCondition(BookData& data) {
    if (money() < GetBookResetCdtCost()) return Result::moneyNotEnough;
    // Only a proposal: the active conditions stay until ReplaceBookCondition accepts it, and
    // another paid reset replaces it.
    data.tempCondition = CreateBookConditions();
    Spend(GetBookResetCdtCost());
    return Result::success;
}

Result PlayerDataManager::ReplaceBookCondition(BookData& data) {
    // Without a proposal there is nothing to accept: the active conditions stay.
    if (data.tempCondition.empty()) return Result::levelLimit;
    data.currCondition = std::move(data.tempCondition);
    // A moved-from vector has no guaranteed content; clearing it makes a second accept find no
    // proposal.
    data.tempCondition.clear();
    SaveData();
    return Result::success;
}

Result PlayerDataManager::ResetBookExtraAffix(BookData& data) {
    if (money() < GetBookResetEACost()) return Result::moneyNotEnough;
    // The current id is left out of the draw, so the new effect has a different id.
    data.extraAffix = CreateExtraAffix(data.extraAffix.id);
    Spend(GetBookResetEACost());
    return Result::success;
}

Result PlayerDataManager::ForgetBook(int32_t heroId) {
    HeroData* hero = Hero(heroId);
    if (!hero) return Result::levelLimit;
    hero->studied = false;
    // Only the equipped book is dropped; the bag stays, and no money is returned.
    hero->bookData = BookData();
    SaveData();
    return Result::success;
}

Result PlayerDataManager::EquipArtifact(int32_t heroId, BookData& data) {
    HeroData* hero = Hero(heroId);
    if (!hero) return Result::levelLimit;
    auto& bag = hero->bookBag;
    // The book is found by address, so data must refer to the element in the bag; an equal copy is
    // not found.
    const auto it = std::find_if(bag.begin(), bag.end(), [&](const BookData& b) { return &b == &data; });
    if (it == bag.end()) {
        engine::Log::Error("progression: the book to equip is not in hero " + std::to_string(heroId) + "'s bag");
        return Result::levelLimit;
    }
    // Moved out before erase shifts the bag. With bag A, B, C and D equipped, choosing B leaves A,
    // C, D in the bag. The caller's reference no longer names the chosen book afterwards.
    BookData chosen = std::move(*it);
    bag.erase(it);
    // A hero without a book (never studied, or forgotten) has nothing to put back into the bag.
    if (hero->studied) bag.push_back(std::move(hero->bookData));
    hero->bookData = std::move(chosen);
    hero->studied = true;
    SaveData();
    return Result::success;
}

AffixValue PlayerDataManager::CreateExtraAffix(int32_t id) {
    std::vector<AffixValue> pool;
    for (const AffixValue& a : Config().bookAffix)
        if (a.id != id) pool.push_back(a);
    // With nothing left to draw, a default effect is returned instead of indexing an empty pool.
    if (pool.empty()) return AffixValue{};
    const int r = engine::Random::Range(0, static_cast<int>(pool.size()));
    return pool[r];
}

std::vector<BookCondition> PlayerDataManager::CreateBookConditions() {
    std::vector<int32_t> pool;
    for (const SoulInfo& s : Config().soulInfos) pool.push_back(s.id);
    std::vector<BookCondition> conditions;
    // Draws up to two conditions; with a single soul in the game data there is only one, and with
    // none the list is empty.
    for (int i = 0; i < 2 && !pool.empty(); ++i) {
        const int p = engine::Random::Range(0, static_cast<int>(pool.size()));
        const int32_t amount = engine::Random::Range(0, 7) + 4;
        conditions.push_back(BookCondition{pool[p], amount});
        // The drawn soul leaves the pool, so the second draw cannot take the same entry.
        pool.erase(pool.begin() + p);
    }
    return conditions;
}
