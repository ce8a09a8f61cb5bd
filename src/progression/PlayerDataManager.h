#pragma once

#include "core/ConfigManager.h"
#include "progression/PlayerData.h"
#include "progression/Result.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// The player's saved progress between runs, with every price, limit and random draw of the meta game.
// Every successful operation saves the whole document before it returns; a refused one changes nothing.
// Operations on an unknown hero or book (ids the game data or the player's heroes do not have) change
// nothing and return levelLimit.
// The records live in plain lists: a HeroData& or BookData& stays valid until the next operation that adds
// or removes a hero or a book (UnlockHero, StudyBook, EquipArtifact, ForgetBook) or a reload; windows keep
// the hero id and the book's place and look the record up again after such an operation.
class PlayerDataManager {
public:
    // The one manager; the first access loads the stored document (a damaged one is set aside). It loads
    // again when the stored settings were replaced since (the settings folder opened after a first look),
    // and when it was read before the game data and the game data has come since (to check its ids).
    static PlayerDataManager* instance();
    // Forgets the manager, so the next access loads again (tests, a new settings folder).
    static void ResetInstance();

    PlayerData playerData;
    // Hero id -> the HeroData in playerData.heroDatas.
    std::map<int32_t, HeroData*> heroDatas;

    static constexpr float maxMoney = 9999999.0f;

    // The player's money (kept as a fraction of maxMoney); setting clamps it to [0, maxMoney] and saves.
    int32_t money() const;
    void money(int32_t value);
    // Refused (logged, nothing written) when the stored settings were replaced since the data was read:
    // data read from other settings must never overwrite the player's real progress. Refused too while a
    // damaged stored document could not be kept aside (StoredRecord::MayOverwrite).
    void SaveData();

    // Money is kept as a single-precision fraction of maxMoney and read back rounded up.
    static int32_t ToMoney(float fraction);
    // The amount clamped to [0, maxMoney], as the float the fraction is made from.
    static float ClampMoney(int32_t value);

    static int32_t GetHeroUnlockCost() { return 2000; }
    static int32_t GetHeroLvMaxLimit() { return HeroData::maxLevel; }
    static int32_t GetHeroUpgradeCost(int32_t level) { return level * 2500 + 2500; }
    static int32_t GetBookUpgradeCost(int32_t bookId, int32_t level);
    static int32_t GetBookResetEACost() { return 4000; }
    static int32_t GetBookResetCdtCost() { return 600; }

    Result UnlockHero(int32_t heroId);
    Result UpgradeHeroLevel(int32_t heroId);
    Result StudyBook(int32_t bookId, int32_t heroId);
    // `data` is one of the player's books (equipped or in a bag).
    Result UpgradeBookLevel(BookData& data);
    Result ResetBookCondition(BookData& data);
    Result ResetBookExtraAffix(BookData& data);
    Result ForgetBook(int32_t heroId);
    Result ReplaceBookCondition(BookData& data);
    // `data` is a book in the hero's bag: it becomes the equipped book and the equipped one goes to the bag.
    Result EquipArtifact(int32_t heroId, BookData& data);

    // A book affix whose id differs from `id`, drawn from the platform's random source.
    static AffixValue CreateExtraAffix(int32_t id);
    // Two different souls, each asked 4 to 10 times, drawn from the platform's random source.
    static std::vector<BookCondition> CreateBookConditions();

private:
    PlayerDataManager();
    void Load();
    // Read from settings no longer in use, or not yet checked against game data that is now loaded.
    bool Stale() const;
    void KeepStarterHero();
    void IndexHeroes();
    HeroData* Hero(int32_t heroId);
    // Takes `price` from the money read before the operation; the money setter saves everything.
    void Spend(int32_t price);
    static const ConfigManager& Config();

    static std::unique_ptr<PlayerDataManager> _instance;
    uint64_t _loadedFrom = 0;  // Prefs::Generation() when the data was read
    bool _checked = false;     // the data read was checked against the game data (or there was none)
};
