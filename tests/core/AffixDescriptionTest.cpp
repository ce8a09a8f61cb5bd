/*
 * Checks the text GameManager makes of affix values: percentages, scaling by level and the filling
 * of "?" in templates. SetUp() builds a small catalogue and two languages in memory, and the tests
 * compare exact strings and numbers.
 */
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Three affixes: 0 signed number, 1 unsigned percentage, 2 signed percentage; templates in two languages.
class AffixDescriptionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game.configManager.affixInfos = {
            {0, true, false}, {1, false, true}, {2, true, true}, {3, false, false}};
        Language english;
        english.id = 0;
        english.affixConfig = {"Attack ?", "Crit ?", "? and ? again", "No value here"};
        Language other;
        other.id = 1;
        // The only template of this language, so affix 1 has none here.
        other.affixConfig = {"攻击?"};
        game.languages.datas = {english, other};
        game.languages.languageId = 0;
    }
    GameManager game;
};

TEST_F(AffixDescriptionTest, ConvertToPercentageRoundsHalvesToEven) {
    struct Case {
        float value;
        const char* text;
    };
    // Exact halves go to the even neighbour: 12.5 becomes 12 and 37.5 becomes 38. 0.015f lies just
    // below 0.015, so "2%" also needs the product rounded to the float 1.5 first. A small negative
    // value that rounds to zero loses its minus.
    const Case cases[] = {{0.25f, "25%"}, {0.125f, "12%"}, {0.375f, "38%"}, {-0.1f, "-10%"}, {1.5f, "150%"},
                          {0.0f, "0%"},   {-0.004f, "0%"}, {0.005f, "0%"},  {0.015f, "2%"},  {3.0f, "300%"}};
    for (const auto& c : cases)
        EXPECT_EQ(GameManager::ConvertToPercentage(c.value), c.text) << c.value;
}

TEST_F(AffixDescriptionTest, ConvertVariableToValueScalesByLevelPlusOne) {
    EXPECT_EQ(GameManager::ConvertVariableToValue(0.5f, 0), 0.5f);
    EXPECT_EQ(GameManager::ConvertVariableToValue(0.5f, 3), 2.0f);
    EXPECT_EQ(GameManager::ConvertVariableToValue(-2.0f, 4), -10.0f);
}

TEST_F(AffixDescriptionTest, DescriptionsCarrySignPercentageAndSevenDigits) {
    struct Case {
        int id;
        float value;
        const char* text;
    };
    // The sign flag governs only the plus: affix 1 still shows -25%, and zero never gets a sign.
    // Numbers keep seven significant digits, so 3.14159265 ends in 593 and the eight-digit
    // 12345678 changes to exponent form. Each "?" of a template is filled with the same text.
    const Case cases[] = {
        {0, 3.0f, "Attack +3"},
        {0, 1.5f, "Attack +1.5"},
        {0, 0.0f, "Attack 0"},
        {0, -2.0f, "Attack -2"},
        {0, -0.0f, "Attack 0"},
        {0, 1234567.0f, "Attack +1234567"},
        {0, 0.1f, "Attack +0.1"},
        {0, 3.14159265f, "Attack +3.141593"},
        {0, 12345678.0f, "Attack +1.234568E+07"},
        {1, 0.125f, "Crit 12%"},
        {1, 0.0f, "Crit 0%"},
        {1, -0.25f, "Crit -25%"},
        {2, 0.5f, "+50% and +50% again"},
        {2, -0.5f, "-50% and -50% again"},
        {3, 7.0f, "No value here"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game.GetAffixDes(c.id, c.value), c.text) << c.id << " " << c.value;
    EXPECT_EQ(game.GetAffixValueDes(1, 0.375f), "38%");
    // The bare value has no plus, although affix 0 is a signed one.
    EXPECT_EQ(game.GetAffixValueDes(0, 2.5f), "2.5");
}

TEST_F(AffixDescriptionTest, DescriptionFollowsTheCurrentLanguage) {
    game.languages.languageId = 1;
    EXPECT_EQ(game.GetAffixDes(0, 2), "攻击+2");
    // A template the language lacks gives an empty line instead of failing.
    EXPECT_EQ(game.GetAffixDes(1, 0.5f), "");
}

TEST_F(AffixDescriptionTest, AnIdOutsideTheCatalogueIsShownAsAPlainNumber) {
    EXPECT_EQ(game.GetAffixValueDes(99, 0.5f), "0.5");
    EXPECT_EQ(game.GetAffixDes(-1, 0.5f), "");
}

} // namespace
