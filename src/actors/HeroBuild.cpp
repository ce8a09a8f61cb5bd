#include "actors/Hero.h"
#include "actors/Shown.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "engine/Mathf.h"
#include "map/Floor.h"
#include "map/MapData.h"
#include "progression/PlayerDataManager.h"

#include <algorithm>

// The hero's affixes from its four sources (talents, studied book, the run's souls and buffs) and the
// run's soul and buff lists. Every query sums afresh, so a change of any source shows at once.

namespace {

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
    bool Wants(int32_t id) const { return id >= 0 && static_cast<size_t>(id) < slots.size(); }
    void operator()(int32_t id, float value) {
        if (Wants(id)) slots[static_cast<size_t>(id)] += value;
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
    bool Wants(int32_t id) const { return id == wanted; }
    void operator()(int32_t id, float value) {
        if (Wants(id)) sum += value;
    }
};

// What the four sources are read from, looked up once per query.
struct Sources {
    const ConfigManager& config = Config();
    const MapData* run = Run();
    Hero* hero;
    const HeroInfo* info;
    const HeroData* data;
    explicit Sources(Hero* h)
        : hero(h), info(At(config.heroInfos, h->actorId())), data(DataOf(h->actorId())) {}
};

template <class Add> void TalentAffixs(const Sources& from, Add& add) {
    if (!from.info) return;
    const int32_t level = from.data ? from.data->level : 0;
    for (const auto& talent : from.info->property.affixs)
        add(talent.id, GameManager::ConvertVariableToValue(talent.value, level));
}

template <class Add> void BookAffixs(const Sources& from, Add& add) {
    if (!from.data || !from.data->studied) return;
    const BookData& book = from.data->bookData;
    if (const BookInfo* info = At(from.config.bookInfos, book.id))
        add(info->affix.id, info->affix.value * static_cast<float>(book.level));
    // The conditions are only checked when their affix could count.
    if (add.Wants(book.extraAffix.id) && Hero::CheckCondition(book.currCondition, from.hero))
        add(book.extraAffix.id, book.extraAffix.value);
}

template <class Add> void SoulAffixs(const Sources& from, Add& add) {
    if (!from.run) return;
    for (const auto& soul : from.run->souls)
        if (const SoulInfo* info = At(from.config.soulInfos, soul.id))
            add(info->affix.id, info->affix.value * static_cast<float>(soul.amount));
}

template <class Add> void BuffAffixs(const Sources& from, Add& add) {
    if (!from.run) return;
    for (const auto& buff : from.run->buffs)
        add(buff.id, buff.value);
}

} // namespace

float Hero::GetAffixValue(int32_t affixId) {
    const Sources from(this);
    if (affixId < 0 || static_cast<size_t>(affixId) >= from.config.affixInfos.size()) return 0;
    OneSlot talents{affixId}, book{affixId}, souls{affixId}, buffs{affixId};
    TalentAffixs(from, talents);
    BookAffixs(from, book);
    SoulAffixs(from, souls);
    BuffAffixs(from, buffs);
    return talents.sum + book.sum + souls.sum + buffs.sum;
}

std::vector<float> Hero::GetTalentAffixs() {
    return Sums([this](SumArray& s) { TalentAffixs(Sources(this), s); });
}

std::vector<float> Hero::GetBookAffixs() {
    return Sums([this](SumArray& s) { BookAffixs(Sources(this), s); });
}

std::vector<float> Hero::GetSoulAffixs() {
    return Sums([this](SumArray& s) { SoulAffixs(Sources(this), s); });
}

std::vector<float> Hero::GetBuffAffixs() {
    return Sums([this](SumArray& s) { BuffAffixs(Sources(this), s); });
}

bool Hero::CheckCondition(const std::vector<BookCondition>& conditions, Hero* hero) {
    // Without a hero (outside a run) no soul is held.
    return std::all_of(conditions.begin(), conditions.end(), [hero](const BookCondition& c) {
        return (hero ? hero->GetSoul(c.id).amount : 0) >= c.amount;
    });
}

SoulData Hero::GetSoul(int32_t soulId) {
    if (const MapData* run = Run())
        for (const auto& soul : run->souls)
            if (soul.id == soulId) return soul;
    return SoulData{soulId, 0};
}

void Hero::AddSoul(int32_t soulId, int32_t amount) {
    ChangeSoul(soulId, amount, true);
}

void Hero::ReduceSoul(int32_t soulId, int32_t amount) {
    ChangeSoul(soulId, engine::Mathf::WrapSub(0, amount), false);
}

// Keeps at most one entry per soul and only amounts above 0: an entry that falls to 0 or below goes.
void Hero::ChangeSoul(int32_t soulId, int32_t delta, bool appendWhenMissing) {
    MapData* run = Run();
    if (!run) return;
    auto& souls = run->souls;
    auto it =
        std::find_if(souls.begin(), souls.end(), [soulId](const SoulData& s) { return s.id == soulId; });
    if (it == souls.end()) {
        if (!appendWhenMissing) return;
        souls.push_back(SoulData{soulId, 0});
        it = souls.end() - 1;
    }
    it->amount = engine::Mathf::WrapAdd(it->amount, delta);
    if (it->amount <= 0) souls.erase(it);
    RefreshBuildBoard();
}

void Hero::AddBuff(AffixValue affix) {
    MapData* run = Run();
    if (!run) return;
    auto it = std::find_if(run->buffs.begin(), run->buffs.end(),
                           [&](const AffixValue& b) { return b.id == affix.id; });
    if (it != run->buffs.end())
        it->value += affix.value;
    else
        run->buffs.push_back(affix);
    RefreshBuildBoard();
}

void Hero::RefreshBuildBoard() {
    MarkShown(Shown::values);
}
