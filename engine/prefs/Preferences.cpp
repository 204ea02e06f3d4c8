#include "engine/prefs/Preferences.h"

#include "engine/core/Log.h"
#include "engine/prefs/Salvage.h"

#include <fmt/format.h>

#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>
#include <sqlite3.h>
#include <system_error>

namespace fs = std::filesystem;

namespace Engine {

namespace {

constexpr LogCategory kSave = LogCategory::Save;

// While opening (before the first frame): long enough to outwait a checkpoint of another
// connection, short enough that a stuck lock does not look like a hung start.
constexpr int kOpenBusyTimeoutMs = 2000;
// Once open, reads and writes happen inside frames: a store locked by another program
// refuses at once (a write throws, a read gives its default) instead of stalling play.
constexpr int kPlayBusyTimeoutMs = 5;

// The value column has no declared type, so SQLite keeps each value in the storage
// class it was bound with; typed reads rely on that.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
    "WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM preferences WHERE key = ?1";
constexpr const char* kUpsert = "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                                "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM preferences WHERE key = ?1";

// Files SQLite keeps beside the database. A log left next to a fresh file would be
// replayed into it, so they travel with a damaged file.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

std::atomic<Preferences*> gCurrent{nullptr};

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Describe(sqlite3* db, int rc) {
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return fmt::format("{} (code {})", message, rc);
}

// An empty view may carry a null pointer, which SQLite would bind as NULL.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(),
                               static_cast<sqlite3_uint64>(text.size()), SQLITE_STATIC, SQLITE_UTF8);
}

// Leaves a reused statement ready for its next use, whatever path leaves the scope;
// bindings are cleared because they point into the caller's strings.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementReset() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    sqlite3_stmt* statement_;
};

// The path as a URI path: every byte but letters, digits and "/._-~" percent-encoded, so
// that '?', '#' or '%' in a folder name cannot change what the URI means.
std::string UriPath(const fs::path& file) {
    std::string out;
    for (const char c : fs::absolute(file).string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            out += c;
        } else {
            out += fmt::format("%{:02X}", byte);
        }
    }
    return out;
}

std::string TimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    const size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return std::string(text.data(), length);
}

fs::path WithSuffix(const fs::path& file, const char* suffix) { return fs::path(file.string() + suffix); }

bool Exists(const fs::path& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

// "preferences.db" becomes "preferences.damaged-20250131-154502.db", with "-2", "-3"...
// appended to the stamp when an earlier damaged file of the same second is still there.
fs::path AsideName(const fs::path& file) {
    const std::string stamp = TimeStamp();
    for (int attempt = 1;; ++attempt) {
        std::string name = fmt::format("{}.damaged-{}", file.stem().string(), stamp);
        if (attempt > 1) name += fmt::format("-{}", attempt);
        const fs::path candidate = file.parent_path() / (name + file.extension().string());
        bool taken = Exists(candidate);
        for (const char* suffix : kCompanionSuffixes) taken = taken || Exists(WithSuffix(candidate, suffix));
        if (!taken) return candidate;
    }
}

using CompanionsPresent = std::array<bool, kCompanionSuffixes.size()>;

CompanionsPresent FindCompanions(const fs::path& file) {
    CompanionsPresent present{};
    for (size_t i = 0; i < kCompanionSuffixes.size(); ++i) {
        present[i] = Exists(WithSuffix(file, kCompanionSuffixes[i]));
    }
    return present;
}

// Reading a WAL database creates an empty log and its index; those hold nothing of a
// damaged file and would only blur which files were found beside it.
void RemoveCompanionsCreatedByReading(const fs::path& file, const CompanionsPresent& presentBefore) {
    for (size_t i = 0; i < kCompanionSuffixes.size(); ++i) {
        const fs::path created = WithSuffix(file, kCompanionSuffixes[i]);
        if (presentBefore[i] || !Exists(created)) continue;
        std::error_code ec;
        const bool isIndex = std::string_view(kCompanionSuffixes[i]) == "-shm";
        if (isIndex || fs::file_size(created, ec) == 0) fs::remove(created, ec);
    }
}

// Runs a statement that answers one text row (a pragma); the row is empty when the
// statement failed, and the code says how.
std::pair<int, std::string> QueryText(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    std::string text;
    if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* row = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        text = row ? row : "";
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return {rc, text};
}

} // namespace

PreferencesError::PreferencesError() : std::runtime_error("Could not store preference value") {}

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { Open(); }

Preferences::Preferences(NoFileTag) {}

Preferences::~Preferences() {
    Preferences* self = this;
    gCurrent.compare_exchange_strong(self, nullptr);
    Close(false);
}

std::filesystem::path Preferences::FileIn(const std::filesystem::path& dataDir) { return dataDir / kFileName; }

Preferences& Preferences::Current() {
    static Preferences noFile{NoFileTag{}};
    Preferences* store = gCurrent.load(std::memory_order_acquire);
    return store ? *store : noFile;
}

Preferences* Preferences::SetCurrent(Preferences* store) { return gCurrent.exchange(store, std::memory_order_acq_rel); }

bool Preferences::IsPersistent() const {
    std::lock_guard lock(mutex_);
    return upsert_ != nullptr;
}

// ---------------------------------------------------------------------------------------
// Opening, checking, moving a damaged file aside

void Preferences::Open() {
    if (file_.empty()) {
        // SQLite would open a temporary database for an empty name: saved values would
        // vanish at exit while every write reported success.
        Log::Error("No preferences file was given; preferences are not saved in this run", kSave);
        return;
    }
    const fs::path directory = file_.parent_path();
    if (!directory.empty()) {
        std::error_code ec;
        fs::create_directories(directory, ec);
        if (ec) {
            Log::Error(fmt::format("Could not create the data directory {} for the preferences file "
                                   "{}: {}; preferences are not saved in this run",
                                   directory.string(), file_.string(), ec.message()),
                       kSave);
            return;
        }
    }

    const CompanionsPresent presentBefore = FindCompanions(file_);
    OpenResult result = TryOpen();
    const std::string damage = result.reason;
    if (result.outcome == OpenOutcome::Damaged) {
        Close(true);
        RemoveCompanionsCreatedByReading(file_, presentBefore);
        if (!MoveAside(result.reason)) return;
        // What the damaged file still holds goes into the fresh one: one bad page costs
        // the values on it, not the whole save.
        const Salvage::Found found = Salvage::ReadWhatRemains(movedAside_);
        result = TryOpen();
        const bool written = result.outcome == OpenOutcome::Ready && Salvage::WriteInto(db_, found);
        Log::Error(
            fmt::format("The preferences file {} is damaged ({}); it was moved to {}; {}{}", file_.string(), damage,
                        movedAside_.string(),
                        written ? found.Describe() : "what it still holds could not be written into a fresh file",
                        written && found.values.empty() ? "; the game starts from default values" : ""),
            kSave);
    }
    if (result.outcome != OpenOutcome::Ready) {
        // Keep whatever log files exist: this connection could not even read the file
        // properly, so it has no business checkpointing into it.
        Close(true);
        // A read-only data directory or a full disk: what was saved can still be read.
        if (Exists(file_) && OpenReadOnly()) {
            readOnly_ = true;
            Log::Warning(fmt::format("The preferences file {} cannot be written ({}): saved values are read, "
                                     "but nothing is saved in this run",
                                     file_.string(), result.reason),
                         kSave);
            sqlite3_busy_timeout(db_, kPlayBusyTimeoutMs);
            return;
        }
        Close(true);
        Log::Error(fmt::format("Could not open the preferences file {}: {}; preferences are not "
                               "saved in this run",
                               file_.string(), result.reason),
                   kSave);
        return;
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        readOnly_ = true;
        for (sqlite3_stmt** statement : {&upsert_, &delete_}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        Log::Warning(fmt::format("The preferences file {} is read-only: stored values can be read, "
                                 "changes cannot be saved",
                                 file_.string()),
                     kSave);
    }
    sqlite3_busy_timeout(db_, kPlayBusyTimeoutMs);
}

bool Preferences::OpenReadOnly() {
    // A read-only connection still wants the WAL index beside the file; where that cannot
    // be made either, the file is read as it is on disk ("immutable"), which misses only
    // changes of a killed run that were never copied from the log into the file.
    const std::string uri = "file:" + UriPath(file_);
    for (const std::string& name : {uri, uri + "?immutable=1"}) {
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            if (CheckIntegrity().outcome == OpenOutcome::Ready && HasPreferencesTable() &&
                Prepare(&select_, kSelect).outcome == OpenOutcome::Ready) {
                return true;
            }
        }
        Close(true);
    }
    return false;
}

Preferences::OpenResult Preferences::TryOpen() {
    // The store's own lock serialises the calls, so SQLite's connection mutex is not needed.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return {OpenOutcome::Failed, Describe(db_, rc)};
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);

    // A garbage file opens fine and only fails at its first statement, and a truncated
    // one may fail only when a page is visited: the check reads every page before the
    // game relies on any value.
    if (OpenResult check = CheckIntegrity(); check.outcome != OpenOutcome::Ready) return check;

    // A file that already holds a preferences table must hold ours before anything is
    // written to it: another program's database is left exactly as it was found.
    if (HasPreferencesTable()) {
        if (OpenResult prepared = PrepareStatements(); prepared.outcome != OpenOutcome::Ready) {
            return prepared;
        }
    }

    // WAL: a commit is one append to the log, and a process killed in the middle of one
    // leaves a log that recovery cuts at the last whole commit. FULL syncs the log at every
    // commit, so a returned write also survives a system crash or a power loss.
    const auto [modeRc, journalMode] = QueryText(db_, "PRAGMA journal_mode=WAL");
    if (IsDamage(modeRc)) return {OpenOutcome::Damaged, Describe(db_, modeRc)};
    if (journalMode != "wal") {
        // Reads still work (a read-only file, for one); writes will say for themselves
        // whether they can be made.
        Log::Warning(fmt::format("The preferences file {} could not be switched to WAL mode ({})", file_.string(),
                                 journalMode.empty() ? Describe(db_, modeRc) : journalMode),
                     kSave);
    }

    for (const char* sql : {"PRAGMA synchronous=FULL", kCreateTable}) {
        const int execRc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (execRc != SQLITE_OK) {
            return {IsDamage(execRc) ? OpenOutcome::Damaged : OpenOutcome::Failed, Describe(db_, execRc)};
        }
    }

    return PrepareStatements();
}

Preferences::OpenResult Preferences::CheckIntegrity() {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    std::string firstProblem;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
            const auto* row = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            const std::string_view line = row ? row : "";
            if (line != "ok" && firstProblem.empty()) firstProblem = line;
        }
    }
    const std::string problem = Describe(db_, rc);
    sqlite3_finalize(check);
    if (rc != SQLITE_DONE) {
        return {IsDamage(rc) ? OpenOutcome::Damaged : OpenOutcome::Failed, problem};
    }
    if (!firstProblem.empty()) return {OpenOutcome::Damaged, firstProblem};
    return {OpenOutcome::Ready, {}};
}

bool Preferences::HasPreferencesTable() {
    const auto [rc, found] =
        QueryText(db_, "SELECT 'yes' FROM sqlite_schema WHERE type = 'table' AND name = 'preferences'");
    return rc == SQLITE_OK && found == "yes";
}

Preferences::OpenResult Preferences::PrepareStatements() {
    if (select_) return {OpenOutcome::Ready, {}};
    for (auto [statement, sql] :
         {std::pair{&select_, kSelect}, std::pair{&upsert_, kUpsert}, std::pair{&delete_, kDelete}}) {
        if (OpenResult prepared = Prepare(statement, sql); prepared.outcome != OpenOutcome::Ready) {
            return prepared;
        }
    }
    return {OpenOutcome::Ready, {}};
}

Preferences::OpenResult Preferences::Prepare(sqlite3_stmt** statement, const char* sql) {
    // Persistent: the statements live as long as the store and are reused by every call.
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (rc == SQLITE_OK) return {OpenOutcome::Ready, {}};
    // A plain SQL error here means the file holds a table of this name with other
    // columns: some other program's database, unusable as preferences.
    const bool foreign = (rc & 0xff) == SQLITE_ERROR;
    return {IsDamage(rc) || foreign ? OpenOutcome::Damaged : OpenOutcome::Failed,
            foreign ? fmt::format("no preferences table of the expected layout: {}", Describe(db_, rc))
                    : Describe(db_, rc)};
}

bool Preferences::MoveAside(const std::string& reason) {
    const fs::path aside = AsideName(file_);
    std::error_code ec;
    fs::rename(file_, aside, ec);
    if (ec) {
        Log::Error(fmt::format("The preferences file {} is damaged ({}) and could not be moved to "
                               "{}: {}; preferences are not saved in this run",
                               file_.string(), reason, aside.string(), ec.message()),
                   kSave);
        return false;
    }
    movedAside_ = aside;
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path from = WithSuffix(file_, suffix);
        if (!Exists(from)) continue;
        const fs::path to = WithSuffix(aside, suffix);
        fs::rename(from, to, ec);
        if (ec) {
            // Opening a fresh file beside the old log would replay the damaged data into it.
            Log::Error(fmt::format("The damaged preferences file {} was moved to {}, but {} could "
                                   "not be moved to {}: {}; preferences are not saved in this run",
                                   file_.string(), aside.string(), from.string(), to.string(), ec.message()),
                       kSave);
            return false;
        }
    }
    // The line saying so comes once the damaged file's values have been saved over.
    return true;
}

void Preferences::Close(bool keepLogFiles) {
    // sqlite3_close refuses to close while a statement is alive and leaves the file open.
    for (sqlite3_stmt** statement : {&select_, &upsert_, &delete_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (!db_) return;
    if (keepLogFiles) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const int rc = sqlite3_close(db_);
    if (rc != SQLITE_OK) {
        Log::Error(fmt::format("Could not close the preferences file {}: {}", file_.string(), Describe(db_, rc)),
                   kSave);
        sqlite3_close_v2(db_); // closes once whatever holds it open is finalized
    }
    db_ = nullptr;
}

// ---------------------------------------------------------------------------------------
// Reads and writes

template <typename T, typename Read>
T Preferences::ReadValue(std::string_view key, T defaultValue, int storedType, Read read) const {
    std::lock_guard lock(mutex_);
    return ReadValueLocked(key, std::move(defaultValue), storedType, read);
}

template <typename T, typename Read>
T Preferences::ReadValueLocked(std::string_view key, T defaultValue, int storedType, Read read) const {
    if (!select_) return defaultValue;
    StatementReset reset(select_);
    int rc = BindText(select_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        if (storedType != 0 && sqlite3_column_type(select_, 0) != storedType) return defaultValue;
        return read(select_, defaultValue);
    }
    if (rc != SQLITE_DONE) {
        // Reading never fails for the game: the default stands in, the log says why.
        Log::Error(fmt::format("Could not read preference \"{}\" from {}: {}", key, file_.string(), Describe(db_, rc)),
                   kSave);
    }
    return defaultValue;
}

namespace {

int ReadInt(sqlite3_stmt* row, int fallback) {
    const sqlite3_int64 stored = sqlite3_column_int64(row, 0);
    // Only a hand-edited file holds more than 32 bits; it is not a value we wrote.
    if (stored < INT_MIN || stored > INT_MAX) return fallback;
    return static_cast<int>(stored);
}

} // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    return ReadValue(key, defaultValue, SQLITE_INTEGER, ReadInt);
}

int Preferences::GetIntLocked(std::string_view key, int defaultValue) const {
    return ReadValueLocked(key, defaultValue, SQLITE_INTEGER, ReadInt);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    return ReadValue(key, defaultValue, SQLITE_FLOAT,
                     [](sqlite3_stmt* row, float) { return static_cast<float>(sqlite3_column_double(row, 0)); });
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    return ReadValue(key, std::string(defaultValue), SQLITE_TEXT, [](sqlite3_stmt* row, const std::string&) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    });
}

bool Preferences::HasKey(std::string_view key) const {
    return ReadValue(key, false, 0, [](sqlite3_stmt*, bool) { return true; });
}

void PreferencesBatch::SetInt(std::string_view key, int value) {
    writes_.push_back({Kind::Int, std::string(key), value, 0.0f, {}});
}

void PreferencesBatch::SetFloat(std::string_view key, float value) {
    writes_.push_back({Kind::Float, std::string(key), 0, value, {}});
}

void PreferencesBatch::SetString(std::string_view key, std::string_view value) {
    writes_.push_back({Kind::String, std::string(key), 0, 0.0f, std::string(value)});
}

void PreferencesBatch::DeleteKey(std::string_view key) {
    writes_.push_back({Kind::Delete, std::string(key), 0, 0.0f, {}});
}

void PreferencesBatch::Update(Change change) {
    writes_.push_back({Kind::Update, "(update)", 0, 0.0f, {}, std::move(change)});
}

// A single write is a batch of one, so every write takes the same path: the checks, the
// transaction and the refusal.
void Preferences::SetInt(std::string_view key, int value) {
    PreferencesBatch batch;
    batch.SetInt(key, value);
    Commit(batch);
}

void Preferences::SetFloat(std::string_view key, float value) {
    PreferencesBatch batch;
    batch.SetFloat(key, value);
    Commit(batch);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    PreferencesBatch batch;
    batch.SetString(key, value);
    Commit(batch);
}

void Preferences::DeleteKey(std::string_view key) {
    PreferencesBatch batch;
    batch.DeleteKey(key);
    Commit(batch);
}

namespace {
std::function<void()> gCommitted;
} // namespace

void Preferences::Commit(const PreferencesBatch& batch) {
    if (batch.Empty()) return;
    std::lock_guard lock(mutex_);
    const std::string_view firstKey = batch.writes_.front().key;
    if (!upsert_) {
        // A store opened on a file said at open that nothing would be saved; the refusal
        // itself is no news then, and callers learn of it from the exception. Without any
        // store installed, a write is a mistake of the program.
        if (file_.empty()) Refuse(firstKey, "no preferences store is installed");
        Refuse(firstKey,
               readOnly_ ? "the store is read-only in this run" : "the store has no database file in this run",
               LogLevel::Message);
    }
    // IMMEDIATE takes the write lock at the start, so a busy store refuses the whole batch
    // before any of it is applied rather than half-way, and the values an update reads
    // cannot change before its writes are made.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if ((rc & 0xff) == SQLITE_BUSY) Refuse(firstKey, "the store is locked by another program");
    if (rc != SQLITE_OK) Refuse(firstKey, Describe(db_, rc));
    try {
        ApplyAll(batch, false);
    } catch (...) {
        RollBack();
        throw;
    }
    rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const std::string why = Describe(db_, rc);
        RollBack();
        Refuse(firstKey, why);
    }
    if (gCommitted) gCommitted();
}

void Preferences::OnCommitted(std::function<void()> observer) { gCommitted = std::move(observer); }

// Inside the transaction; throws (PreferencesError, or whatever an update throws) and
// leaves the rollback to the caller.
void Preferences::ApplyAll(const PreferencesBatch& batch, bool nested) {
    class Reader : public StoredValues {
    public:
        explicit Reader(const Preferences& store) : store_(store) {}
        int GetInt(std::string_view key, int defaultValue) const override {
            return store_.GetIntLocked(key, defaultValue);
        }

    private:
        const Preferences& store_;
    };
    for (const PreferencesBatch::Write& write : batch.writes_) {
        // SQLite would store a NaN as NULL, which reads back as no value at all.
        if (write.kind == PreferencesBatch::Kind::Float && std::isnan(write.floatValue)) {
            Refuse(write.key, "a NaN cannot be stored");
        }
        if (write.kind == PreferencesBatch::Kind::Update) {
            if (nested) Refuse(write.key, "an update may add plain writes only");
            PreferencesBatch writes;
            write.change(Reader(*this), writes);
            ApplyAll(writes, true);
            continue;
        }
        if (const int rc = Apply(write); rc != SQLITE_DONE) Refuse(write.key, Describe(db_, rc));
    }
}

int Preferences::Apply(const PreferencesBatch::Write& write) {
    using Kind = PreferencesBatch::Kind;
    sqlite3_stmt* statement = write.kind == Kind::Delete ? delete_ : upsert_;
    StatementReset reset(statement);
    int rc = BindText(statement, 1, write.key);
    if (rc != SQLITE_OK) return rc;
    switch (write.kind) {
    case Kind::Int:
        rc = sqlite3_bind_int64(statement, 2, write.intValue);
        break;
    case Kind::Float:
        rc = sqlite3_bind_double(statement, 2, static_cast<double>(write.floatValue));
        break;
    case Kind::String:
        rc = BindText(statement, 2, write.text);
        break;
    case Kind::Delete:
    case Kind::Update:
        break; // an update's writes are applied one by one
    }
    return rc == SQLITE_OK ? sqlite3_step(statement) : rc;
}

void Preferences::RollBack() {
    // SQLite may already have rolled back on its own (a full disk, for one); then there
    // is no transaction left and this does nothing.
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Preferences::Refuse(std::string_view key, std::string_view why, LogLevel level) const {
    Log::Write(level, kSave,
               fmt::format("Could not store preference \"{}\" in {}: {}", key,
                           file_.empty() ? "(no file)" : file_.string(), why));
    throw PreferencesError();
}

} // namespace Engine
