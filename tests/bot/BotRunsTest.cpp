// The bot's whole runs for a table of heroes, difficulties, hero levels and seeds, compared with the
// committed ones in this folder: ends, rounds per floor, every tap and press (by count and digest) and the
// score. A change meant to leave play alone (speed, drawing, boards) must pass unchanged; after an intended
// change to the content, the rules or the bot's policy, regenerate them with scripts/bot-runs and commit
// the diff with it.

#include "tools/ToolRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kFolder = std::filesystem::path(SOULSTAIR_DATA_DIR) / "tests" / "bot";

std::vector<std::filesystem::path> PinnedFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kFolder))
        if (entry.path().extension() == ".jsonl") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// "runs_2_1_0.jsonl" -> "--hero 2 --difficulty 1 --level 0".
std::string OptionsOf(const std::filesystem::path& file) {
    std::istringstream parts(file.stem().string().substr(5));
    std::string hero, difficulty, level;
    std::getline(parts, hero, '_');
    std::getline(parts, difficulty, '_');
    std::getline(parts, level, '_');
    return "--hero " + hero + " --difficulty " + difficulty + " --level " + level;
}

TEST(BotRunsTest, RunsMatchThePinnedOnes) {
    const auto files = PinnedFiles();
    ASSERT_GE(files.size(), 5u);
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("bot_runs_" + std::to_string(getpid()) + ".jsonl");
    for (const auto& file : files) {
        const auto want = Lines(file);
        ASSERT_FALSE(want.empty()) << file;
        const std::string args = "autoplay --runs " + std::to_string(want.size()) + " " + OptionsOf(file) +
                                 " --seed 101 --record-runs " + out.string();
        ASSERT_EQ(Tool(args).status, 0) << args;
        const auto got = Lines(out);
        ASSERT_EQ(got.size(), want.size()) << args;
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(got[i], want[i]) << file.filename() << " run " << i << " (scripts/bot-runs regenerates)";
    }
    std::filesystem::remove(out);
}

} // namespace
