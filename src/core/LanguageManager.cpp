/*
 * Loads the localised texts, tracks which language is current and fills numbers into text
 * templates. The constructor takes the stored language id before any texts exist, so FromJson
 * checks it once the document is read. Name lookups go through GetLanguageText and At, which
 * answer a bad position with an empty text.
 */
#include "core/LanguageManager.h"

#include "core/PPKey.h"
#include "core/RecordReader.h"
#include "engine/Prefs.h"

#include <algorithm>

LanguageManager::LanguageManager() : languageId(engine::Prefs::GetInt(PPKey::gameLang, 0)) {}

Parsed<LanguageManager> LanguageManager::FromJson(std::string_view text, std::string file) {
    auto out = RecordReader::FromText<LanguageManager>(text, file);
    if (!out.ok()) return out;
    LanguageManager& m = out.value;
    if (m.datas.empty()) return Parsed<LanguageManager>::Fail(file + ": datas: the document holds no language");
    // The id comes from the constructor, as the field list reads only datas. With two languages, a
    // stored 2 or -1 becomes 0 here, while the stored setting keeps its value.
    if (m.languageId < 0 || static_cast<size_t>(m.languageId) >= m.datas.size()) m.languageId = 0;
    return out;
}

const Language& LanguageManager::GetLanguageText() const {
    static const Language none;
    if (datas.empty()) return none;
    // Checked again on each read because languageId and datas are public and can change after
    // loading.
    const bool known = languageId >= 0 && static_cast<size_t>(languageId) < datas.size();
    return datas[known ? static_cast<size_t>(languageId) : 0];
}

void LanguageManager::SetLanguageId(int id) {
    if (id == languageId || id < 0 || static_cast<size_t>(id) >= datas.size()) return;
    languageId = id;
    engine::Prefs::SetInt(PPKey::gameLang, id);
    // Raised last, so handlers that fetch their texts again already get the new language.
    if (!redrawText.empty()) redrawText.Invoke();
}

const std::string& LanguageManager::At(const std::vector<std::string>& list, int id) {
    static const std::string missing;
    return id >= 0 && static_cast<size_t>(id) < list.size() ? list[static_cast<size_t>(id)] : missing;
}

const std::string& LanguageManager::GetActorName(int id) const { return At(GetLanguageText().actorConfig, id); }
const std::string& LanguageManager::GetAffixName(int id) const { return At(GetLanguageText().affixConfig, id); }
const std::string& LanguageManager::GetSoulName(int id) const { return At(GetLanguageText().soulConfig, id); }
const std::string& LanguageManager::GetHeroName(int id) const { return At(GetLanguageText().heroConfig, id); }
const std::string& LanguageManager::GetBookName(int id) const { return At(GetLanguageText().bookConfig, id); }
const std::string& LanguageManager::GetSummonName(int id) const { return At(GetLanguageText().summonConfig, id); }

std::string LanguageManager::FillNumbers(const std::string& text, std::initializer_list<int32_t> numbers) {
    std::string out;
    size_t next = 0;
    for (char c : text) {
        if (c != '?' || numbers.size() == 0) {
            out += c;
            continue;
        }
        // Once the numbers run out, the index stays on the last: "?/?/?" with 5 and 7 gives
        // "5/7/7". The empty list was handled above, so size() - 1 cannot wrap.
        out += std::to_string(numbers.begin()[std::min(next, numbers.size() - 1)]);
        ++next;
    }
    return out;
}

std::string LanguageManager::FillNumber(std::string text, std::string_view number) {
    // Building a separate string means a "?" inside the number is not replaced again.
    std::string out;
    out.reserve(text.size() + number.size());
    for (char c : text) {
        if (c == '?') out += number;
        else out += c;
    }
    return out;
}
