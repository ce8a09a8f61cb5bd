/*
 * Runs the tool's validate command on game content and checks its exit status and report. The
 * fixture gives each test its own copy of the shipped content; a test rewrites JSON files there,
 * calls Validate on the copy and searches the output for the place that was broken. Edits stay on
 * disk until the test ends, so several made in one test add up. The shipped folders are only read,
 * and serve as the assets wherever a test doesn't break those too.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

// The status is what pclose returns, a wait status and not a plain exit code, so the tests compare
// it with 0 only.
struct ToolRun {
    int status;
    std::string out;
};

// Runs the command to its end and returns its status with both output streams in one string. The
// paths are quoted so that spaces in them survive the shell.
ToolRun Validate(const fs::path& content, const fs::path& assets) {
    const std::string command = std::string(SOULSTAIR_TOOL) + " validate --content '" + content.string() +
                                "' --assets '" + assets.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    // If the pipe can't be opened, the status stays -1 and the text empty: a test expecting
    // success fails on the status, one expecting a report fails on the missing text.
    ToolRun run{-1, ""};
    if (!pipe) return run;
    char buf[512];
    // Reads to the end of the output before closing, so the tool never stalls on a full pipe. A
    // line over 511 characters arrives in pieces and is joined again by the appending.
    while (fgets(buf, sizeof buf, pipe))
        run.out += buf;
    run.status = pclose(pipe);
    return run;
}

const fs::path kShipped = fs::path(SOULSTAIR_DATA_DIR);

// Throws on a missing or malformed file, which ends the test as failed instead of letting it go on
// with an empty document.
nlohmann::json Load(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

void Save(const fs::path& file, const nlohmann::json& doc) {
    // The unnamed stream is closed at the end of this statement, so the whole file is on disk
    // before the tool is started.
    std::ofstream(file) << doc.dump(1);
}

// Keeps the first n entries of a list.
void Truncate(nlohmann::json& list, size_t n) {
    // Removing from the end leaves the positions of the kept entries unchanged; a list of n
    // entries or fewer is left as it is.
    while (list.size() > n)
        list.erase(list.size() - 1);
}

// A copy of the shipped content in a temporary folder, to break on purpose.
class ValidateCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders.
        _dir = fs::temp_directory_path() / ("soulstair-validate-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut off may have left a folder of the same name; its files must not mix
        // with the fresh copy.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        // Without the recursive option this copies the files directly inside the folder, not its
        // subfolders. The parent must exist by now, as the copy creates just the last level.
        fs::copy(kShipped / "content", content());
    }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path content() const { return _dir / "content"; }
    fs::path dir() const { return _dir; }

    void EditGameData(const std::function<void(nlohmann::json&)>& edit) {
        Edit(content() / "gamedata.json", edit);
    }
    void EditTexts(const std::function<void(nlohmann::json&)>& edit) {
        Edit(content() / "language.json", edit);
    }

    // Reads the file, lets the callback change the document in place and writes it back whole. The
    // callback has finished when this returns, so it may capture local variables.
    static void Edit(const fs::path& file, const std::function<void(nlohmann::json&)>& edit) {
        nlohmann::json doc = Load(file);
        edit(doc);
        Save(file, doc);
    }

    fs::path _dir;
};

// The baseline for the other tests: as the untouched content passes, a failure elsewhere comes
// from the edit made there.
TEST_F(ValidateCommandTest, ShippedContentAndAssetsPass) {
    const ToolRun run = Validate(kShipped / "content", kShipped / "assets");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.find("problem"), std::string::npos) << run.out;
}

// One deliberate fault. The edit gets both documents, because some faults need matching changes in
// the game data and the texts.
struct Breakage {
    const char* what;
    std::function<void(nlohmann::json& data, nlohmann::json& texts)> edit;
    const char* named; // the place the report must name
};

// Goes through the table with one fault at a time and looks for the expected text in each report.
TEST_F(ValidateCommandTest, EachBreakageIsNamedWithItsPlace) {
    const Breakage breakages[] = {
        {"id not equal to position", [](auto& d, auto&) { d["heroInfos"][1]["id"] = 7; },
         "heroInfos[1]: id is 7"},
        {"affix id outside affixInfos",
         [](auto& d, auto&) { d["actorInfos"][3]["property"]["affixs"][0]["id"] = 81; },
         "actorInfos[3].property.affixs[0].id: affix id 81"},
        {"field of the wrong kind", [](auto& d, auto&) { d["bookInfos"][2]["maxLv"] = "five"; },
         "bookInfos[2].maxLv: expected an integer"},
        {"casino soul missing",
         [](auto& d, auto& t) {
             // Keeps souls 0 to 9, so 10 is the first one gone. The soul texts are cut to the same
             // length in each language, so that the lists still agree in size.
             Truncate(d["soulInfos"], 10);
             for (auto& l : t["datas"])
                 Truncate(l["soulConfig"], 10);
         },
         "soulInfos: soul 10 is missing"},
        {"blessing offered twice", [](auto& d, auto&) { d["buff"][2]["id"] = d["buff"][0]["id"]; },
         "buff[2].id"},
        {"level blessing missing",
         [](auto& d, auto&) {
             // Renumbers the record instead of erasing it, so the list keeps its length and just
             // the blessing for 61 is gone.
             for (auto& b : d["buff"])
                 if (b["id"] == 61) b["id"] = 75;
         },
         "level blessing of affix 61"},
        {"one extra-affix id only",
         [](auto& d, auto&) {
             // With each id set to 0, a single distinct id is left however long the list is.
             for (auto& a : d["bookAffix"])
                 a["id"] = 0;
         },
         "bookAffix"},
        {"tier without a boss",
         [](auto& d, auto&) {
             // Changes the type of each match, not just the first, since one remaining boss of
             // level 5 would satisfy the check.
             for (auto& a : d["actorInfos"])
                 if (a["level"] == 5 && a["type"] == 1) a["type"] = 0;
         },
         "no boss enemy of tier 5"},
        {"building type without a variant",
         [](auto& d, auto&) {
             // Moves each type 12 record to type 11, which leaves type 12 with no record while
             // positions and ids stay valid.
             for (auto& b : d["buildingInfos"])
                 if (b["type"] == 12) b["type"] = 11;
         },
         "no variant of building type 12"},
        // Accepted once, and broke the game: out-of-range statistics and building kinds.
        {"attack distance beyond the board", [](auto& d, auto&) { d["heroInfos"][0]["property"]["attackDis"] = 2147483647; },
         "heroInfos[0].property.attackDis: 2147483647 is outside 1 to 30"},
        {"hero without hit points", [](auto& d, auto&) { d["heroInfos"][1]["property"]["maxHP"] = 0; },
         "heroInfos[1].property.maxHP: 0 is outside"},
        {"negative hit points", [](auto& d, auto&) { d["heroInfos"][1]["property"]["maxHP"] = -5; },
         "heroInfos[1].property.maxHP: -5 is outside"},
        {"negative action point cap", [](auto& d, auto&) { d["heroInfos"][0]["property"]["MPLimit"] = -1; },
         "heroInfos[0].property.MPLimit: -1 is outside"},
        {"enemy hit points at the integer limit", [](auto& d, auto&) { d["actorInfos"][2]["property"]["maxHP"] = 2147483647; },
         "actorInfos[2].property.maxHP: 2147483647 is outside"},
        {"enemy ramp without hit points", [](auto& d, auto&) { d["enemyRamp"] = {1, 0}; },
         "enemyRamp[1]: is outside 0 (excluded) to 1"},
        {"enemy ramp that shrinks a tier", [](auto& d, auto&) { d["enemyRamp"] = {1.5}; },
         "enemyRamp[0]: is outside"},
        {"enemy ramp past the last tier", [](auto& d, auto&) { d["enemyRamp"] = {1, 1, 1, 1, 1, 1, 1}; },
         "enemyRamp: has 7 entries"},
        {"unknown interaction", [](auto& d, auto&) { d["buildingInfos"][3]["interactType"] = 5; },
         "buildingInfos[3].interactType: 5 is outside 0 to 1"},
        {"affix value too large", [](auto& d, auto&) { d["soulInfos"][4]["affix"]["value"] = 1e10; },
         "soulInfos[4].affix.value: is outside"},
        {"text list too short", [](auto&, auto& t) { Truncate(t["datas"][1]["remind"], 16); },
         "datas[1].remind: has 16 entries, needs 29"},
        {"read text empty", [](auto&, auto& t) { t["datas"][0]["heroMenu"][13] = ""; },
         "datas[0].heroMenu[13]: is empty"},
        {"affix template with two marks", [](auto&, auto& t) { t["datas"][1]["affixConfig"][5] = "? and ?"; },
         "datas[1].affixConfig[5]: holds 2"},
        {"affix template without its mark",
         [](auto&, auto& t) { t["datas"][0]["affixConfig"][80] = "Damage"; },
         "datas[0].affixConfig[80]: holds 0"},
        {"floor banner without its number", [](auto&, auto& t) { t["datas"][0]["remind"][15] = "Floor"; },
         "datas[0].remind[15]: has no \"?\""},
        {"name list one short", [](auto&, auto& t) { t["datas"][0]["actorConfig"].erase(0); },
         "datas[0].actorConfig: has 33 entries, gamedata.json actorInfos has 34"},
        {"language id not its position", [](auto&, auto& t) { t["datas"][1]["id"] = 0; },
         "datas[1].id: is 0, expected 1"},
        {"language list missing", [](auto&, auto& t) { t["datas"][1].erase("pokedex"); },
         "missing field \"pokedex\""},
    };
    // Both originals are read once, before the loop overwrites the files they come from.
    const nlohmann::json data = Load(content() / "gamedata.json");
    const nlohmann::json texts = Load(content() / "language.json");
    for (const Breakage& b : breakages) {
        // Fresh deep copies for each case, so a fault never carries over into the next one.
        nlohmann::json d = data, t = texts;
        b.edit(d, t);
        // Both files are written even if the case changed one of them; this also wipes out what
        // the previous case left in the other.
        Save(content() / "gamedata.json", d);
        Save(content() / "language.json", t);
        const ToolRun run = Validate(content(), kShipped / "assets");
        // Expectations rather than assertions, so one missed fault doesn't hide the results of the
        // cases after it.
        EXPECT_NE(run.status, 0) << b.what;
        EXPECT_NE(run.out.find(b.named), std::string::npos) << b.what << "\n" << run.out;
    }
}

TEST_F(ValidateCommandTest, ReportsEveryProblemNotJustTheFirst) {
    EditTexts([](nlohmann::json& t) {
        Truncate(t["datas"][0]["tutorials"], 3);
        t["datas"][1]["affixConfig"][7] = "no mark";
    });
    // The copy of entry 0 is appended as entry 10 and repeats its id, which is why the report must
    // name buff[10].
    EditGameData([](nlohmann::json& d) { d["buff"].push_back(d["buff"][0]); });
    const ToolRun run = Validate(content(), kShipped / "assets");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.out.find("datas[0].tutorials"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("datas[1].affixConfig[7]"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("buff[10].id"), std::string::npos) << run.out;
    // Each of the three edits must count exactly once: the short tutorials, the missing mark and
    // the repeated id.
    EXPECT_NE(run.out.find("3 problems"), std::string::npos) << run.out;
}

TEST_F(ValidateCommandTest, MalformedDocumentNamesFileAndLine) {
    std::ofstream(content() / "gamedata.json") << "{\n  \"heroInfos\": [\n    {\"id\": 0,,}\n";
    const ToolRun run = Validate(content(), kShipped / "assets");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.out.find("gamedata.json"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("line 3"), std::string::npos) << run.out;
}

// The files removed end in .svg and .wav, while the report must name the .png and .mp3 addresses.
TEST_F(ValidateCommandTest, MissingSpriteAndSoundAreNamedByAddress) {
    // Has to be recursive, because the pictures and sounds lie in nested folders.
    fs::copy(kShipped / "assets", dir() / "assets", fs::copy_options::recursive);
    fs::remove(dir() / "assets/Icons/Actors/actor_5.svg");
    fs::remove(dir() / "assets/SoundEffects/dig.wav");
    const ToolRun run = Validate(content(), dir() / "assets");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.out.find("Icons/Actors/actor_5.png: missing"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("SoundEffects/dig.mp3: missing"), std::string::npos) << run.out;
}

TEST_F(ValidateCommandTest, NewRecordWithoutItsPictureIsCaught) {
    EditGameData([](nlohmann::json& d) {
        nlohmann::json b = d["buildingInfos"].back();
        // The size is read before the record is appended, so it equals the new record's position
        // and the id check has nothing to report.
        b["id"] = d["buildingInfos"].size();
        d["buildingInfos"].push_back(b);
    });
    const ToolRun run = Validate(content(), kShipped / "assets");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.out.find("Icons/Building/medicine_19.png: missing"), std::string::npos) << run.out;
}

} // namespace

// A cloud address the game would call wrongly is refused: without its closing "/" the function's name
// would run into the host ("…orgGetTime").
TEST_F(ValidateCommandTest, ACloudAddressWithoutItsClosingSlashIsAProblem) {
    // The second address does end in a slash; it is refused for its plain http scheme.
    for (const char* url : {"https://cloud.example.org", "http://cloud.example.org/"}) {
        SCOPED_TRACE(url);
        Edit(content() / "settings.json", [url](nlohmann::json& s) { s["cloudFunctionUrl"] = url; });
        const ToolRun run = Validate(content(), kShipped / "assets");
        EXPECT_NE(run.status, 0) << run.out;
        EXPECT_NE(run.out.find("cloudFunctionUrl"), std::string::npos) << run.out;
    }
    // The counterpart: the same edited copy passes once the address has https and the slash, so
    // the refusals above came from the address alone.
    Edit(content() / "settings.json", [](nlohmann::json& s) { s["cloudFunctionUrl"] = "https://cloud.example.org/"; });
    EXPECT_EQ(Validate(content(), kShipped / "assets").status, 0);
}
