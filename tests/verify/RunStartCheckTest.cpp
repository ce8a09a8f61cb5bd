/*
 * Runs RunStartCheck::Problem over a table of run starts. Each case edits a fresh RunRecord, most
 * by adding a possible book and then spoiling one thing in it, so the complaint can be traced to
 * that edit. The book's affix and highest level come from the shipped game data, so the cases
 * follow the data when it changes.
 */
#include "core/ConfigManager.h"
#include "core/ContentPath.h"
#include "replay/RunRecord.h"
#include "verify/RunStartCheck.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

// Read and parse errors are not looked at here; data without affixes or souls stops the test at
// its first assertions.
ConfigManager Shipped() {
    const Parsed<std::string> text = ContentPath::ReadText(ContentPath::Content("gamedata.json"));
    return ConfigManager::FromJson(text.value).value;
}

// Each book the rules cannot give, beside those they can.
TEST(RunStartCheck, RefusesEveryBookTheRulesCannotGive) {
    const ConfigManager config = Shipped();
    ASSERT_FALSE(config.bookAffix.empty());
    ASSERT_GE(config.soulInfos.size(), 2u);
    // The possible book the other edits start from. Its conditions ask 4 of soul 0 and 10 of soul
    // 1, hence the two souls asserted above.
    const auto withBook = [&](RunRecord& r) {
        r.studied = true;
        r.book.id = 0;
        r.book.level = 1;
        r.book.extraAffix = config.bookAffix[0];
        r.book.currCondition = {{0, 4}, {1, 10}};
    };
    const struct {
        const char* what;
        std::function<void(RunRecord&)> edit;
        const char* problem; // "" for a possible start
    } cases[] = {
        {"a new player's start", [](RunRecord&) {}, ""},
        {"a book as sold", withBook, ""},
        {"a book at its highest level with a reroll waiting",
         [&](RunRecord& r) {
             withBook(r);
             r.book.level = config.bookInfos[0].maxLv;
             r.book.tempCondition = {{1, 7}};
         },
         ""},
        {"an unknown book", [&](RunRecord& r) {
             withBook(r);
             // Ids index bookInfos from 0, so its size is the first id past the end.
             r.book.id = static_cast<int32_t>(config.bookInfos.size());
         }, "unknown book"},
        {"a book above its levels", [&](RunRecord& r) {
             withBook(r);
             r.book.level = config.bookInfos[0].maxLv + 1;
         }, "at level"},
        {"a book at level 0", [&](RunRecord& r) {
             withBook(r);
             r.book.level = 0;
         }, "at level 0"},
        {"an extra affix made stronger", [&](RunRecord& r) {
             withBook(r);
             r.book.extraAffix.value *= 2;
         }, "extra affix"},
        {"three conditions", [&](RunRecord& r) {
             withBook(r);
             r.book.currCondition.push_back({2, 5});
         }, "3 conditions"},
        {"no condition", [&](RunRecord& r) {
             withBook(r);
             r.book.currCondition.clear();
         }, "0 conditions"},
        {"a condition asking 11", [&](RunRecord& r) {
             withBook(r);
             r.book.currCondition[1].amount = 11;
         }, "11 times"},
        {"a condition asking 3", [&](RunRecord& r) {
             withBook(r);
             // The low amount goes into the waiting reroll, so tempCondition is covered as well as
             // currCondition.
             r.book.tempCondition = {{1, 3}};
         }, "3 times"},
        {"one soul asked twice", [&](RunRecord& r) {
             withBook(r);
             r.book.currCondition[1].id = 0;
         }, "one soul twice"},
    };
    for (const auto& c : cases) {
        RunRecord record;
        c.edit(record);
        const std::string problem = RunStartCheck::Problem(record, config);
        // An empty expectation needs the exact comparison, since every string contains "".
        if (*c.problem)
            EXPECT_THAT(problem, testing::HasSubstr(c.problem)) << c.what;
        else
            EXPECT_EQ(problem, "") << c.what;
    }
}

} // namespace
