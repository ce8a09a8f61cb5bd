/*
 * Runs the built tool as a separate process and judges it by exit code and output. One test
 * records a run with autoplay, replays it and compares the ending with the summary autoplay wrote;
 * the other writes record files that must be refused, each for its own reason. Exit code 0 stands
 * for a good replay, 1 for a score that differs from the one given, 2 for a record that cannot be
 * used.
 */
#include "TempFolder.h"
#include "ToolRun.h"

#include "replay/RunRecord.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <fstream>
#include <sstream>

namespace {

// The status is in the form pclose gives, so an exit code of 2 arrives as 512 on Linux. A run
// ended by a signal gives -1, which equals none of the expected codes.
int Exit(const ToolRun& run) { return WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1; }

// Error output is merged in, unlike with Tool, so the refusal reasons are found on either stream.
// The extra options must bring their own leading space.
ToolRun Replay(const std::string& file, const std::string& more = "") {
    return RunCommand(std::string(SOULSTAIR_TOOL) + " replay " + file + more + " 2>&1");
}

// The last line of the output.
std::string LastLine(const std::string& out) {
    // Trailing newlines are skipped first: for "a\nb\n" end is 2 and start is 1, which leaves "b".
    // Without an earlier newline the text is taken from its beginning.
    const size_t end = out.find_last_not_of('\n');
    const size_t start = out.rfind('\n', end);
    return out.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

TEST(ReplayCommandTest, ARecordedRunReplaysToItsScoreWhichCheckHoldsItTo) {
    const TempFolder dir;
    ASSERT_EQ(Tool("autoplay --runs 1 --hero 2 --difficulty 1 --seed 31 --record " + dir / "runs" + " --json " +
                   dir / "summary.json")
                  .status,
              0);
    const nlohmann::json summary = nlohmann::json::parse(ReadWhole(dir / "summary.json"));
    const int score = summary["scores"][0];
    // One run: the only floor reached is where it ended.
    const int floor = std::stoi(summary["floorReached"].begin().key());
    const std::string file = dir / "runs/1.run";
    const ToolRun run = Replay(file);
    EXPECT_EQ(Exit(run), 0) << run.out;
    EXPECT_NE(run.out.find("floor 1\n"), std::string::npos);
    EXPECT_NE(run.out.find("died on floor " + std::to_string(floor)), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("souls:"), std::string::npos);
    EXPECT_EQ(LastLine(run.out), "score " + std::to_string(score) + " floor " + std::to_string(floor));
    EXPECT_EQ(Exit(Replay(file, " --check " + std::to_string(score))), 0);
    const ToolRun off = Replay(file, " --check " + std::to_string(score + 1));
    EXPECT_EQ(Exit(off), 1);
    EXPECT_NE(off.out.find("the score is " + std::to_string(score)), std::string::npos) << off.out;
}

TEST(ReplayCommandTest, DamagedEditedForeignOrMissingRecordsExitWithTheirReason) {
    const TempFolder dir;
    RunRecord record;
    record.gameVersion = SOULSTAIR_VERSION;
    record.seed = 5;
    record.platformSeed = RunRecord::PlatformSeedOf(5);
    const std::string good = WriteRunRecord(record);
    std::string edited = good;
    // The replacement has the same length and the checksum stays that of seed 5, so only the
    // checksum can give the edit away.
    edited.replace(edited.find("\"seed\":5"), 8, "\"seed\":6");
    RunRecord old = record;
    // This record and the forged one are changed before they are written, so their checksums match
    // and the refusal has to come from the version or the platform seed.
    old.gameVersion = "0.0.0-old";
    RunRecord forged = record;
    forged.platformSeed += 1;
    const struct {
        std::string name, bytes, says;
    } cases[] = {
        {"damaged.run", good.substr(0, good.size() / 2), "no checksum"},
        {"edited.run", edited, "checksum does not match"},
        {"old.run", WriteRunRecord(old), "game version 0.0.0-old"},
        {"forged.run", WriteRunRecord(forged), "platform seed"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Replay(dir.Write(c.name, c.bytes));
        EXPECT_EQ(Exit(run), 2) << c.name;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.name << ": " << run.out;
    }
    const ToolRun missing = Replay(dir / "none.run");
    EXPECT_EQ(Exit(missing), 2);
    EXPECT_NE(missing.out.find("cannot read"), std::string::npos);
}

} // namespace
