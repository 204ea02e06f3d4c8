#pragma once
// The language the game speaks now and the texts in it.
//
// Every text a player reads is written in the code as its English source inside Tx(...)
// (or comes from authored data: the scoring labels, the world names), and is shown
// through Localization: Text for a plain one, Format with values for {0}, {1}, ...,
// Count for a counted one. Numbers passed as values are written with the language's
// digit grouping. A message the current catalog lacks, or whose translation is broken,
// is shown in English; an unknown key is shown as it is written.
//
//   label.Source([] { return Localization::Text(Tx("PLAY")); });   // or I18n::Show
//   Localization::Use("de");       // every label with a source is written again
//
// Use raises Changed; the screen canvas's relabeller writes every label again, so a
// change applies at once.
#include "engine/core/WorldEvent.h"
#include "foundation/i18n/Catalog.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Tumbledome::I18n {

/// A message key: the English source text of a message.
struct Key {
    constexpr explicit Key(std::string_view englishSource) : text(englishSource) {}
    std::string_view text;
    constexpr operator std::string_view() const { return text; }
};

/// Marks a literal as a message key: the catalog check finds the game's keys by it.
constexpr Key Tx(std::string_view englishSource) { return Key(englishSource); }

class Localization {
public:
    /// Reads the catalog of every shipped language from `folder` (assets/lang);
    /// Engine::ContentError on a missing or faulty one. Keeps the current language.
    static void Load(const std::filesystem::path& folder);
    /// Whether Load has succeeded in this process.
    static bool Loaded();
    /// The catalog of `language` (an empty one before Load).
    static const Catalog& CatalogOf(const LanguageInfo& language);

    /// The language shown now (English until Use).
    static const LanguageInfo& Current();
    /// Shows the game in `language` from now on; raises Changed when it is another one.
    static void Use(const LanguageInfo& language);

    /// The current language's text of `key`.
    static std::string Text(std::string_view key);
    /// The text of `key` with its placeholders replaced by `values` ({0} by the first).
    template <class... Values>
    static std::string Format(std::string_view key, const Values&... values) {
        return Apply(Text(key), key, {ToText(values)...});
    }
    /// The form of `key` for the count `n`, with {0} the count and {1}, ... the `values`.
    template <class... Values>
    static std::string Count(std::string_view key, long long n, const Values&... values) {
        return Apply(Form(key, n), key, {ToText(n), ToText(values)...});
    }

    /// A whole number as the current language writes it.
    static std::string Number(long long value) { return FormatInteger(Current(), value); }
    /// A number with `decimals` places as the current language writes it.
    static std::string Decimal(double value, int decimals) { return FormatDecimal(Current(), value, decimals); }

    /// Raised after the language changed (to the current world's handlers).
    static inline Engine::WorldEvent<> Changed;

private:
    static std::string ToText(std::string_view text) { return std::string(text); }
    static std::string ToText(const std::string& text) { return text; }
    static std::string ToText(const char* text) { return text; }
    template <class T>
    requires std::is_integral_v<T>
    static std::string ToText(T value) { return Number(static_cast<long long>(value)); }
    static std::string Form(std::string_view key, long long n);
    static std::string Apply(const std::string& pattern, std::string_view key, const std::vector<std::string>& values);
};

} // namespace Tumbledome::I18n
