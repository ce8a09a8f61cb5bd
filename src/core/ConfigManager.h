#pragma once

#include "core/Parsed.h"
#include "core/RecordOf.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The game-data records, read from content/gamedata.json by field name. Every list is indexed by id:
// the record at position i has id i.

struct AffixValue {
    int32_t id = 0;
    float value = 0;
};

struct AffixInfo {
    int32_t id = 0;
    bool sign = false;
    bool percentage = false;
};

// Base statistics shared by heroes, enemies and summons.
struct ActorProperty {
    int32_t attack = 0;
    int32_t maxHP = 0;
    int32_t AEType = 0;
    int32_t mDis = 0;
    int32_t attackDis = 0;
    int32_t AType = 0;
    int32_t MPResume = 0;
    int32_t MPLimit = 0;
    std::vector<AffixValue> affixs;

    // The numbers alone, its affix list left empty: a copy that allocates nothing, for what is read every frame.
    ActorProperty Numbers() const {
        ActorProperty p;
        p.attack = attack;
        p.maxHP = maxHP;
        p.AEType = AEType;
        p.mDis = mDis;
        p.attackDis = attackDis;
        p.AType = AType;
        p.MPResume = MPResume;
        p.MPLimit = MPLimit;
        return p;
    }
};

struct HeroInfo {
    int32_t id = 0;
    ActorProperty property;
};

struct ActorInfo {
    int32_t id = 0;
    int32_t type = 0;   // EnemyType
    int32_t level = 0;  // tier: drawn on floors whose level / 10 equals it
    ActorProperty property;
};

struct SummonInfo {
    int32_t id = 0;
    ActorProperty property;
};

struct SoulInfo {
    int32_t id = 0;
    int32_t quality = 0;
    AffixValue affix;
};

struct BookInfo {
    int32_t id = 0;
    int32_t maxLv = 0;
    int32_t cost = 0;
    AffixValue affix;
};

struct BuildingInfo {
    int32_t id = 0;
    int32_t type = 0;          // BuildingType
    int32_t interactType = 0;  // 0: used by stepping against it; otherwise attacked to break it
};

enum class BuildingType : int32_t {
    fountainOfLife = 0,
    fountainOfExchange = 1,
    well = 2,
    chestPillar = 3,
    exit = 4,
    herbs = 5,
    tombstone = 6,
    copyPillar = 7,
    stone = 8,
    ore = 9,
    chest = 10,
    store = 11,
    casino = 12,
};

enum class EnemyType : int32_t { normal = 0, boss = 1, elite = 2 };

enum class Difficulty : int32_t { Normal = 0, Hard = 1, veryHard = 2 };

struct ConfigManager {
    std::vector<HeroInfo> heroInfos;
    std::vector<AffixInfo> affixInfos;
    std::vector<SoulInfo> soulInfos;
    std::vector<ActorInfo> actorInfos;
    std::vector<BookInfo> bookInfos;
    std::vector<AffixValue> bookAffix;
    std::vector<AffixValue> buff;
    std::vector<SummonInfo> summonInfos;
    std::vector<BuildingInfo> buildingInfos;
    // Optional: by tier, the share of its statistics an enemy has on the tier's first floor; it grows evenly
    // to the whole on the tier's tenth. A tier without an entry (and a document without the list) keeps them
    // whole on every floor.
    std::vector<float> enemyRamp;

    // The share of an enemy's attack and hit points on a floor (`level` counted from 0).
    float EnemyRampAt(int32_t level) const;

    // Reads the game-data document; on failure the error names the file and the place. Besides the
    // shape, every list with ids must hold id i at position i and every affix id must name an entry
    // of affixInfos.
    static Parsed<ConfigManager> FromJson(std::string_view text, std::string file = "gamedata.json");
    std::string ToJson(int indent = -1) const;
};

// The records' fields by name, in order; shared by RecordReader and RecordWriter.
template <class V, RecordOf<AffixValue> R> void Fields(V& v, R& r) {
    v("id", r.id);
    v("value", r.value);
}
template <class V, RecordOf<AffixInfo> R> void Fields(V& v, R& r) {
    v("id", r.id);
    v("sign", r.sign);
    v("percentage", r.percentage);
}
template <class V, RecordOf<ActorProperty> R> void Fields(V& v, R& r) {
    v("attack", r.attack);
    v("maxHP", r.maxHP);
    v("AEType", r.AEType);
    v("mDis", r.mDis);
    v("attackDis", r.attackDis);
    v("AType", r.AType);
    v("MPResume", r.MPResume);
    v("MPLimit", r.MPLimit);
    v("affixs", r.affixs);
}
template <class V, RecordOf<HeroInfo> R> void Fields(V& v, R& r) {
    v("id", r.id);
    v("property", r.property);
}
template <class V, RecordOf<ActorInfo> R> void Fields(V& v, R& r) {
    v("id", r.id);
    v("type", r.type);
    v("level", r.level);
    v("property", r.property);
}
template <class V, RecordOf<SummonInfo> R> void Fields(V& v, R& r) {
    v("id", r.id);
    v("property", r.property);
}
template <class V, RecordOf<SoulInfo> R> void Fields(V& v, R& r) {
    v("id", r.id);
    v("quality", r.quality);
    v("affix", r.affix);
}
template <class V, RecordOf<BookInfo> R> void Fields(V& v, R& r) {
    v("id", r.id);
    v("maxLv", r.maxLv);
    v("cost", r.cost);
    v("affix", r.affix);
}
template <class V, RecordOf<BuildingInfo> R> void Fields(V& v, R& r) {
    v("id", r.id);
    v("type", r.type);
    v("interactType", r.interactType);
}
template <class V, RecordOf<ConfigManager> R> void Fields(V& v, R& r) {
    v.Indexed("heroInfos", r.heroInfos);
    v.Indexed("affixInfos", r.affixInfos);
    v.Indexed("soulInfos", r.soulInfos);
    v.Indexed("actorInfos", r.actorInfos);
    v.Indexed("bookInfos", r.bookInfos);
    v("bookAffix", r.bookAffix);
    v("buff", r.buff);
    v.Indexed("summonInfos", r.summonInfos);
    v.Indexed("buildingInfos", r.buildingInfos);
    v.Optional("enemyRamp", r.enemyRamp);
}
