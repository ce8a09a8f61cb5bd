/*
 * Tests which folder ContentPath takes data files from and how it reports a file it cannot read.
 * Both the folder set by code and the environment variable last for the whole process, so
 * TearDown() clears them to keep one test from steering the next.
 */
#include "TempFolder.h"
#include "core/ContentPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

class ContentPathTest : public ::testing::Test {
protected:
    void TearDown() override {
        ContentPath::SetDataDir("");
        unsetenv("SOULSTAIR_DATA");
    }
};

TEST_F(ContentPathTest, SetterBeatsEnvironmentWhichBeatsTheBuiltInFolder) {
    EXPECT_EQ(ContentPath::DataDir(), SOULSTAIR_DATA_DIR);
    setenv("SOULSTAIR_DATA", "/opt/soulstair", 1);
    EXPECT_EQ(ContentPath::Content("gamedata.json"), "/opt/soulstair/content/gamedata.json");
    ContentPath::SetDataDir("/tmp/data");
    EXPECT_EQ(ContentPath::Asset("Icons/Souls/soul_3.png"), "/tmp/data/assets/Icons/Souls/soul_3.png");
    // With the setter cleared, the variable set above counts again, so the setter hides the
    // environment without replacing it.
    ContentPath::SetDataDir("");
    EXPECT_EQ(ContentPath::DataDir(), "/opt/soulstair");
}

TEST_F(ContentPathTest, AMissingFileIsReportedByName) {
    const auto text = ContentPath::ReadText("/nonexistent/gamedata.json");
    EXPECT_FALSE(text.ok());
    EXPECT_EQ(text.error.rfind("/nonexistent/gamedata.json: cannot be read", 0), 0u) << text.error;
    // The message also names the missing parent folder, which tells a wrong data path from a
    // single missing file.
    EXPECT_NE(text.error.find("the folder /nonexistent does not exist"), std::string::npos) << text.error;
}

TEST_F(ContentPathTest, AFolderInPlaceOfTheFileIsNamedSo) {
    TempFolder folder;
    // Makes a folder under the very name of the file.
    std::filesystem::create_directories(folder / "gamedata.json");
    const auto text = ContentPath::ReadText(folder / "gamedata.json");
    EXPECT_EQ(text.error, folder / "gamedata.json" + ": is a folder, where the file should be");
}

} // namespace
