#include "actors/Hero.h"
#include "core/GameManager.h"
#include "map/MapManager.h"
#include "progression/PlayerDataManager.h"
#include "ui/InfoBoard.h"

#include <algorithm>

// The hero's affixes from its four sources (talents, studied book, the run's souls and buffs) and the
// run's soul and buff lists. Every query sums afresh, so a change of any source shows at once.

namespace {

const ConfigManager& Config() {
    static const ConfigManager none;
    auto* gm = GameManager::instance();
    return gm ? gm->configManager : none;
}

MapData* Run() {
    auto* gm = GameManager::instance();
    return gm && gm->map ? &gm->map->mapData : nullptr;
}

const HeroData* DataOf(int32_t heroId) {
    auto* players = PlayerDataManager::instance();
    if (!players) return nullptr;
    const auto it = players->heroDatas.find(heroId);
    return it == players->heroDatas.end() ? nullptr : it->second;
}

template <class T> const T* At(const std::vector<T>& list, int32_t id) {
    return id >= 0 && static_cast<size_t>(id) < list.size() ? &list[static_cast<size_t>(id)] : nullptr;
}

// A sum array over the affix catalogue; contributions of an id outside it are left out.
struct SumArray {
    std::vector<float> slots = std::vector<float>(Config().affixInfos.size(), 0.0f);
    void operator()(int32_t id, float value) {
        if (id >= 0 && static_cast<size_t>(id) < slots.size()) slots[static_cast<size_t>(id)] += value;
    }
};

template <class Fill> std::vector<float> Sums(Fill fill) {
    SumArray sums;
    fill(sums);
    return std::move(sums.slots);
}

// One slot of such an array: the same additions in the same order, so the same float.
struct OneSlot {
    int32_t wanted;
    float sum = 0;
    void operator()(int32_t id, float value) {
        if (id == wanted) sum += value;
    }
};

} // namespace

template <class Add> void Hero::ForEachTalentAffix(Add& add) {
    const HeroInfo* info = At(Config().heroInfos, actorId());
    if (!info) return;
    const HeroData* data = DataOf(actorId());
    const int32_t level = data ? data->level : 0;
    for (const auto& talent : info->property.affixs)
        add(talent.id, GameManager::ConvertVariableToValue(talent.value, level));
}

template <class Add> void Hero::ForEachBookAffix(Add& add) {
    const HeroData* data = DataOf(actorId());
    if (!data || !data->studied) return;
    const BookData& book = data->bookData;
    if (const BookInfo* info = At(Config().bookInfos, book.id))
        add(info->affix.id, info->affix.value * static_cast<float>(book.level));
    if (CheckCondition(book.currCondition, this)) add(book.extraAffix.id, book.extraAffix.value);
}

template <class Add> void Hero::ForEachSoulAffix(Add& add) {
    const MapData* run = Run();
    if (!run) return;
    for (const auto& soul : run->souls)
        if (const SoulInfo* info = At(Config().soulInfos, soul.id))
            add(info->affix.id, info->affix.value * static_cast<float>(soul.amount));
}

template <class Add> void Hero::ForEachBuffAffix(Add& add) {
    const MapData* run = Run();
    if (!run) return;
    for (const auto& buff : run->buffs) add(buff.id, buff.value);
}

float Hero::GetAffixValue(int32_t affixId) {
    if (affixId < 0 || static_cast<size_t>(affixId) >= Config().affixInfos.size()) return 0;
    OneSlot talents{affixId}, book{affixId}, souls{affixId}, buffs{affixId};
    ForEachTalentAffix(talents);
    ForEachBookAffix(book);
    ForEachSoulAffix(souls);
    ForEachBuffAffix(buffs);
    return talents.sum + book.sum + souls.sum + buffs.sum;
}

std::vector<float> Hero::GetTalentAffixs() { return Sums([this](SumArray& s) { ForEachTalentAffix(s); }); }

std::vector<float> Hero::GetBookAffixs() { return Sums([this](SumArray& s) { ForEachBookAffix(s); }); }

std::vector<float> Hero::GetSoulAffixs() { return Sums([this](SumArray& s) { ForEachSoulAffix(s); }); }

std::vector<float> Hero::GetBuffAffixs() { return Sums([this](SumArray& s) { ForEachBuffAffix(s); }); }

bool Hero::CheckCondition(const std::vector<BookCondition>& conditions, Hero* hero) {
    return std::all_of(conditions.begin(), conditions.end(),
                       [hero](const BookCondition& c) { return hero->GetSoul(c.id).amount >= c.amount; });
}

SoulData Hero::GetSoul(int32_t soulId) {
    if (const MapData* run = Run())
        for (const auto& soul : run->souls)
            if (soul.id == soulId) return soul;
    return SoulData{soulId, 0};
}

void Hero::AddSoul(int32_t soulId, int32_t amount) { ChangeSoul(soulId, amount, true); }

void Hero::ReduceSoul(int32_t soulId, int32_t amount) { ChangeSoul(soulId, -amount, false); }

// Keeps at most one entry per soul and only amounts above 0: an entry that falls to 0 or below goes.
void Hero::ChangeSoul(int32_t soulId, int32_t delta, bool appendWhenMissing) {
    MapData* run = Run();
    if (!run) return;
    auto& souls = run->souls;
    auto it = std::find_if(souls.begin(), souls.end(), [soulId](const SoulData& s) { return s.id == soulId; });
    if (it == souls.end()) {
        if (!appendWhenMissing) return;
        souls.push_back(SoulData{soulId, 0});
        it = souls.end() - 1;
    }
    it->amount += delta;
    if (it->amount <= 0) souls.erase(it);
    RefreshBuildBoard();
}

void Hero::AddBuff(AffixValue affix) {
    MapData* run = Run();
    if (!run) return;
    auto it = std::find_if(run->buffs.begin(), run->buffs.end(), [&](const AffixValue& b) { return b.id == affix.id; });
    if (it != run->buffs.end()) it->value += affix.value;
    else run->buffs.push_back(affix);
    RefreshBuildBoard();
}

void Hero::RefreshBuildBoard() {
    if (auto* board = GetActorInfoBoard()) board->RefreshBoardValue(this);
}
