#include "core/ConfigManager.h"
#include "map/MapData.h"
#include "progression/BookData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A stored document that is set aside says in the log what is wrong with it: an unknown id, or a known
// one with an amount or value out of range, each named as what it is.
TEST(SetAsideReason, NamesTheFieldThatIsWrong) {
    ConfigManager config;
    for (int32_t i = 0; i < 4; ++i)
        config.soulInfos.push_back(SoulInfo{i, 0, {}});
    config.heroInfos.resize(1);
    config.affixInfos.resize(5);
    config.bookInfos = {BookInfo{0, 2, 1000, {}}};
    const struct {
        const char* reason;
        std::function<std::string()> problem;
    } cases[] = {
        {"unknown soul 23", [&] { MapData m; m.souls = {{23, 1}}; return m.Problem(config); }},
        {"soul 2 held 100001 times (0 to 100000 allowed)",
         [&] { MapData m; m.souls = {{2, 100001}}; return m.Problem(config); }},
        {"soul 1 held -3 times", [&] { MapData m; m.souls = {{1, -3}}; return m.Problem(config); }},
        {"unknown buff 9", [&] { MapData m; m.buffs = {{9, 1}}; return m.Problem(config); }},
        {"buff 3 of value 1000000.0 out of range",
         [&] { MapData m; m.buffs = {{3, 1e6f}}; return m.Problem(config); }},
        {"condition on unknown soul 8",
         [&] { BookData b; b.level = 1; b.currCondition = {{8, 2}}; return b.Problem(config); }},
        {"condition asking soul 3 200000 times",
         [&] { BookData b; b.level = 1; b.tempCondition = {{3, 200000}}; return b.Problem(config); }},
        {"unknown extra affix 40",
         [&] { BookData b; b.level = 1; b.extraAffix = {40, 1}; return b.Problem(config); }},
        {"extra affix 2 of value 200000.0 out of range",
         [&] { BookData b; b.level = 1; b.extraAffix = {2, 2e5f}; return b.Problem(config); }},
    };
    for (const auto& c : cases)
        EXPECT_NE(c.problem().find(c.reason), std::string::npos) << c.problem() << " / " << c.reason;
}

} // namespace
