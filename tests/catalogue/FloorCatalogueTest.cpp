// Every floor of a fixed set of run seeds on the shipped game data, compared with the committed catalogue:
// a change to floor generation, to the draw order or to the content shows here. After an intended change,
// regenerate the catalogue with scripts/catalogue and commit the diff with it.

#include "tools/ToolRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kFolder = std::filesystem::path(SOULSTAIR_DATA_DIR) / "tests" / "catalogue";

std::vector<std::filesystem::path> CatalogueFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kFolder))
        if (entry.path().extension() == ".jsonl") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// "seed_42.jsonl" -> "42".
std::string SeedOf(const std::filesystem::path& file) {
    return file.stem().string().substr(5);
}

TEST(FloorCatalogueTest, HoldsSeveralSeedsOfEveryFloor) {
    const auto files = CatalogueFiles();
    ASSERT_GE(files.size(), 3u);
    for (const auto& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(Lines(text.str()).size(), 51u) << file;
    }
}

TEST(FloorCatalogueTest, RegeneratedFloorsMatchTheCatalogue) {
    const std::string config = std::string(SOULSTAIR_DATA_DIR) + "/content/gamedata.json";
    for (const auto& file : CatalogueFiles()) {
        std::ifstream in(file);
        std::stringstream stored;
        stored << in.rdbuf();
        const ToolRun run =
            Tool("floors --config " + config + " --seed " + SeedOf(file) + " --rnd 0 --level 0 --count 51");
        ASSERT_EQ(run.status, 0) << file;
        const auto want = Lines(stored.str()), got = Lines(run.out);
        ASSERT_EQ(got.size(), want.size()) << file;
        // The first floor that differs, so the report points at it.
        for (size_t i = 0; i < want.size(); ++i)
            ASSERT_EQ(got[i], want[i])
                << file.filename() << " floor " << i << " (scripts/catalogue regenerates)";
    }
}

} // namespace
