#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One stored value with its kind: int, float or string (the index is the stored kind: 0, 1, 2).
using PrefValue = std::variant<int, float, std::string>;

// Where stored settings live. The game uses SQLite in the user's data folder; tests use a temporary folder;
// another platform can plug in its own.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;
    // Every stored value, read once when the store is opened.
    virtual bool LoadAll(std::map<std::string, PrefValue>& out) = 0;
    // One durable write: either the whole new value is stored or the old one stays.
    virtual bool Write(const std::string& key, const PrefValue& value) = 0;
    // The same whole write, without waiting for the disk to confirm it: a killed program keeps it, a power loss
    // may take the store back to an earlier write (never to half of one). Stores without the difference write.
    virtual bool WriteUnflushed(const std::string& key, const PrefValue& value) { return Write(key, value); }
    virtual bool Remove(const std::string& key) = 0;

    // How opening went: fine; a damaged store with its readable values rescued into a fresh one, or with none
    // (the damaged one kept aside); readable but not writable for now; or an empty file with nothing to
    // rescue it from, in which a new store began.
    enum class Outcome { fine, salvaged, setAside, readOnly, wasEmpty };
    virtual Outcome OpenOutcome() const { return Outcome::fine; }
    // After a salvage: the moment of the backup that rows came from ("" when none did), and whether rows
    // were pieced together from the damaged store's pages.
    virtual std::string RestoredMoment() const { return {}; }
    virtual bool PiecedFromPages() const { return false; }
    // Copies the store beside itself, written whole or not at all, noting `moment` ("floor 12", "away");
    // false when it could not (or the store keeps no backups).
    virtual bool Backup(const std::string& moment) { return false; }

    // The platform's store kept in `folder` (SQLite on the desktop, the browser's storage in the web build),
    // chosen when linking; nullptr with `error` set when it cannot be used.
    static std::unique_ptr<PrefsStore> OpenIn(const std::string& folder, std::string& error);
};

// What the player is told about the stored progress: rescued from a damaged store (from its readable rows, from
// the last backup, or pieced together from its pages), set aside, cannot be saved now, or changes the last
// session could not store before it closed.
enum class PrefsNotice {
    salvaged,
    setAside,
    cannotSave,
    unsavedAtClose,
    restoredFromBackup,
    piecedFromPages,
    cannotOpen, // no store could be opened at all: this session's settings are kept in memory only
    wasEmpty    // the store was an empty file with no backup: a new one began
};

// The stored settings: ints, floats and strings by key, like an engine's player preferences.
// A missing key, or a value of another kind, reads as the default. Values are served from memory; every
// change is written through to the store at once; a failed write is tried again at once, and, while the
// store stays unwritable, kept in memory and tried again at every later change. Main thread only.
class Prefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // The value is kept for this session in any case; false when the store failed to write it.
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);
    // A value written very often (every turn): through the store's same atomic write, without waiting for the
    // disk's confirmation (see PrefsStore::WriteUnflushed); the next ordinary write or flush confirms it too.
    static bool SetStringSoon(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Stores again every change the store refused so far (a full disk, a store locked for a moment); true
    // when nothing is left unstored. Called when the app is left, so what was set survives it being closed.
    static bool Flush();
    // A backup of the store as it is now, for a salvage should the store be damaged later; taken at each
    // floor entrance and when the app goes away. False when none was written.
    static bool Backup(const std::string& moment);

    // Opens the platform's store in `folder` (created if missing); false with a logged reason on failure,
    // in which case settings are kept in memory for this session.
    static bool Open(const std::string& folder);
    // Uses another store (another platform's backend); nullptr keeps settings in memory. `folder`, when
    // given, is where the store lives: the note of changes a session could not store is kept there.
    static void UseStore(std::unique_ptr<PrefsStore> store, const std::string& folder = "");
    // The default folder: $XDG_DATA_HOME/soulstair or ~/.local/share/soulstair ("" when neither is known).
    static std::string DefaultFolder();
    // Keeps settings in memory only (tools that must not write settings); forgets what was loaded.
    static void UseMemory();
    // True while changes are written to a store (false in memory mode or after a failed open).
    static bool IsPersistent();
    // The folder of the store opened by Open ("" in memory or for a store plugged in by UseStore).
    static std::string Folder();
    // Closes the store after one last try at every change it refused so far; what still fails is logged and
    // noted beside the store, so the next Open tells the player (PrefsNotice::unsavedAtClose). Settings are
    // then empty and kept in memory.
    static void Close();
    // Changes every time the settings are replaced by another store (Open, UseStore, UseMemory, Close), so a
    // copy read from the settings can tell that it no longer belongs to the ones now in use.
    static uint64_t Generation();
    // Changes whenever any value is set, deleted or replaced: what is worked out from settings (a layout)
    // needs no new look while it stays the same.
    static uint64_t Changes();

    // The moment of the backup that rows were restored from at open ("floor 12", "away"); "" when none was.
    static std::string BackupMoment();
    // Changes not yet written because the store refused them (0 while everything is stored).
    static size_t PendingWrites();
    // Raises a notice for the player; each kind is told once for the store in use.
    static void Notify(PrefsNotice notice);
    // The notices raised since the last call, in the order raised.
    static std::vector<PrefsNotice> TakeNotices();
    static bool HasNotices();
    // Called before each change is handed to the store and again once the store has taken it (value nullptr: a
    // removal); a tool tracing saves uses it.
    using Observer = std::function<void(const std::string& key, const PrefValue* value, bool stored)>;
    static void SetObserver(Observer observer);
};

} // namespace engine
