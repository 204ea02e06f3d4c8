/*
 * Rescues rows from a damaged database in two stages joined by one Found. The reading stage opens
 * a scratch copy, scans the table upwards and, only if that scan fails, downwards; both scans fill
 * the same map, so the second can tell when it meets the first. The writing stage puts that map
 * into an already open store. SQLite errors are not thrown: they show up as fewer values, the lost
 * flag or a false result.
 */
#include "engine/prefs/Salvage.h"

#include <fmt/format.h>

#include <array>
#include <sqlite3.h>
#include <system_error>

namespace fs = std::filesystem;

namespace Engine::Salvage {

namespace {

// No "-shm" here: it is only an index of the write-ahead log, which SQLite rebuilds on opening.
constexpr std::array<const char*, 2> kLogSuffixes = {"-wal", "-journal"};

// The damaged file and its logs copied under a scratch name beside it: opening a database
// may replay or clean up its log, and the file kept aside must stay as it was found.
fs::path CopyAside(const fs::path& aside) {
    const fs::path copy = aside.parent_path() / (aside.stem().string() + ".salvage" + aside.extension().string());
    std::error_code ec;
    // Leftovers must go first: copy_file fails on an existing target, and a stale log would be
    // taken for this copy's own.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(copy.string() + suffix, ec);
    fs::copy_file(aside, copy, ec);
    if (ec) return {};
    for (const char* suffix : kLogSuffixes) {
        const fs::path log = aside.string() + suffix;
        if (fs::exists(log, ec)) fs::copy_file(log, copy.string() + suffix, ec);
    }
    return copy;
}

void RemoveCopy(const fs::path& copy) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(copy.string() + suffix, ec);
}

Value ValueOf(sqlite3_stmt* row) {
    switch (sqlite3_column_type(row, 1)) {
    case SQLITE_INTEGER:
        return static_cast<std::int64_t>(sqlite3_column_int64(row, 1));
    case SQLITE_FLOAT:
        return sqlite3_column_double(row, 1);
    default:
        break;
    }
    // The text call comes before the byte count, which then measures the UTF-8 form. A NULL value
    // becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
}

// Reads rows in one direction until the end (true) or an unreadable page (false); stops
// early at a key already found, which the other direction reached first.
bool Scan(sqlite3* db, const char* sql, Found& found, std::string& lastKey) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (!key) continue;
        std::string name(key, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        // Leaves rc at SQLITE_ROW, which the return below counts as success: the two scans have
        // met.
        if (found.values.contains(name)) break;
        found.values.emplace(name, ValueOf(statement));
        lastKey = std::move(name);
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

} // namespace

std::string Found::Describe() const {
    if (values.empty()) return "no value could be read";
    const std::string kept =
        values.size() == 1 ? "1 value was kept" : fmt::format("{} values were kept", values.size());
    if (!lost) return kept + " and nothing was lost";
    // Long keys are cut to 48 bytes to keep the message on one line.
    const auto shown = [](const std::string& key) { return fmt::format("\"{}\"", key.substr(0, 48)); };
    if (lostAfter.empty()) return fmt::format("{}; the values before {} could not be read", kept, shown(lostBefore));
    if (lostBefore.empty()) return fmt::format("{}; the values after {} could not be read", kept, shown(lostAfter));
    return fmt::format("{}; the values between {} and {} could not be read", kept, shown(lostAfter), shown(lostBefore));
}

Found ReadWhatRemains(const fs::path& aside) {
    Found found;
    const fs::path copy = CopyAside(aside);
    if (copy.empty()) return found;
    sqlite3* db = nullptr;
    // Writable, because SQLite may have to replay the copied log before rows can be read.
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        std::string forwardEnd;
        std::string backwardEnd;
        if (!Scan(db, "SELECT key, value FROM preferences ORDER BY key", found, forwardEnd)) {
            // The walk back from the last key meets the forward one only when the page that
            // stopped it held no row; otherwise the rows between the two ends are lost.
            found.lost = !Scan(db, "SELECT key, value FROM preferences ORDER BY key DESC", found, backwardEnd);
            found.lostAfter = forwardEnd;
            found.lostBefore = backwardEnd;
        }
    }
    // Closed even when opening failed, since SQLite can still hand out a handle then, and before
    // the copy's files are removed.
    sqlite3_close(db);
    RemoveCopy(copy);
    return found;
}

bool WriteInto(sqlite3* db, const Found& found) {
    if (found.values.empty()) return true;
    // Takes the write lock at once, so a busy store refuses before any row is inserted.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    sqlite3_stmt* insert = nullptr;
    bool ok = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)", -1, &insert,
                                 nullptr) == SQLITE_OK;
    for (auto it = found.values.begin(); ok && it != found.values.end(); ++it) {
        // SQLITE_STATIC makes no copy: the strings in `found` must stay unchanged until the
        // bindings are cleared below.
        sqlite3_bind_text64(insert, 1, it->first.data(), it->first.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (const auto* i = std::get_if<std::int64_t>(&it->second)) {
            sqlite3_bind_int64(insert, 2, *i);
        } else if (const auto* d = std::get_if<double>(&it->second)) {
            sqlite3_bind_double(insert, 2, *d);
        } else {
            const std::string& text = std::get<std::string>(it->second);
            sqlite3_bind_text64(insert, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);
    if (ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    // Some failures already roll back by themselves; autocommit is 0 only while the transaction is
    // still open.
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

} // namespace Engine::Salvage
