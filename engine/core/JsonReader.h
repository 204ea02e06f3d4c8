#pragma once
// Reading authored JSON files with errors that say where and what: every fault becomes an
// ContentError naming the file, the key path and what was expected.
//
// Only the loaders' sources include nlohmann/json.hpp; this header needs the forward
// declarations alone.
#include "engine/core/FieldRange.h"
#include "engine/core/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

/// Reads the values of one authored file. Key paths name nested values the way a reader of
/// the file finds them: "gameActions.EvadeBomb.timeInterval", "spawnPoints[2].position".
class JsonReader {
public:
    /// `file`: the path shown in every message, as the caller was given it.
    explicit JsonReader(std::string file);

    const std::string& File() const { return file_; }

    /// Objects and arrays nested deeper than this are refused.
    static constexpr int kMaxNesting = 64;

    /// Reads (see ReadAuthoredFile: a plain file of at most kMaxAuthoredFileBytes) and
    /// parses the file; ContentError when it cannot be read or is not valid JSON (the
    /// place is then the line and column of the fault). Numbers beyond the range of a
    /// double, invalid UTF-8 and nesting deeper than kMaxNesting are faults of the file.
    nlohmann::json ParseFile() const;
    /// Parses `text` as the content of the file.
    nlohmann::json ParseText(std::string_view text) const;

    /// Throws a ContentError at `key`: "expected <expected>, got <value as written>"; the
    /// value is shown as a short excerpt, whatever its size or depth.
    [[noreturn]] void Fail(std::string_view key, std::string_view expected, const nlohmann::json& got) const;
    /// Throws a ContentError at `key` with a free text (a rule between several values).
    [[noreturn]] void Fail(std::string_view key, std::string_view text) const;
    /// Warns (category Content) that `key` is not known and is ignored.
    void WarnUnknownKey(std::string_view key) const;
    /// Warns about every member of `object` (at `parentKey`) whose name is not in `known`.
    void WarnUnknownKeys(const nlohmann::json& object, std::string_view parentKey,
                         std::initializer_list<std::string_view> known) const;

    /// `value` itself when it is a JSON object / array, else a ContentError.
    const nlohmann::json& ReadObject(const nlohmann::json& value, std::string_view key) const;
    const nlohmann::json& ReadArray(const nlohmann::json& value, std::string_view key) const;

    /// A number that fits a 32-bit float and, once stored as a float, lies in `range`.
    float ReadFloat(const nlohmann::json& value, std::string_view key, const FieldRange& range = {}) const;
    /// A whole number (written without a fraction) that fits 32 bits and lies in `range`.
    int ReadInt(const nlohmann::json& value, std::string_view key, const FieldRange& range = {}) const;
    /// true or false.
    bool ReadBool(const nlohmann::json& value, std::string_view key) const;
    std::string ReadString(const nlohmann::json& value, std::string_view key) const;
    /// Arrays of 2, 3 or 4 numbers, each component in `range` (and x <= y for an ordered
    /// two-component range). A colour is written [r, g, b, a].
    Vec2 ReadVec2(const nlohmann::json& value, std::string_view key, const FieldRange& range = {}) const;
    Vec3 ReadVec3(const nlohmann::json& value, std::string_view key, const FieldRange& range = {}) const;
    Rgba ReadRgba(const nlohmann::json& value, std::string_view key, const FieldRange& range = {}) const;

    /// "parent.child", or "child" at the top level.
    static std::string Child(std::string_view parent, std::string_view child);
    /// "parent[index]".
    static std::string Index(std::string_view parent, std::size_t index);

private:
    float ToFloat(const nlohmann::json& value, std::string_view key, const FieldRange& range,
                  const std::string& expected, const nlohmann::json& written) const;
    void ReadNumbers(const nlohmann::json& value, std::string_view key, const FieldRange& range, float* out,
                     std::size_t count) const;

    std::string file_;
};

} // namespace Engine
