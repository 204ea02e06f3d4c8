#pragma once
// The languages the game ships: each one's code, its own name, how it picks a plural form
// and how it writes numbers. The catalogs of their texts are authored data
// (assets/lang/<code>.json, see Catalog.h); what a language does with numbers is code,
// since a translator's file should not be able to change how 1 000 000 is grouped.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tumbledome::I18n {

/// How a language picks the form of a counted word (after the common plural rules).
enum class PluralRule {
    OneOther,     ///< one for 1, other otherwise (English, German, Spanish, Italian, Turkish)
    ZeroOneOther, ///< one for 0 and 1, other otherwise (French, Brazilian Portuguese)
    OneFewMany,   ///< one for 1, few for 2-4 (not 12-14) in the last digits, many otherwise (Polish)
};

struct LanguageInfo {
    std::string_view code;       ///< "en", "pt-BR": the --lang value and the saved setting
    std::string_view nativeName; ///< the language named in itself, as the settings screen shows it
    PluralRule plural;
    std::string_view decimalSeparator;
    std::string_view groupSeparator;
    int minimumGroupingDigits; ///< a whole number is grouped from this many digits above the first group
};

/// Every shipped language, English first (the default and the fallback of every text).
std::span<const LanguageInfo> Languages();
const LanguageInfo& English();
/// The language of `code` (exactly as listed, case-insensitive, "_" read as "-"), or null.
const LanguageInfo* FindLanguage(std::string_view code);
/// "en, fr, de, ...": the codes for messages that list the choices.
std::string LanguageCodes();

/// The plural categories a rule uses ("one", "few", "many", "other"), in that order.
std::vector<std::string_view> PluralCategories(PluralRule rule);
/// The category of the whole number `n` under `rule`.
std::string_view PluralCategory(PluralRule rule, long long n);

/// `value` with the language's digit grouping ("12,345" in English, "12.345" in German).
std::string FormatInteger(const LanguageInfo& language, long long value);
/// `value` rounded to `decimals` places with the language's separators.
std::string FormatDecimal(const LanguageInfo& language, double value, int decimals);

/// The shipped language a locale name or language tag asks for: "de_DE.UTF-8", "pt-BR",
/// "pt" (our one Portuguese), "fr_CA@euro"; none for "C", "POSIX" or a language we lack.
const LanguageInfo* MatchLocale(std::string_view locale);
/// The first shipped language in a preference list, best first (none when none matches).
const LanguageInfo* MatchPreferred(const std::vector<std::string>& preferred);

} // namespace Tumbledome::I18n
