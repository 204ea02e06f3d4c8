#pragma once
// Reading what can still be read from a damaged preferences file. One bad page of a
// store should cost the values on that page, not the whole save.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

struct sqlite3;

namespace Engine::Salvage {

/// A stored value with the type it was written with.
using Value = std::variant<std::int64_t, double, std::string>;

struct Found {
    std::map<std::string, Value> values;
    /// True when some rows could not be read; `lostAfter` and `lostBefore` then bound the
    /// keys that were lost (either may be empty: from the first key, up to the last).
    bool lost = false;
    std::string lostAfter;
    std::string lostBefore;
    /// One line's worth: "312 values were kept and nothing was lost", "..., the values
    /// between "a" and "b" could not be read", or "no value could be read".
    std::string Describe() const;
};

/// Reads every row of the preferences table of the damaged file `aside` that can be read:
/// in key order until the first unreadable page, then backwards from the last key to the
/// next. Works on a copy (with its log), so the damaged file stays byte for byte as it was.
/// A file without a readable table of the store's layout gives nothing.
Found ReadWhatRemains(const std::filesystem::path& aside);

/// Writes `found` into the open store `db` in one transaction; false (nothing written)
/// when the store refuses.
bool WriteInto(sqlite3* db, const Found& found);

} // namespace Engine::Salvage
