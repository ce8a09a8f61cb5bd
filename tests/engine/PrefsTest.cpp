#include "engine/Prefs.h"
#include "FailingStore.h"
#include "FaultyVfs.h"
#include "KilledWriter.h"
#include "TempFolder.h"
#include "engine/Log.h"
#include "engine/SqlitePrefsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <vector>

using namespace engine;

namespace {

class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::SetSink([this](Log::Level level, const std::string& line) {
            if (level != Log::Level::Info) logged.push_back(line);
        });
    }
    void TearDown() override {
        FaultyVfs::Reset();
        Prefs::Close();
        Log::SetSink(nullptr);
        Log::SetQuiet(false);
    }
    std::string DbFile() const { return folder / "prefs.sqlite"; }
    // Every file of the folder with its size and time of change.
    std::vector<std::string> Listing() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(folder.path()))
            out.push_back(e.path().string() + " " + std::to_string(e.file_size()) + " " +
                          std::to_string(e.last_write_time().time_since_epoch().count()));
        std::sort(out.begin(), out.end());
        return out;
    }

    // A store of `rows` values "key<n>" = "value<n>" padded to `size` characters, closed cleanly.
    void MakeStore(int rows, size_t size) {
        ASSERT_TRUE(Prefs::Open(folder.path()));
        for (int n = 0; n < rows; ++n)
            Prefs::SetString(Key(n), Value(n, size));
        Prefs::Close();
    }
    static std::string Key(int n) { return "key" + std::to_string(n); }
    static std::string Value(int n, size_t size) {
        std::string v = "value" + std::to_string(n);
        return v + std::string(size > v.size() ? size - v.size() : 0, '.');
    }
    // Overwrites `length` bytes at `offset` with seeded random bytes.
    void Damage(size_t offset, size_t length) const {
        std::fstream file(DbFile(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(offset));
        std::mt19937 random(17);
        for (size_t i = 0; i < length; ++i)
            file.put(static_cast<char>(random()));
    }
    int Surviving(int rows, size_t size) const {
        int n = 0;
        for (int i = 0; i < rows; ++i)
            n += Prefs::GetString(Key(i)) == Value(i, size);
        return n;
    }
    static std::unique_ptr<SqlitePrefsStore> OpenFaulty(const std::string& file) {
        std::string error;
        auto store = SqlitePrefsStore::Open(file, error, {FaultyVfs::Name(), 0});
        EXPECT_TRUE(store) << error;
        return store;
    }

    TempFolder folder;
    std::vector<std::string> logged;
};

TEST_F(PrefsTest, ValuesOfEveryKindSurviveCloseAndReopen) {
    ASSERT_TRUE(Prefs::Open(folder.path()));
    EXPECT_TRUE(Prefs::IsPersistent());
    Prefs::SetInt("int", -123456789);
    Prefs::SetFloat("float", 0.1f);
    Prefs::SetString("text", "名字 \"quoted\" 'x'; DROP TABLE prefs;--");
    Prefs::SetString("empty", "");
    Prefs::SetString("nul", std::string("a\0b", 3));
    Prefs::SetInt("replaced", 1);
    Prefs::SetString("replaced", "now a string");
    Prefs::SetInt("deleted", 5);
    Prefs::DeleteKey("deleted");
    Prefs::Close();
    EXPECT_FALSE(Prefs::HasKey("int"));

    ASSERT_TRUE(Prefs::Open(folder.path()));
    EXPECT_EQ(Prefs::GetInt("int"), -123456789);
    EXPECT_EQ(Prefs::GetFloat("float"), 0.1f);
    EXPECT_EQ(Prefs::GetString("text"), "名字 \"quoted\" 'x'; DROP TABLE prefs;--");
    EXPECT_TRUE(Prefs::HasKey("empty"));
    EXPECT_EQ(Prefs::GetString("empty", "default"), "");
    EXPECT_EQ(Prefs::GetString("nul"), std::string("a\0b", 3));
    EXPECT_EQ(Prefs::GetString("replaced"), "now a string");
    EXPECT_EQ(Prefs::GetInt("replaced", 7), 7);
    EXPECT_FALSE(Prefs::HasKey("deleted"));
    EXPECT_TRUE(logged.empty());
}

// A value written without waiting for the disk is stored like any other: it reads back after a reopen, and an
// ordinary write after it keeps both.
TEST_F(PrefsTest, AValueWrittenSoonIsStoredLikeAnyOther) {
    ASSERT_TRUE(Prefs::Open(folder.path()));
    ASSERT_TRUE(Prefs::SetStringSoon("turn", "first"));
    ASSERT_TRUE(Prefs::SetStringSoon("turn", "second"));
    ASSERT_TRUE(Prefs::SetInt("after", 4));
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(folder.path()));
    EXPECT_EQ(Prefs::GetString("turn"), "second");
    EXPECT_EQ(Prefs::GetInt("after"), 4);
}

TEST_F(PrefsTest, MissingKeysAndValuesOfAnotherKindReadAsTheDefault) {
    Prefs::UseMemory();
    Prefs::SetInt("i", 3);
    Prefs::SetFloat("f", 2.5f);
    Prefs::SetString("s", "12");
    EXPECT_EQ(Prefs::GetInt("missing", 9), 9);
    EXPECT_EQ(Prefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetString("i", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("f", 4), 4);
    EXPECT_EQ(Prefs::GetInt("s", 4), 4);
    EXPECT_EQ(Prefs::GetFloat("f"), 2.5f);
    EXPECT_TRUE(Prefs::HasKey("i"));
}

TEST_F(PrefsTest, MemoryModeWritesNothing) {
    ASSERT_TRUE(Prefs::Open(folder.path()));
    Prefs::SetInt("kept", 1);
    Prefs::UseMemory();
    EXPECT_FALSE(Prefs::IsPersistent());
    EXPECT_FALSE(Prefs::HasKey("kept"));
    const auto before = Listing();
    Prefs::SetInt("memory", 2);
    Prefs::DeleteKey("kept");
    EXPECT_EQ(Prefs::GetInt("memory"), 2);
    EXPECT_EQ(Listing(), before);

    ASSERT_TRUE(Prefs::Open(folder.path()));
    EXPECT_FALSE(Prefs::HasKey("memory"));
    EXPECT_EQ(Prefs::GetInt("kept"), 1);
}

TEST_F(PrefsTest, AnUnusableFolderLogsAndKeepsSettingsInMemory) {
    const std::string file = folder.Write("a-file", "not a folder");
    for (const std::string& bad : {file, file + "/below", std::string()}) {
        logged.clear();
        EXPECT_FALSE(Prefs::Open(bad)) << bad;
        EXPECT_FALSE(logged.empty()) << bad;
        EXPECT_FALSE(Prefs::IsPersistent());
        Prefs::SetString("name", "still works");
        EXPECT_EQ(Prefs::GetString("name"), "still works");
    }
}

// An empty store with no backup to rescue it from (a first start cut short) is no silent new install: a
// new store begins in it and the player is told.
TEST_F(PrefsTest, AnEmptyStoreWithoutABackupBeginsAnewAndSaysSo) {
    folder.Write("prefs.sqlite", "");
    ASSERT_TRUE(Prefs::Open(folder.path()));
    EXPECT_EQ(Prefs::TakeNotices(), std::vector<PrefsNotice>{PrefsNotice::wasEmpty});
    EXPECT_TRUE(Prefs::SetInt("gold", 4));
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(folder.path()));
    EXPECT_EQ(Prefs::GetInt("gold"), 4);
    EXPECT_TRUE(Prefs::TakeNotices().empty());
}

// A store that cannot be opened at all (here a folder in its place) is told as such: nothing will be kept.
TEST_F(PrefsTest, AStoreThatIsAFolderIsToldAsOneThatCannotBeOpened) {
    std::filesystem::create_directories(DbFile());
    EXPECT_FALSE(Prefs::Open(folder.path()));
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().find(DbFile()), std::string::npos) << logged.back();
    EXPECT_EQ(Prefs::TakeNotices(), std::vector<PrefsNotice>{PrefsNotice::cannotOpen});
}

TEST_F(PrefsTest, ADamagedFileIsKeptAsideAndAFreshStoreStarts) {
    const std::string garbage(4096, 'x');
    folder.Write("prefs.sqlite", garbage);
    ASSERT_TRUE(Prefs::Open(folder.path()));
    EXPECT_FALSE(logged.empty());
    std::ifstream kept(DbFile() + ".damaged", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);
    Prefs::SetInt("after", 4);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(folder.path()));
    EXPECT_EQ(Prefs::GetInt("after"), 4);
}

// A process killed while it writes leaves either the whole old value or the whole new one, whether the writes
// wait for the disk's flush or not.
TEST_F(PrefsTest, AKilledWriterLeavesACompleteValue) {
    constexpr size_t kSize = 200000;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(KillAWriterMidWrite(
            [this](std::string& error) { return SqlitePrefsStore::Open(DbFile(), error); }, kSize, round % 2 == 0));

        ASSERT_TRUE(Prefs::Open(folder.path()));
        const std::string value = Prefs::GetString("save");
        ASSERT_EQ(value.size(), kSize);
        EXPECT_EQ(value.find_first_not_of(value[0]), std::string::npos) << "torn value";
        Prefs::Close();
    }
}

// Damage at a given place of the file: the open check reads every page, the damaged file is kept aside, every
// row that can still be read reaches a fresh store that takes writes again, and the player is told once.
TEST_F(PrefsTest, ADamagedStoreIsSalvagedIntoAFreshOne) {
    const struct Case {
        const char* name;
        int rows;
        size_t size;
        size_t offset, length;
        int atLeast, atMost; // rows expected back
        PrefsNotice notice;
    } cases[] = {
        // Three pages (schema, table, key index): a damaged table page used to go unnoticed, and saving
        // failed
        // at every start from then on.
        {"table page of a small store", 3, 20, 4096, 512, 0, 0, PrefsNotice::setAside},
        // Only the key index is damaged: every row is still in the table.
        {"index page of a small store", 3, 20, 8192, 4096, 3, 3, PrefsNotice::salvaged},
        // One table leaf among many: the rows of the other leaves are read around it, both ways.
        {"one leaf of a larger store", 120, 300, 4096 * 6, 4096, 80, 119, PrefsNotice::salvaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        MakeStore(c.rows, c.size);
        Damage(c.offset, c.length);
        ASSERT_TRUE(Prefs::Open(folder.path()));
        EXPECT_TRUE(std::filesystem::exists(DbFile() + ".damaged"));
        const int back = Surviving(c.rows, c.size);
        EXPECT_GE(back, c.atLeast);
        EXPECT_LE(back, c.atMost);
        EXPECT_EQ(Prefs::TakeNotices(), std::vector<PrefsNotice>{c.notice});
        EXPECT_TRUE(Prefs::SetInt("after", 4));
        EXPECT_TRUE(Prefs::TakeNotices().empty());
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(folder.path()));
        EXPECT_EQ(Prefs::GetInt("after"), 4);
        EXPECT_EQ(Surviving(c.rows, c.size), back) << "rescued rows were not written to the fresh store";
        EXPECT_TRUE(Prefs::TakeNotices().empty());
        Prefs::Close();
    }
}

// Damage to the first page (the file's header and its list of tables) makes SQLite refuse the whole file
// although the table's pages are intact: those rows are read from the pages, and what they cannot give
// comes from the last backup, which the player is told of with its moment.
TEST_F(PrefsTest, ADamagedFirstPageLosesNoRowIntactOnDiskOrInTheLastBackup) {
    const std::string big(6000, 'm'); // a run spills onto overflow pages
    const auto fill = [&] {
        for (int n = 0; n < 10; ++n)
            Prefs::SetString(Key(n), Value(n, 40));
        Prefs::SetString("mapData", big);
        Prefs::SetFloat("volume", 0.25f);
        Prefs::SetInt("gold", 100);
    };
    const struct Case {
        const char* name;
        size_t offset, length;
        bool zeroes;
        bool tablePageToo; // the table's own page is lost as well: only the backup has its rows
    } cases[] = {
        {"page 1 zeroed", 0, 4096, true, false},
        {"page 1 randomised", 0, 4096, false, false},
        {"12 bytes at offset 100", 100, 12, false, false},
        {"page 1 and the table's page zeroed", 0, 8192, true, true},
        {"no bytes at all", 0, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        ASSERT_TRUE(Prefs::Open(folder.path()));
        fill();
        ASSERT_TRUE(Prefs::Backup("floor 12"));
        Prefs::SetInt("gold", 250);
        Prefs::SetString("after", "since the backup");
        Prefs::Close();
        if (c.length == 0) {
            std::filesystem::resize_file(DbFile(), 0);
        } else if (c.zeroes) {
            std::fstream file(DbFile(), std::ios::in | std::ios::out | std::ios::binary);
            file.seekp(static_cast<std::streamoff>(c.offset));
            file << std::string(c.length, '\0');
        } else {
            Damage(c.offset, c.length);
        }
        ASSERT_TRUE(Prefs::Open(folder.path()));
        EXPECT_EQ(Surviving(10, 40), 10);
        EXPECT_EQ(Prefs::GetString("mapData"), big);
        EXPECT_EQ(Prefs::GetFloat("volume"), 0.25f);
        EXPECT_EQ(Prefs::GetInt("gold"), c.tablePageToo ? 100 : 250);
        EXPECT_EQ(Prefs::GetString("after"), c.tablePageToo ? "" : "since the backup");
        EXPECT_EQ(Prefs::TakeNotices(), std::vector<PrefsNotice>{c.tablePageToo ? PrefsNotice::restoredFromBackup
                                                                               : PrefsNotice::piecedFromPages});
        EXPECT_EQ(Prefs::BackupMoment(), c.tablePageToo ? "floor 12" : "");
        // The rescued rows are in the fresh store.
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(folder.path()));
        EXPECT_EQ(Surviving(10, 40), 10);
        EXPECT_TRUE(Prefs::TakeNotices().empty());
        Prefs::Close();
    }
}

// Whatever single page is lost (zeroed or overwritten), no row is: what the file no longer gives, or gives
// as noise, the backup taken after the last change does. (The last page of a long value zeroed passes
// every check SQLite has, and the value reads back with zeros: that one loss goes unseen.)
TEST_F(PrefsTest, NoSinglePageLostLosesARowThatTheLastBackupHolds) {
    MakeStore(30, 200);
    ASSERT_TRUE(Prefs::Open(folder.path()));
    Prefs::SetString("mapData", std::string(9000, 'm'));
    ASSERT_TRUE(Prefs::Backup("floor 3"));
    Prefs::Close();
    const std::string pristine = folder / "pristine";
    std::filesystem::copy_file(DbFile(), pristine);
    const size_t pages = std::filesystem::file_size(pristine) / 4096;
    ASSERT_GE(pages, 6u);
    for (size_t page = 0; page < pages; ++page) {
        for (const bool zeroes : {true, false}) {
            SCOPED_TRACE("page " + std::to_string(page + 1) + (zeroes ? " zeroed" : " overwritten"));
            std::filesystem::copy_file(pristine, DbFile(), std::filesystem::copy_options::overwrite_existing);
            for (const char* side : {".damaged", "-wal", "-shm"})
                std::filesystem::remove(DbFile() + side);
            if (zeroes) {
                std::fstream file(DbFile(), std::ios::in | std::ios::out | std::ios::binary);
                file.seekp(static_cast<std::streamoff>(page * 4096));
                file << std::string(4096, '\0');
            } else {
                Damage(page * 4096, 4096);
            }
            ASSERT_TRUE(Prefs::Open(folder.path()));
            EXPECT_EQ(Surviving(30, 200), 30);
            const bool seen = std::filesystem::exists(DbFile() + ".damaged");
            if (seen || !zeroes) EXPECT_TRUE(Prefs::GetString("mapData") == std::string(9000, 'm'));
            Prefs::Close();
        }
    }
}

// A game that died with rows still in the write-ahead log (not yet copied into the file): with the first
// page damaged they are read from the log's committed frames, newest first.
TEST_F(PrefsTest, RowsStillInTheLogComeBackWithTheFirstPageDamaged) {
    ASSERT_TRUE(Prefs::Open(folder.path()));
    Prefs::SetInt("gold", 1);
    Prefs::SetString("mapData", std::string(5000, 'r'));
    Prefs::SetInt("gold", 2);
    TempFolder crashed;
    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal"})
        std::filesystem::copy_file(folder / name, crashed / name);
    Prefs::Close();
    // The first page zeroed in the file and in the log's first frame (the log's copy of it): SQLite then
    // trusts no frame of the log and reads the file alone.
    for (const auto& [name, offset] : {std::pair{"prefs.sqlite", 0}, std::pair{"prefs.sqlite-wal", 32 + 24}}) {
        std::fstream file(crashed / name, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(offset);
        file << std::string(4096, '\0');
    }
    ASSERT_TRUE(Prefs::Open(crashed.path()));
    EXPECT_EQ(Prefs::GetInt("gold"), 2);
    EXPECT_EQ(Prefs::GetString("mapData"), std::string(5000, 'r'));
    EXPECT_EQ(Prefs::TakeNotices(), std::vector<PrefsNotice>{PrefsNotice::piecedFromPages});
}

// A backup is written whole or not at all: a failed one leaves the last good one in place.
TEST_F(PrefsTest, AFailedBackupKeepsTheLastOne) {
    ASSERT_TRUE(Prefs::Open(folder.path()));
    Prefs::SetInt("gold", 1);
    ASSERT_TRUE(Prefs::Backup("away"));
    Prefs::Close();
    const std::string backup = DbFile() + ".backup";
    const auto before = std::filesystem::file_size(backup);
    Prefs::UseStore(OpenFaulty(DbFile()), folder.path());
    Prefs::SetString("big", std::string(20000, 'x'));
    FaultyVfs::diskFull = true;
    EXPECT_FALSE(Prefs::Backup("floor 3"));
    FaultyVfs::diskFull = false;
    EXPECT_EQ(std::filesystem::file_size(backup), before);
    EXPECT_FALSE(std::filesystem::exists(backup + ".part"));
}

// A store that can be read but not written: what it holds is loaded, changes wait in memory and are tried at
// every later change, the player is told once, and everything lands once the store can be written again.
TEST_F(PrefsTest, AnUnwritableStoreLoadsAndKeepsChangesUntilItCanWrite) {
    const struct Case {
        const char* name;
        bool* fault;
    } cases[] = {
        {"read-only folder", &FaultyVfs::noNewFiles},
        {"full disk", &FaultyVfs::diskFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        MakeStore(5, 10);
        *c.fault = true;
        Prefs::UseStore(OpenFaulty(DbFile()));
        EXPECT_EQ(Surviving(5, 10), 5);
        EXPECT_FALSE(Prefs::SetString("run", "floor 3"));
        EXPECT_FALSE(Prefs::SetString("run", "floor 4"));
        Prefs::DeleteKey(Key(0));
        EXPECT_EQ(Prefs::PendingWrites(), 2u);
        EXPECT_EQ(Prefs::TakeNotices(), std::vector<PrefsNotice>{PrefsNotice::cannotSave});
        EXPECT_EQ(Prefs::GetString("run"), "floor 4");
        *c.fault = false;
        EXPECT_TRUE(Prefs::SetInt("gold", 7));
        EXPECT_EQ(Prefs::PendingWrites(), 0u);
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(folder.path()));
        EXPECT_EQ(Prefs::GetString("run"), "floor 4");
        EXPECT_EQ(Prefs::GetInt("gold"), 7);
        EXPECT_FALSE(Prefs::HasKey(Key(0)));
        EXPECT_EQ(Surviving(5, 10), 4);
        Prefs::Close();
    }
}

// Quitting flushes with one last try: changes that waited for a full disk are stored once space has come
// back; what still fails is logged by key and told to the player once at the next start.
TEST_F(PrefsTest, ClosingGivesWaitingChangesALastTryAndNotesWhatStillFailed) {
    for (const bool spaceBack : {true, false}) {
        SCOPED_TRACE(spaceBack ? "space came back" : "disk still full");
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        MakeStore(2, 10);
        FaultyVfs::diskFull = true;
        Prefs::UseStore(OpenFaulty(DbFile()), folder.path());
        EXPECT_FALSE(Prefs::SetString("mapData", "floor 50"));
        EXPECT_FALSE(Prefs::SetInt("money", 6100));
        FaultyVfs::diskFull = !spaceBack;
        logged.clear();
        Prefs::Close();
        FaultyVfs::diskFull = false;
        ASSERT_TRUE(Prefs::Open(folder.path()));
        EXPECT_EQ(Prefs::GetInt("money"), spaceBack ? 6100 : 0);
        EXPECT_EQ(Prefs::GetString("mapData"), spaceBack ? "floor 50" : "");
        EXPECT_EQ(Surviving(2, 10), 2);
        if (spaceBack) {
            EXPECT_TRUE(Prefs::TakeNotices().empty());
            continue;
        }
        ASSERT_FALSE(logged.empty());
        EXPECT_NE(logged[0].find("2 changes could not be stored before closing"), std::string::npos) << logged[0];
        EXPECT_NE(logged[0].find("mapData, money"), std::string::npos) << logged[0];
        EXPECT_EQ(Prefs::TakeNotices(), std::vector<PrefsNotice>{PrefsNotice::unsavedAtClose});
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(folder.path()));
        EXPECT_TRUE(Prefs::TakeNotices().empty()) << "told once";
    }
}

// Another program holds the store's lock: its values are read all the same, and saving resumes once it lets
// go.
TEST_F(PrefsTest, AStoreLockedElsewhereIsReadAndWrittenOnceFree) {
    MakeStore(5, 10);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "UPDATE prefs SET value = value WHERE key = 'key1'; COMMIT;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::string error;
    Prefs::UseStore(SqlitePrefsStore::Open(DbFile(), error, {nullptr, 0}));
    ASSERT_TRUE(Prefs::IsPersistent()) << error;
    EXPECT_EQ(Surviving(5, 10), 5);
    EXPECT_FALSE(Prefs::SetInt("gold", 3));
    EXPECT_EQ(Prefs::TakeNotices(), std::vector<PrefsNotice>{PrefsNotice::cannotSave});
    sqlite3_close(other);
    EXPECT_TRUE(Prefs::SetInt("money", 5));
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(folder.path()));
    EXPECT_EQ(Prefs::GetInt("gold"), 3);
    EXPECT_EQ(Prefs::GetInt("money"), 5);
}

// A write that fails once (a lock held for a moment) is tried again at once and nothing waits.
TEST_F(PrefsTest, AWriteThatFailsOnceIsRetriedAtOnce) {
    struct FlakyStore : PrefsStore {
        int failures = 1;
        bool LoadAll(std::map<std::string, PrefValue>&) override { return true; }
        bool Write(const std::string&, const PrefValue&) override { return failures-- <= 0; }
        bool Remove(const std::string&) override { return true; }
    };
    Prefs::UseStore(std::make_unique<FlakyStore>());
    EXPECT_TRUE(Prefs::SetInt("gold", 1));
    EXPECT_EQ(Prefs::PendingWrites(), 0u);
    EXPECT_TRUE(Prefs::TakeNotices().empty());
}

TEST_F(PrefsTest, TheDefaultFolderIgnoresRelativeAndMissingHomes) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
    setenv("XDG_DATA_HOME", "relative/data", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(Prefs::DefaultFolder(), "/home/player/.local/share/soulstair");
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(Prefs::DefaultFolder(), "/data/soulstair");
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    EXPECT_EQ(Prefs::DefaultFolder(), "");
    EXPECT_FALSE(Prefs::Open(""));
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().find("neither HOME nor XDG_DATA_HOME"), std::string::npos) << logged.back();
    if (savedXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    if (savedHome) setenv("HOME", home.c_str(), 1);
}

} // namespace

// Changes the store refused stay in memory and are stored by the next flush (leaving the app flushes); a key
// deleted since is removed instead, and a flush while the store still refuses keeps them for the next.
TEST_F(PrefsTest, AFlushStoresWhatTheStoreRefusedEarlier) {
    std::map<std::string, PrefValue> saved{{"gone", 1}};
    bool fail = false;
    auto store = std::make_unique<FailingStore>();
    store->saved = &saved;
    store->failWrites = &fail;
    Prefs::UseStore(std::move(store));
    fail = true;
    EXPECT_FALSE(Prefs::SetInt("gold", 40));
    EXPECT_FALSE(Prefs::SetString("name", "Ana"));
    EXPECT_FALSE(Prefs::SetInt("gone", 2));
    Prefs::DeleteKey("gone");
    EXPECT_FALSE(Prefs::Flush());
    EXPECT_EQ(saved.count("gold"), 0u);
    EXPECT_EQ(Prefs::GetInt("gold"), 40);
    fail = false;
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_EQ(std::get<int>(saved["gold"]), 40);
    EXPECT_EQ(std::get<std::string>(saved["name"]), "Ana");
    EXPECT_EQ(saved.count("gone"), 0u);
    // Nothing is left over: a later refusal of the store does not undo what was flushed.
    saved.clear();
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_TRUE(saved.empty());
}
