/*
 * Checks how LanguageManager chooses a language, stores the choice, looks up names and reports
 * faults in its document. The tests write a small three-language document with RecordWriter and
 * read it back through FromJson, so they do not depend on the shipped texts. Loading reads the
 * stored choice and SetLanguageId writes it and tells redrawText, which is why preferences stay in
 * memory and are cleared around each test.
 */
#include "core/LanguageManager.h"

#include "core/PPKey.h"
#include "core/RecordWriter.h"
#include "engine/Prefs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

// Every text starts with the language's word, so a result shows which language it came from. Lists
// not filled here, such as pokedex, are still written as empty fields, which reading requires.
Language MakeLanguage(int id, const std::string& word) {
    Language l;
    l.id = id;
    l.name = word;
    l.remind = {word + " no money", word + " enemies left"};
    l.gameMenu = {word + " start"};
    l.actorConfig = {word + " rat", word + " bat"};
    l.affixConfig = {word + " +?% attack"};
    l.soulConfig = {word + " soul"};
    l.heroConfig = {word + " knight", word + " archer"};
    l.bookConfig = {word + " tome"};
    l.summonConfig = {word + " wolf"};
    return l;
}

std::string Document() {
    LanguageManager m;
    // Ids have to match positions; FromJson refuses the document otherwise.
    m.datas = {MakeLanguage(0, "en"), MakeLanguage(1, "zh"), MakeLanguage(2, "fr")};
    return RecordWriter::ToText(m);
}

// Stands in for the main menu, the one window that redraws when the language changes.
struct Menu {
    LanguageManager* languages = nullptr;
    std::string title;
    int redraws = 0;
    void Redraw() {
        ++redraws;
        // Looked up at the moment of the call, so the title is right only if the new language is
        // already current when handlers run.
        title = languages->GetLanguageText().gameMenu[0];
    }
};

class LanguageManagerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::UseMemory(); }
    void TearDown() override { engine::Prefs::UseMemory(); }
    static LanguageManager Load() {
        // The stored choice is applied during this call, so a test has to set the preference
        // before loading.
        auto read = LanguageManager::FromJson(Document());
        EXPECT_TRUE(read.ok()) << read.error;
        return read.value;
    }
};

TEST_F(LanguageManagerTest, StartsOnTheStoredLanguageOrTheFirst) {
    const struct {
        bool stored;
        int value;
        int expected;
    } cases[] = {{false, 0, 0}, {true, 2, 2}, {true, 3, 0}, {true, -1, 0}};
    for (const auto& c : cases) {
        // Clears the previous case's stored value, which would otherwise decide this one.
        engine::Prefs::UseMemory();
        if (c.stored) engine::Prefs::SetInt(PPKey::gameLang, c.value);
        const LanguageManager m = Load();
        EXPECT_EQ(m.languageId, c.expected) << c.value;
        EXPECT_EQ(m.GetLanguageText().id, c.expected);
    }
}

TEST_F(LanguageManagerTest, ChoosingTheCurrentLanguageStoresNothingAndRedrawsNothing) {
    LanguageManager m = Load();
    Menu menu{&m, {}, 0};
    m.redrawText.Add(Multicast<>::Bind(&menu, &Menu::Redraw));
    m.SetLanguageId(0);
    // Asks for the key itself, since reading it with a default could not tell "never stored" from
    // a stored 0.
    EXPECT_FALSE(engine::Prefs::HasKey(PPKey::gameLang));
    EXPECT_EQ(menu.redraws, 0);
}

TEST_F(LanguageManagerTest, ChoosingAnotherLanguageRedrawsTheOpenMenuOnceAndLaterWindowsFollow) {
    LanguageManager m = Load();
    Menu menu{&m, {}, 0};
    m.redrawText.Add(Multicast<>::Bind(&menu, &Menu::Redraw));
    m.SetLanguageId(1);
    EXPECT_EQ(menu.redraws, 1);
    EXPECT_EQ(menu.title, "zh start");
    // The default -1 is no valid id, so a missing key cannot pass for a stored choice.
    EXPECT_EQ(engine::Prefs::GetInt(PPKey::gameLang, -1), 1);
    // A window opened afterwards reads the new language.
    EXPECT_EQ(m.GetLanguageText().remind[1], "zh enemies left");
    // Once the menu has closed it is no longer told.
    m.redrawText.Remove(Multicast<>::Bind(&menu, &Menu::Redraw));
    // The choice is still stored after the menu has left; only its redraw count stays at 1.
    m.SetLanguageId(2);
    EXPECT_EQ(menu.redraws, 1);
    EXPECT_EQ(engine::Prefs::GetInt(PPKey::gameLang, -1), 2);
}

TEST_F(LanguageManagerTest, ALanguageTheDocumentLacksIsNotChosen) {
    LanguageManager m = Load();
    m.SetLanguageId(3);
    EXPECT_EQ(m.languageId, 0);
    EXPECT_FALSE(engine::Prefs::HasKey(PPKey::gameLang));
}

TEST_F(LanguageManagerTest, NameLookupsReadTheirListOfTheCurrentLanguage) {
    LanguageManager m = Load();
    // Moves off the starting language, so a lookup that ignored the current one would answer with
    // "en".
    m.SetLanguageId(1);
    EXPECT_EQ(m.GetActorName(1), "zh bat");
    EXPECT_EQ(m.GetAffixName(0), "zh +?% attack");
    EXPECT_EQ(m.GetSoulName(0), "zh soul");
    EXPECT_EQ(m.GetHeroName(1), "zh archer");
    EXPECT_EQ(m.GetBookName(0), "zh tome");
    EXPECT_EQ(m.GetSummonName(0), "zh wolf");
    // The list holds two heroes, so index 2 is one past the end and yields an empty text instead
    // of an invalid access.
    EXPECT_EQ(m.GetHeroName(2), "");
}

TEST_F(LanguageManagerTest, EveryQuestionMarkTakesTheNumber) {
    EXPECT_EQ(LanguageManager::FillNumber("Floor ?", 12), "Floor 12");
    EXPECT_EQ(LanguageManager::FillNumber("? of ? left", -3), "-3 of -3 left");
    // The text overload inserts digits the caller has already formatted; the plus and percent
    // signs belong to the template.
    EXPECT_EQ(LanguageManager::FillNumber("+?%", std::string_view("0.5")), "+0.5%");
    EXPECT_EQ(LanguageManager::FillNumber("no mark", 7), "no mark");
}

TEST_F(LanguageManagerTest, DocumentFaultsNameTheirPlace) {
    const struct {
        const char* what;
        std::function<void(nlohmann::json&)> change;
        const char* message;
    } faults[] = {
        {"id not its position", [](auto& d) { d["datas"][1]["id"] = 2; },
         "language.json: datas[1]: id is 2, expected 1 (the record at position i must have id i)"},
        {"list missing", [](auto& d) { d["datas"][2].erase("pokedex"); },
         R"(language.json: datas[2]: missing field "pokedex")"},
        {"number in a list of texts", [](auto& d) { d["datas"][0]["remind"][1] = 5; },
         "language.json: datas[0].remind[1]: expected a string, found the number 5"},
        {"no language", [](auto& d) { d["datas"] = nlohmann::json::array(); },
         "language.json: datas: the document holds no language"},
    };
    for (const auto& f : faults) {
        // Parsed anew for each fault, so edits do not pile up.
        auto doc = nlohmann::json::parse(Document());
        f.change(doc);
        // Compared in full, so any change to the wording of these messages has to be made here
        // too.
        EXPECT_EQ(LanguageManager::FromJson(doc.dump()).error, f.message) << f.what;
    }
}

} // namespace
