/*
 * Checks that a run record keeps its contents when written and read back, and that bytes which are
 * cut, edited or from another game version are refused with a reason. Each test takes its own copy
 * from Sample, so a change in one does not reach the others.
 */
#include "replay/RunRecord.h"

#include <gtest/gtest.h>

namespace {

RunRecord Sample() {
    RunRecord r;
    r.gameVersion = SOULSTAIR_VERSION;
    r.seed = 1234;
    r.platformSeed = RunRecord::PlatformSeedOf(1234);
    r.heroId = 3;
    r.heroLevel = 2;
    r.difficulty = 1;
    r.studied = true;
    r.book.id = 4;
    r.book.level = 2;
    r.startTime = 1000;
    // 61 * 60000 milliseconds after the start, which DurationMinutes gives back as 61.
    r.endTime = 1000 + 61 * 60000;
    r.floorStarts = {0, 7};
    using C = RecordedCommand;
    r.commands = {C::Tap(3, 4), C::Of(C::Kind::rest), C::Of(C::Kind::defend), C::Of(C::Kind::spell),
                  C::Of(C::Kind::summon), C::Answer(C::Window::chest, C::Action::determine, 12),
                  C::Answer(C::Window::question, C::Action::cancel), C::Resume(true), C::Pace(false), C::Tap(16, 6)};
    r.fast = false;
    return r;
}

TEST(RunRecordTest, WrittenRecordReadsBackEqual) {
    const RunRecord r = Sample();
    std::string error;
    const auto back = ReadRunRecord(WriteRunRecord(r), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(WriteRunRecord(*back), WriteRunRecord(r));
    EXPECT_EQ(back->commands, r.commands);
    EXPECT_EQ(back->book.level, 2);
    EXPECT_EQ(back->DurationMinutes(), 61);
    EXPECT_FALSE(back->fast);
}

TEST(RunRecordTest, DamagedEditedOrForeignRecordsAreRefusedWithTheirReason) {
    const std::string good = WriteRunRecord(Sample());
    std::string edited = good;
    // Old and new text are both 11 characters, so only one digit changes and the check line still
    // belongs to seed 1234.
    edited.replace(edited.find("\"seed\":1234"), 11, "\"seed\":1235");
    RunRecord other = Sample();
    other.gameVersion = "0.0.1-other";
    const struct {
        std::string bytes;
        std::string says;
    } cases[] = {
        {"", "no checksum"},
        {good.substr(0, good.size() / 2), "no checksum"},
        {edited, "checksum does not match"},
        {WriteRunRecord(other), "game version 0.0.1-other"},
        {"{\"format\":1}\ncheck " + std::string(16, '0') + "\n", "checksum"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a reason left by an earlier one cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(ReadRunRecord(c.bytes, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(RunRecordTest, TokensRoundTripAndJunkIsNoCommand) {
    for (const RecordedCommand& c : Sample().commands) EXPECT_EQ(RecordedCommand::FromToken(c.Token()), c) << c.Token();
    for (const char* junk : {"", "t3", "t3,", "tx,1", "rr", "wzd", "wc", "wcd-1", "R2", "f", "f2", "?"})
        EXPECT_FALSE(RecordedCommand::FromToken(junk)) << junk;
}

TEST(RunRecordTest, ALongRunStaysSmall) {
    RunRecord r = Sample();
    r.commands.assign(6000, RecordedCommand::Tap(15, 6));
    // 65536 bytes over 6000 commands leaves under 11 bytes each; the token t15,6 takes five before
    // any separator.
    EXPECT_LT(WriteRunRecord(r).size(), 64u * 1024u);
}

} // namespace
