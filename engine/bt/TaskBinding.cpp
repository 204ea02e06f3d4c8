/*
 * Turns the text of script attributes into typed task arguments and words the expected form for
 * error messages. Each parser returns false on text it can't take and writes its output only on
 * success. Numbers share one template, while enum names are looked up in the task catalog.
 */
#include "engine/bt/TaskBinding.h"

#include "engine/bt/TaskCatalog.h"
#include "engine/core/NumberChars.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace Engine::BT {

namespace {

// Spaces around a literal (speed=" 5") are an authoring slip, not a different value.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    // For " 5 " both searches give index 1, so the length is 1 - 1 + 1 = 1.
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// from_chars rejects a leading '+', which authors write now and then ("+5").
std::string_view SkipPlus(std::string_view text) {
    // A second sign keeps the plus in place, so "+-5" is not quietly read as -5; a lone "+" is
    // also left as it is.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    text = SkipPlus(Trim(text));
    if (text.empty()) return false;
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = Engine::FromChars(text.data(), end, value);
    // Stopping early is a failure too: for an int, "1.5" stops at the dot and is rejected, not cut
    // to 1.
    if (ec != std::errc() || ptr != end) return false;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return false;
    }
    out = value;
    return true;
}

} // namespace

bool ParseBoolArg(std::string_view text, bool& out) {
    text = Trim(text);
    if (text == "true" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

bool ParseIntArg(std::string_view text, int& out) { return ParseNumber(text, out); }
bool ParseFloatArg(std::string_view text, float& out) { return ParseNumber(text, out); }
bool ParseDoubleArg(std::string_view text, double& out) { return ParseNumber(text, out); }

// Names match exactly, including case, and the first match in table order wins. An unregistered
// type fails like an unknown name.
bool ParseEnumArg(std::string_view text, const std::type_info& type, const TaskCatalog& catalog, long long& out) {
    const TaskCatalog::EnumTable* table = catalog.FindEnum(type);
    if (!table) return false;
    text = Trim(text);
    for (const auto& [name, value] : table->values) {
        if (name == text) {
            out = value;
            return true;
        }
    }
    return false;
}

std::string DescribeArg(const ArgDescription& description, const TaskCatalog& catalog) {
    switch (description.kind) {
    case ArgKind::Bool:
        return "true or false";
    case ArgKind::Int:
        return "an integer";
    case ArgKind::Float:
    case ArgKind::Double:
        return "a number";
    case ArgKind::String:
        return "a text";
    case ArgKind::Enum:
        break;
    }
    // Without a registered table there are no names to list, so the wording stays general.
    const TaskCatalog::EnumTable* table = description.enumType ? catalog.FindEnum(*description.enumType) : nullptr;
    if (!table) return "an enum value";
    std::string text = "one of ";
    for (std::size_t i = 0; i < table->values.size(); ++i) {
        if (i > 0) text += ", ";
        text += table->values[i].first;
    }
    return text;
}

} // namespace Engine::BT
