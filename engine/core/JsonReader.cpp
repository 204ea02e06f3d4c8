#include "engine/core/JsonReader.h"

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace Engine {

namespace {

using nlohmann::json;

std::string Place(std::string_view key) {
    return key.empty() ? std::string{} : fmt::format("key \"{}\"", key);
}

// The offending value as written, cut short so a whole object never floods the message.
std::string Written(const json& value) {
    constexpr std::size_t kMax = 48;
    std::string text = value.dump();
    if (text.size() > kMax) text = text.substr(0, kMax - 3) + "...";
    return text;
}

// "expected a number >= 0" from a noun and the range's words.
std::string Expect(std::string_view noun, const FieldRange& range) {
    const std::string bounds = range.Describe();
    return bounds.empty() ? fmt::format("{}", noun) : fmt::format("{} {}", noun, bounds);
}

// Line and column (1-based) of a byte offset, for parse errors.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

} // namespace

JsonReader::JsonReader(std::string file) : _file(std::move(file)) {}

json JsonReader::ParseFile() const {
    std::ifstream in(_file, std::ios::binary);
    if (!in) {
        throw ContentError(_file, "", fmt::format("cannot be read ({})", std::strerror(errno)));
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) throw ContentError(_file, "", "cannot be read (read error)");
    return ParseText(buffer.str());
}

json JsonReader::ParseText(std::string_view text) const {
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // nlohmann's byte is one past the character that broke the parse.
        const std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        const auto [line, column] = LineAndColumn(text, offset);
        // Keep the parser's own explanation, without its id and position prefix.
        std::string detail = e.what();
        if (const auto colon = detail.find(": ", detail.find("parse error")); colon != std::string::npos) {
            detail = detail.substr(colon + 2);
        }
        throw ContentError(_file, fmt::format("line {}, column {}", line, column),
                                   fmt::format("expected valid JSON ({})", detail));
    }
}

void JsonReader::Fail(std::string_view key, std::string_view expected, const json& got) const {
    throw ContentError(_file, Place(key), fmt::format("expected {}, got {}", expected, Written(got)));
}

void JsonReader::Fail(std::string_view key, std::string_view text) const {
    throw ContentError(_file, Place(key), std::string(text));
}

void JsonReader::WarnUnknownKey(std::string_view key) const {
    Log::Warning(fmt::format("{}: unknown key \"{}\" ignored", _file, key), LogCategory::Content);
}

void JsonReader::WarnUnknownKeys(const json& object, std::string_view parentKey,
                                 std::initializer_list<std::string_view> known) const {
    for (const auto& [name, value] : object.items()) {
        bool isKnown = false;
        for (std::string_view k : known) isKnown = isKnown || k == name;
        if (!isKnown) WarnUnknownKey(Child(parentKey, name));
    }
}

const json& JsonReader::ReadObject(const json& value, std::string_view key) const {
    if (!value.is_object()) Fail(key, "an object", value);
    return value;
}

const json& JsonReader::ReadArray(const json& value, std::string_view key) const {
    if (!value.is_array()) Fail(key, "an array", value);
    return value;
}

float JsonReader::ReadFloat(const json& value, std::string_view key, const FieldRange& range) const {
    const std::string expected = Expect("a number", range);
    // JSON has no NaN or infinity, but a literal such as 1e39 overflows a float.
    if (!value.is_number()) Fail(key, expected, value);
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max() || !range.Contains(d)) {
        Fail(key, expected, value);
    }
    return static_cast<float>(d);
}

int JsonReader::ReadInt(const json& value, std::string_view key, const FieldRange& range) const {
    const std::string expected = Expect("an integer", range);
    if (!value.is_number_integer()) Fail(key, expected, value);
    std::int64_t n = 0;
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) Fail(key, expected, value);
        n = static_cast<std::int64_t>(u);
    } else {
        n = value.get<std::int64_t>();
    }
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max() ||
        !range.Contains(static_cast<double>(n))) {
        Fail(key, expected, value);
    }
    return static_cast<int>(n);
}

bool JsonReader::ReadBool(const json& value, std::string_view key) const {
    if (!value.is_boolean()) Fail(key, "true or false", value);
    return value.get<bool>();
}

std::string JsonReader::ReadString(const json& value, std::string_view key) const {
    if (!value.is_string()) Fail(key, "a string", value);
    return value.get<std::string>();
}

void JsonReader::ReadNumbers(const json& value, std::string_view key, const FieldRange& range, float* out,
                             std::size_t count) const {
    std::string expected = fmt::format("an array of {} numbers", count);
    if (const std::string bounds = range.Describe(); !bounds.empty()) expected += " " + bounds;
    if (range.ordered && count == 2) expected += " with the first <= the second";
    if (!value.is_array() || value.size() != count) Fail(key, expected, value);
    for (std::size_t i = 0; i < count; ++i) {
        const json& c = value[i];
        if (!c.is_number()) Fail(key, expected, value);
        const double d = c.get<double>();
        if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max() || !range.Contains(d)) {
            Fail(key, expected, value);
        }
        out[i] = static_cast<float>(d);
    }
    if (range.ordered && count == 2 && !(out[0] <= out[1])) Fail(key, expected, value);
}

Vec2 JsonReader::ReadVec2(const json& value, std::string_view key, const FieldRange& range) const {
    float c[2];
    ReadNumbers(value, key, range, c, 2);
    return {c[0], c[1]};
}

Vec3 JsonReader::ReadVec3(const json& value, std::string_view key, const FieldRange& range) const {
    float c[3];
    ReadNumbers(value, key, range, c, 3);
    return {c[0], c[1], c[2]};
}

Rgba JsonReader::ReadRgba(const json& value, std::string_view key, const FieldRange& range) const {
    float c[4];
    ReadNumbers(value, key, range, c, 4);
    return {c[0], c[1], c[2], c[3]};
}

std::string JsonReader::Child(std::string_view parent, std::string_view child) {
    return parent.empty() ? std::string(child) : fmt::format("{}.{}", parent, child);
}

std::string JsonReader::Index(std::string_view parent, std::size_t index) {
    return fmt::format("{}[{}]", parent, index);
}

} // namespace Engine
