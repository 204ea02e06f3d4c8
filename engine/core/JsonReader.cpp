#include "engine/core/JsonReader.h"

#include "engine/core/AuthoredFile.h"
#include "engine/core/ContentError.h"
#include "engine/core/JsonDuplicateKeys.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine {

namespace {

using nlohmann::json;

constexpr std::size_t kExcerptBytes = kMaxExcerptBytes;

// Cuts `text` to at most `limit` bytes without splitting a UTF-8 sequence.
std::string CutAt(std::string text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

std::string Place(std::string_view key) {
    return key.empty() ? std::string{} : fmt::format("key \"{}\"", Excerpt(key));
}

// Appends a bounded excerpt of `value`: containers only two levels down, members only
// while there is room, long strings cut. A whole object (or a file-sized array) is
// never written out, and the walk's depth is bounded whatever the value's.
void AppendExcerpt(const json& value, std::string& out, int depth) {
    if (out.size() > kExcerptBytes) return;
    if (value.is_object() || value.is_array()) {
        const bool object = value.is_object();
        if (value.empty()) {
            out += object ? "{}" : "[]";
            return;
        }
        if (depth >= 2) {
            out += object ? "{...}" : "[...]";
            return;
        }
        out += object ? '{' : '[';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= kExcerptBytes; ++it) {
            if (!first) out += ',';
            first = false;
            if (object) out += json(CutAt(it.key(), kExcerptBytes)).dump() + ':';
            AppendExcerpt(*it, out, depth + 1);
        }
        out += object ? '}' : ']';
        return;
    }
    if (value.is_string()) {
        out += json(CutAt(value.get<std::string>(), kExcerptBytes)).dump();
        return;
    }
    out += value.dump();
}

// The offending value as written, cut short so a whole object never floods the message.
std::string Written(const json& value) {
    std::string text;
    AppendExcerpt(value, text, 0);
    if (text.size() > kExcerptBytes) text = CutAt(std::move(text), kExcerptBytes - 3) + "...";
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

// Offset of the first '[' or '{' that opens a level deeper than `limit`, or npos. Brackets
// inside strings do not count.
std::size_t FindNestingDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// The parser's tree builder, except that a fault is recorded with its place instead of
// thrown. Out-of-range numbers (1e400, a 400-digit integer) reach the parser's error
// callback too, as an out-of-range exception without a position of its own.
class ErrorRecordingBuilder : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    explicit ErrorRecordingBuilder(json& target) : json_sax_dom_parser(target, false) {}

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& lastToken, const Exception& error) {
        failed = true;
        // The position is one past the token that broke the parse; point at its start.
        const std::size_t tokenStart = position >= lastToken.size() ? position - lastToken.size() : 0;
        offset = error.id == 406 ? tokenStart : (position > 0 ? position - 1 : 0);
        // Keep the parser's own explanation, without its id and position prefix.
        std::string text = error.what();
        if (const auto bracket = text.find("] "); bracket != std::string::npos) text = text.substr(bracket + 2);
        if (text.starts_with("parse error")) {
            if (const auto colon = text.find(": "); colon != std::string::npos) text = text.substr(colon + 2);
        }
        // The parser quotes the token it last read, which may be a whole file's worth.
        detail = CutAt(std::move(text), 160);
        return false;
    }

    bool failed = false;
    std::size_t offset = 0;
    std::string detail;
};

} // namespace

JsonReader::JsonReader(std::string file) : file_(std::move(file)) {}

json JsonReader::ParseFile() const { return ParseText(ReadAuthoredFile(file_)); }

json JsonReader::ParseText(std::string_view text) const {
    // Nesting is refused before parsing: a deeper tree would make every recursive walk of
    // the value (copies, comparisons, messages) a risk to the stack.
    if (const std::size_t deep = FindNestingDeeperThan(text, kMaxNesting); deep != std::string_view::npos) {
        const auto [line, column] = LineAndColumn(text, deep);
        throw ContentError(file_, fmt::format("line {}, column {}", line, column),
                           fmt::format("expected objects and arrays nested at most {} deep", kMaxNesting));
    }
    // The parser takes a NUL byte for the end of the input and would ignore whatever
    // follows it; a document must be the whole file.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        const auto [line, column] = LineAndColumn(text, nul);
        throw ContentError(file_, fmt::format("line {}, column {}", line, column),
                           "expected valid JSON (a NUL byte is not part of a document)");
    }
    json root;
    ErrorRecordingBuilder builder(root);
    if (!json::sax_parse(text.begin(), text.end(), &builder) || builder.failed) {
        const auto [line, column] = LineAndColumn(text, builder.offset);
        throw ContentError(file_, fmt::format("line {}, column {}", line, column),
                           fmt::format("expected valid JSON ({})", builder.detail));
    }
    if (const auto twice = FindDuplicateKey(text)) {
        throw ContentError(file_, Place(twice->path),
                           fmt::format("written twice, on line {} and on line {}; expected each key once",
                                       twice->firstLine, twice->secondLine));
    }
    return root;
}

void JsonReader::Fail(std::string_view key, std::string_view expected, const json& got) const {
    throw ContentError(file_, Place(key), fmt::format("expected {}, got {}", expected, Written(got)));
}

void JsonReader::Fail(std::string_view key, std::string_view text) const {
    throw ContentError(file_, Place(key), std::string(text));
}

void JsonReader::WarnUnknownKey(std::string_view key) const {
    Log::Warning(fmt::format("{}: unknown key \"{}\" ignored", file_, Excerpt(key)), LogCategory::Content);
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

float JsonReader::ToFloat(const json& value, std::string_view key, const FieldRange& range, const std::string& expected,
                          const json& written) const {
    // JSON has no NaN or infinity, but a literal such as 1e39 overflows a float.
    if (!value.is_number()) Fail(key, expected, written);
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) Fail(key, expected, written);
    // The range is checked on the value kept: 1e-46 passes "> 0" as a double and is 0 as
    // a float.
    const float f = static_cast<float>(d);
    if (!range.Contains(static_cast<double>(f))) Fail(key, expected, written);
    return f;
}

float JsonReader::ReadFloat(const json& value, std::string_view key, const FieldRange& range) const {
    return ToFloat(value, key, range, Expect("a number", range), value);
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
    for (std::size_t i = 0; i < count; ++i) out[i] = ToFloat(value[i], key, range, expected, value);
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
