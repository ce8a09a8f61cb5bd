/*
 * Checks each language of the text document for the entries the game reads by position. Run takes
 * the raw JSON, turns one element of datas at a time into a Language through RecordReader, and
 * passes those that read cleanly to CheckLanguage, which checks positions, names and placeholders
 * in turn. Two tables drive this: kReadLists says which positions are read, kNumberTexts which
 * texts take a number. Code that begins to read a new position needs a matching entry there, or a
 * missing text goes unnoticed. Problems are collected and never stop the run, except when datas
 * itself is unusable.
 */
#include "core/ValidateTexts.h"

#include "core/RecordReader.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

constexpr const char* kFile = "language.json";

using TextList = std::vector<std::string> Language::*;

// Inclusive ranges of positions.
using Positions = std::initializer_list<std::pair<int, int>>;

// One list of a Language and the positions read from it. The list is a pointer to member, so a
// single table serves all languages: CheckPositions applies it to the language at hand with
// language.*(r.list). The name is used only in the problem's place and should match the field.
struct ReadList {
    const char* name;
    TextList list;
    Positions read; // every position some window or rule reads; empty: the list is only kept
};

// The one table of text positions the game reads, by list. Each list must also hold one spare entry
// after the highest position read.
const ReadList kReadLists[] = {
    {"remind", &Language::remind, {{0, 1}, {3, 4}, {6, 13}, {15, 27}}},
    {"actor", &Language::actor, {{0, 8}, {11, 13}}},
    {"warning", &Language::warning, {{0, 2}, {4, 7}, {9, 17}}},
    {"gameSetting", &Language::gameSetting, {{0, 9}, {11, 26}, {28, 33}}},
    {"heroMenu", &Language::heroMenu, {{0, 9}, {11, 13}}},
    {"copyPillar", &Language::copyPillar, {{0, 1}}},
    {"soulBag", &Language::soulBag, {{0, 2}}},
    {"chestDetail", &Language::chestDetail, {{0, 3}}},
    {"buySoul", &Language::buySoul, {{0, 2}}},
    {"gameOver", &Language::gameOver, {{0, 6}}},
    {"ending", &Language::ending, {{0, 8}}},
    {"gameMenu", &Language::gameMenu, {{0, 11}}},
    {"heroDetailInfo", &Language::heroDetailInfo, {{0, 11}}},
    {"banSoul", &Language::banSoul, {{0, 2}}},
    {"sellSoul", &Language::sellSoul, {{0, 1}}},
    {"gameMaker", &Language::gameMaker, {{0, 10}}},
    {"tombstone", &Language::tombstone, {{0, 1}}},
    {"exchangeSoul", &Language::exchangeSoul, {{0, 2}}},
    {"tutorials", &Language::tutorials, {{0, 10}}},
    {"tutorial", &Language::tutorial, {{0, 0}}},
    {"rank", &Language::rank, {{0, 16}}},
    {"actorAffixInfo", &Language::actorAffixInfo, {{0, 1}}},
    {"bookStore", &Language::bookStore, {{0, 3}}},
    {"bookDetail", &Language::bookDetail, {{0, 11}}},
    {"rankDetail", &Language::rankDetail, {}},
    {"bookBag", &Language::bookBag, {{0, 4}}},
    {"pokedex", &Language::pokedex, {{0, 0}}},
    {"rewardVideoAd", &Language::rewardVideoAd, {{0, 6}}},
    {"keeping", &Language::keeping, {{0, 6}}},
    {"danger", &Language::danger, {{0, 22}}},
    {"network", &Language::network, {{0, 4}}},
    {"history", &Language::history, {{0, 20}}},
    {"daily", &Language::daily, {{0, 1}, {3, 11}}},
    {"replay", &Language::replay, {{0, 8}}},
};

// Texts into which the code writes a number in place of every "?".
const struct {
    const char* name;
    TextList list;
    // Each position must also lie in a range of kReadLists, because CheckPlaceholders passes over
    // a list too short to hold it and leaves that report to CheckPositions.
    size_t position;
} kNumberTexts[] = {{"remind", &Language::remind, 15},
                   {"remind", &Language::remind, 20},
                   {"remind", &Language::remind, 26},
                   {"rewardVideoAd", &Language::rewardVideoAd, 3},
                   {"gameMenu", &Language::gameMenu, 8},
                   {"keeping", &Language::keeping, 2},
                   {"history", &Language::history, 14},
                   {"history", &Language::history, 16},
                   {"replay", &Language::replay, 4}};

// Counts the plain ASCII mark only. In UTF-8 that byte is never part of a longer character, so
// counting bytes is exact, and a full-width question mark does not count.
size_t CountMarks(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '?'));
}

} // namespace

// config may be null, which drops the comparison with the game data in CheckNames and leaves the
// other checks running. A config that is given must outlive this object, as must problems.
ValidateTexts::ValidateTexts(const ConfigManager* config, ValidateProblems& problems)
    : _config(config), _problems(problems) {}

void ValidateTexts::Run(const nlohmann::json& document) {
    const auto datas = document.is_object() ? document.find("datas") : document.end();
    // The order of the tests matters: datas is dereferenced only after it is known to point at a
    // member.
    if (!document.is_object() || datas == document.end() || !datas->is_array()) {
        _problems.Add(kFile, "datas", "missing, or not a list of languages");
        return;
    }
    if (datas->empty()) _problems.Add(kFile, "datas", "holds no language");
    for (size_t i = 0; i < datas->size(); ++i) {
        const std::string place = "datas[" + std::to_string(i) + "]";
        RecordReader reader(std::string(kFile) + ": " + place);
        // Made anew for each element, so no text of one language can fill a gap in the next.
        Language language;
        reader.Read((*datas)[i], language);
        if (!reader.ok()) {
            // The reader was given the file and place as its prefix, so its message goes in raw;
            // Add would name them twice. The rest is skipped because a Language that failed to
            // read may be only partly filled.
            _problems.AddRaw(reader.error());
            continue;
        }
        // Ids must equal positions: the third language, datas[2], has to carry id 2, or choosing
        // it would select another entry.
        if (language.id != static_cast<int>(i))
            _problems.Add(kFile, place + ".id",
                          "is " + std::to_string(language.id) + ", expected " + std::to_string(i) +
                              " (the chooser passes the id as a position)");
        CheckLanguage(language, place);
    }
}

void ValidateTexts::CheckLanguage(const Language& language, const std::string& place) {
    if (language.name.empty())
        _problems.Add(kFile, place + ".name", "is empty (shown in the language chooser)");
    CheckPositions(language, place);
    CheckNames(language, place);
    CheckPlaceholders(language, place);
}

void ValidateTexts::CheckPositions(const Language& language, const std::string& place) {
    for (const ReadList& r : kReadLists) {
        const std::vector<std::string>& list = language.*(r.list);
        // Stays at -1 for a list with no read positions, which switches off the size test below.
        int highest = -1;
        for (const auto& [from, to] : r.read)
            highest = std::max(highest, to);
        // The highest position needs one entry more than its number, and the spare adds another:
        // remind is read up to 27 and so needs 29 entries.
        const size_t needed = static_cast<size_t>(highest + 2);
        const std::string at = place + "." + r.name;
        if (highest >= 0 && list.size() < needed)
            _problems.Add(kFile, at,
                          "has " + std::to_string(list.size()) + " entries, needs " + std::to_string(needed) +
                              " (positions up to " + std::to_string(highest) + " are read, plus a spare)");
        // Stops at the end of a short list, already reported above, instead of reading past it.
        // Positions outside the ranges, such as remind[2], may be empty.
        for (const auto& [from, to] : r.read)
            for (int p = from; p <= to && static_cast<size_t>(p) < list.size(); ++p)
                if (list[static_cast<size_t>(p)].empty())
                    _problems.Add(kFile, at + "[" + std::to_string(p) + "]",
                                  "is empty but the game shows it");
    }
}

void ValidateTexts::CheckNames(const Language& language, const std::string& place) {
    // Without game data there are no counts to compare with.
    if (!_config) return;
    const struct {
        const char* name;
        TextList list;
        size_t configSize;
        const char* configName;
    } names[] = {
        {"actorConfig", &Language::actorConfig, _config->actorInfos.size(), "actorInfos"},
        {"affixConfig", &Language::affixConfig, _config->affixInfos.size(), "affixInfos"},
        {"soulConfig", &Language::soulConfig, _config->soulInfos.size(), "soulInfos"},
        {"heroConfig", &Language::heroConfig, _config->heroInfos.size(), "heroInfos"},
        {"bookConfig", &Language::bookConfig, _config->bookInfos.size(), "bookInfos"},
        {"summonConfig", &Language::summonConfig, _config->summonInfos.size(), "summonInfos"},
    };
    for (const auto& n : names) {
        const std::vector<std::string>& list = language.*(n.list);
        const std::string at = place + "." + n.name;
        // Too many names are reported as well as too few, since the position of a name is the id
        // it belongs to.
        if (list.size() != n.configSize)
            _problems.Add(kFile, at,
                          "has " + std::to_string(list.size()) + " entries, gamedata.json " + n.configName +
                              " has " + std::to_string(n.configSize) + " (one name per id)");
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].empty()) _problems.Add(kFile, at + "[" + std::to_string(i) + "]", "is empty");
    }
}

void ValidateTexts::CheckPlaceholders(const Language& language, const std::string& place) {
    for (size_t i = 0; i < language.affixConfig.size(); ++i) {
        const size_t marks = CountMarks(language.affixConfig[i]);
        // Here two marks are as wrong as none, while the texts of kNumberTexts need at least one,
        // because their number replaces every mark.
        if (marks != 1)
            _problems.Add(kFile, place + ".affixConfig[" + std::to_string(i) + "]",
                          "holds " + std::to_string(marks) + " \"?\", needs exactly one for the value");
    }
    for (const auto& n : kNumberTexts) {
        const std::vector<std::string>& texts = language.*(n.list);
        if (n.position < texts.size() && CountMarks(texts[n.position]) == 0)
            _problems.Add(kFile, place + "." + n.name + "[" + std::to_string(n.position) + "]",
                          "has no \"?\" for its number");
    }
}
