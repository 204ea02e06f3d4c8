#pragma once
// The engine's persistent key-value preferences store: one SQLite database file in the
// user's data directory, string keys, int / float / string values, every write committed
// before the call returns.
#include "engine/core/Log.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

/// Raised by every write the store cannot make durable (directory or file not writable,
/// disk full, no database file in this run). The message is always exactly
/// "Could not store preference value"; the reason is written to the log (category Save).
class PreferencesError : public std::runtime_error {
public:
    PreferencesError();
};

/// The values stored at the moment a batch is committed, read inside its transaction.
class StoredValues {
public:
    virtual ~StoredValues() = default;
    /// As Preferences::GetInt.
    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
};

/// Writes gathered to be committed together (in the order given; a later write of a key
/// replaces an earlier one). Nothing is checked or stored until `Preferences::Commit`.
class PreferencesBatch {
public:
    /// Works out writes from what is stored when the batch commits: `change` reads the
    /// stored values inside the batch's transaction and adds plain writes to `writes`.
    /// A credit or a count made this way is never lost to another program (another game
    /// on the same save) that committed between this one's start and its write.
    using Change = std::function<void(const StoredValues& stored, PreferencesBatch& writes)>;
    void Update(Change change);

    void SetInt(std::string_view key, int value);
    /// A NaN is refused at Commit, with nothing of the batch stored.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    /// True when no write has been added.
    bool Empty() const { return writes_.empty(); }

private:
    friend class Preferences;
    enum class Kind { Int, Float, String, Delete, Update };
    struct Write {
        Kind kind;
        std::string key;
        int intValue = 0;
        float floatValue = 0.0f;
        std::string text;
        Change change = {};
    };
    std::vector<Write> writes_;
};

/// Persistent preferences.
///
/// Durability: the database runs in WAL mode with `synchronous=FULL`, so a write that
/// returned has been committed to the write-ahead log and synced: it survives a kill of
/// the process at any moment and also a crash of the system or a loss of power. Writes
/// are rare (a few per match, one per configurator edit), so the sync per write costs
/// nothing a player notices.
///
/// Damage: the file is checked with `PRAGMA quick_check` when it is opened. A file that
/// is not a database or is malformed is moved aside, together with its `-wal`, `-shm` and
/// `-journal` companions, under a timestamped name in the same directory
/// (`preferences.damaged-20250131-154502.db`). Every value that can still be read from it
/// (in key order up to the first unreadable page, and back from the last key) is written
/// into the fresh file in one transaction, and one error names both paths and says how
/// many values were kept and between which keys values were lost; what could not be
/// read gives its default. A damaged file is never deleted or overwritten (it is read
/// from a copy). A sound database whose `preferences` table has other columns
/// (another program's file) is treated the same way, untouched.
///
/// No file: when the data directory cannot be created, the database cannot be opened or
/// a damaged file cannot be moved aside, the store has no file for the rest of the run
/// (`IsPersistent()` is false, an error says why). Reads then give their defaults and
/// every write throws `PreferencesError`: a value the game believes saved must really be
/// saved, so nothing is kept in memory only.
///
/// Read-only: a file that cannot be written (a read-only file or data directory, a full
/// disk) is opened for reading when it can be read at all, so the saved values still
/// count; one warning says that nothing is saved in this run, and every write throws
/// `PreferencesError` (logged at message level only: the warning said it already).
///
/// Locks: opening waits up to 2 s for another program's lock; afterwards, inside play, a
/// store locked by another program refuses a write at once (it throws) and a read gives
/// its default, so a frame never waits on another process.
///
/// Types: a value keeps the type it was written with. A typed read of a key that holds a
/// value of another type gives the default, as if the key were absent; `HasKey` is true
/// for a value of any type. Integers are 32-bit.
///
/// Threads: the calls are serialised by an internal lock; the game uses the store from
/// the main thread, and the one-time creation of the player save may happen elsewhere.
class Preferences {
public:
    /// File name of the store inside the data directory.
    static constexpr std::string_view kFileName = "preferences.db";

    /// Opens the database at `file`, creating it and its parent directories when absent.
    /// Never throws: problems are logged and leave the store without a file (see above).
    explicit Preferences(std::filesystem::path file);
    /// Finalizes the prepared statements and closes the database (which checkpoints the
    /// write-ahead log into the file). Uninstalls the store if it is the current one.
    ~Preferences();

    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// `dataDir / "preferences.db"`.
    static std::filesystem::path FileIn(const std::filesystem::path& dataDir);

    /// The stored integer under `key`, or `defaultValue` when absent or not an integer.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    /// The stored real number under `key`, or `defaultValue` when absent or not a real.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// The stored text under `key`, or `defaultValue` when absent or not a text.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    /// True when a value of any type is stored under `key`.
    bool HasKey(std::string_view key) const;

    /// Stores `value` under `key`, replacing any value of any type; committed on return.
    /// Throws PreferencesError when the store refuses the write.
    void SetInt(std::string_view key, int value);
    /// As SetInt. A NaN cannot be stored and throws PreferencesError.
    void SetFloat(std::string_view key, float value);
    /// As SetInt. Texts may hold any bytes, including zeros.
    void SetString(std::string_view key, std::string_view value);
    /// Removes `key` (nothing happens when it is absent); committed on return.
    /// Throws PreferencesError when the store refuses the write.
    void DeleteKey(std::string_view key);
    /// Commits every write of `batch` in one SQLite transaction: after a kill at any
    /// moment either all or none are stored. Throws PreferencesError (nothing stored) when
    /// refused. An empty batch does nothing.
    void Commit(const PreferencesBatch& batch);

    /// The database file this store was opened on.
    const std::filesystem::path& File() const { return file_; }
    /// False when the store saves nothing in this run: without a database file (reads
    /// give defaults) or read-only (reads give the saved values); writes throw.
    bool IsPersistent() const;
    /// True when the saved values are read but nothing can be saved in this run.
    bool IsReadOnly() const { return readOnly_; }
    /// Where a damaged file found at open was moved; empty when none was.
    const std::filesystem::path& MovedAsideFile() const { return movedAside_; }

    /// The store the application opened, reached by the game (the player save, the
    /// configurator). When none is installed, a store without a file: reads give
    /// defaults and writes throw.
    static Preferences& Current();
    /// Installs `store` as the current one (nullptr uninstalls); returns the previous
    /// one. Called by the application after opening the store, and by tests. The caller
    /// keeps ownership and must keep the store alive while it is installed.
    static Preferences* SetCurrent(Preferences* store);

    /// Called after every committed transaction of any store (null: none). The web build
    /// copies the file system the store lives on into the browser's storage from here.
    static void OnCommitted(std::function<void()> observer);

private:
    struct NoFileTag {};
    explicit Preferences(NoFileTag);

    enum class OpenOutcome { Ready, Damaged, Failed };
    struct OpenResult {
        OpenOutcome outcome;
        std::string reason;
    };

    void Open();
    OpenResult TryOpen();
    OpenResult CheckIntegrity();
    bool HasPreferencesTable();
    OpenResult PrepareStatements();
    OpenResult Prepare(sqlite3_stmt** statement, const char* sql);
    bool MoveAside(const std::string& reason);
    void Close(bool keepLogFiles);

    template <typename T, typename Read>
    T ReadValue(std::string_view key, T defaultValue, int storedType, Read read) const;
    template <typename T, typename Read>
    T ReadValueLocked(std::string_view key, T defaultValue, int storedType, Read read) const;
    int GetIntLocked(std::string_view key, int defaultValue) const;
    void ApplyAll(const PreferencesBatch& batch, bool nested);
    int Apply(const PreferencesBatch::Write& write);
    void RollBack();
    bool OpenReadOnly();
    [[noreturn]] void Refuse(std::string_view key, std::string_view why, LogLevel level = LogLevel::Error) const;

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    bool readOnly_ = false; ///< values readable, writes refused (told once, at open)
    mutable std::mutex mutex_;
};

} // namespace Engine
