/*
 * Runs the affix command on two small files and checks the line it prints, or that it prints
 * nothing when it refuses. The fixture builds the game data and texts as the program's own
 * records, and RecordWriter turns them into the JSON the command loads. Each test then puts
 * Files() before its own options, so every run reads the same pair of files unless a test rewrites
 * one.
 */
#include "ToolRun.h"
#include "core/ConfigManager.h"
#include "core/LanguageManager.h"
#include "core/RecordWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

// A two-affix game-data file and a two-language text file in a temporary folder.
class AffixCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() / ("affix-tool-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        ConfigManager config;
        config.affixInfos = {{0, true, false}, {1, false, true}};
        LanguageManager languages;
        Language english, chinese;
        // The question mark is where the value goes. The plus sign and the percent sign are not in
        // the templates, so the expected lines below also check that the command adds them.
        english.affixConfig = {"Attack ?", "Crit chance ?"};
        chinese.id = 1;
        chinese.affixConfig = {"攻击?", "暴击率?"};
        languages.datas = {english, chinese};
        Write("config.json", RecordWriter::ToText(config));
        Write("lang.json", RecordWriter::ToText(languages));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before a command reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    std::string Files() const {
        return "--config " + (dir / "config.json").string() + " --lang " + (dir / "lang.json").string();
    }
    std::filesystem::path dir;
};

TEST_F(AffixCommandTest, PrintsTheDescriptionInTheChosenLanguage) {
    struct Case {
        const char* options;
        const char* out;
    };
    // Both fractions are exact in binary, so 12.5 and 37.5 are true halves and go to the even
    // neighbour: 0.125 gives 12% and 0.375 gives 38%.
    const Case cases[] = {{"--language 0 --id 0 --value 3", "Attack +3\n"},
                          {"--language 0 --id 0 --value -1.5", "Attack -1.5\n"},
                          {"--language 1 --id 1 --value 0.125", "暴击率12%\n"},
                          {"--language 0 --id 1 --value 0.375", "Crit chance 38%\n"}};
    for (const auto& c : cases) {
        const ToolRun run = Tool("affix " + Files() + " " + c.options);
        EXPECT_EQ(run.status, 0) << c.options;
        EXPECT_EQ(run.out, c.out) << c.options;
    }
}

TEST_F(AffixCommandTest, RefusesBadOptionsAndFilesWithoutOutput) {
    // Only ids 0 and 1 exist for languages and affixes, so 2 is the first one past the end. "1x"
    // starts with a number but has a tail, and the fifth line lacks its value.
    const std::string bad[] = {
        "affix " + Files() + " --language 2 --id 0 --value 1",
        "affix " + Files() + " --language 0 --id 2 --value 1",
        "affix " + Files() + " --language 0 --id -1 --value 1",
        "affix " + Files() + " --language 0 --id 0 --value 1x",
        "affix " + Files() + " --language 0 --id 0",
        "affix --config /nonexistent/c.json --lang /nonexistent/l.json "
        "--language 0 --id 0 --value 1",
    };
    for (const auto& args : bad) {
        const ToolRun run = Tool(args);
        EXPECT_NE(run.status, 0) << args;
        EXPECT_EQ(run.out, "") << args;
    }
    // A document cut off in the middle. This comes after the loop because it overwrites the good
    // text file that the loop's cases depend on.
    Write("lang.json", "{\"datas\": [");
    EXPECT_NE(Tool("affix " + Files() + " --language 0 --id 0 --value 1").status, 0);
}

} // namespace
