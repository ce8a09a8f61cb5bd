#pragma once

#include "core/Language.h"
#include "core/Multicast.h"
#include "core/Parsed.h"
#include "core/RecordOf.h"

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// A handler of the "language changed, redraw your texts" event.
using RedrawText = Multicast<>::Handler;

// The localised texts of every language, the current language and the redraw event.
class LanguageManager {
public:
    // Starts on the stored language (PPKey::gameLang), or the first one when none is stored.
    LanguageManager();

    Multicast<> redrawText;
    int languageId = 0;
    std::vector<Language> datas;

    // Reads the localisation document (member "datas"); every record's id must equal its position and
    // there must be at least one. A stored language that the document does not hold falls back to 0.
    static Parsed<LanguageManager> FromJson(std::string_view text, std::string file = "language.json");

    // The current language's texts; a change of language shows at the next call.
    const Language& GetLanguageText() const;
    // Switches language: stores it and raises the redraw event; nothing when it is already current.
    // An id that names no language is ignored.
    void SetLanguageId(int id);

    // Names by configuration id in the current language (empty for a position the list lacks).
    const std::string& GetActorName(int id) const;
    const std::string& GetAffixName(int id) const;
    const std::string& GetSoulName(int id) const;
    const std::string& GetHeroName(int id) const;
    const std::string& GetBookName(int id) const;
    const std::string& GetSummonName(int id) const;

    // Replaces every "?" in `text` with the number, as written by the caller.
    template <std::integral T> static std::string FillNumber(std::string text, T number) {
        return FillNumber(std::move(text), std::string_view(std::to_string(number)));
    }
    static std::string FillNumber(std::string text, std::string_view number);
    // Replaces the "?" marks of `text` one by one with these numbers, in order (the last one repeats).
    static std::string FillNumbers(const std::string& text, std::initializer_list<int32_t> numbers);

private:
    static const std::string& At(const std::vector<std::string>& list, int id);
};

template <class V, RecordOf<LanguageManager> R> void Fields(V& v, R& r) { v.Indexed("datas", r.datas); }
