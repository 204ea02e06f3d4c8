/*
 * Holds the fixed table of languages and the rules that depend on it: plural choice, number
 * writing and matching of locale names. Lookups return pointers into the table, and other code
 * compares those addresses to tell languages apart. Both number formatters write the magnitude as
 * plain digits, pass the whole part through Group and put the sign on last.
 */
#include "foundation/i18n/Languages.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <cmath>

namespace Tumbledome::I18n {

namespace {

// Separators after the common locale data: French groups with a narrow no-break space,
// Polish with a no-break space, and Spanish and Polish leave four-digit numbers whole.
constexpr std::string_view kNarrowNoBreakSpace = "\u202F";
constexpr std::string_view kNoBreakSpace = "\u00A0";

// English must stay first, because English() returns the front entry. The last number in each row
// is the minimumGroupingDigits used by Group.
constexpr std::array kLanguages{
    LanguageInfo{"en", "English", PluralRule::OneOther, ".", ",", 1},
    LanguageInfo{"fr", "Français", PluralRule::ZeroOneOther, ",", kNarrowNoBreakSpace, 1},
    LanguageInfo{"de", "Deutsch", PluralRule::OneOther, ",", ".", 1},
    LanguageInfo{"es", "Español", PluralRule::OneOther, ",", ".", 2},
    LanguageInfo{"pt-BR", "Português (Brasil)", PluralRule::ZeroOneOther, ",", ".", 1},
    LanguageInfo{"it", "Italiano", PluralRule::OneOther, ",", ".", 1},
    LanguageInfo{"tr", "Türkçe", PluralRule::OneOther, ",", ".", 1},
    LanguageInfo{"pl", "Polski", PluralRule::OneFewMany, ",", kNoBreakSpace, 2},
};

bool SameCode(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(a[i])));
        const char y = b[i] == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(b[i])));
        if (x != y) return false;
    }
    return true;
}

std::string Group(const LanguageInfo& language, std::string digits) {
    // A minimum of 1 groups from four digits and a minimum of 2 from five: Spanish keeps "1234"
    // whole but writes "12.345".
    if (digits.size() < static_cast<std::size_t>(3 + language.minimumGroupingDigits)) return digits;
    std::string out;
    // The first group takes the one to three digits left over, so that the rest splits into
    // threes: seven digits start with one, six with three.
    const std::size_t head = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out += digits.substr(0, head);
    for (std::size_t i = head; i < digits.size(); i += 3) {
        out += language.groupSeparator;
        out += digits.substr(i, 3);
    }
    return out;
}

} // namespace

std::span<const LanguageInfo> Languages() { return kLanguages; }

const LanguageInfo& English() { return kLanguages.front(); }

const LanguageInfo* FindLanguage(std::string_view code) {
    for (const LanguageInfo& language : kLanguages) {
        if (SameCode(language.code, code)) return &language;
    }
    return nullptr;
}

std::string LanguageCodes() {
    std::string out;
    for (const LanguageInfo& language : kLanguages) {
        if (!out.empty()) out += ", ";
        out += language.code;
    }
    return out;
}

std::vector<std::string_view> PluralCategories(PluralRule rule) {
    // PluralCategory does not return "other" under this rule, yet it is listed, so a catalog must
    // supply it, and it becomes the message's plain text.
    if (rule == PluralRule::OneFewMany) return {"one", "few", "many", "other"};
    return {"one", "other"};
}

std::string_view PluralCategory(PluralRule rule, long long n) {
    const long long a = n < 0 ? -n : n;
    switch (rule) {
    case PluralRule::OneOther:
        return a == 1 ? "one" : "other";
    case PluralRule::ZeroOneOther:
        return a <= 1 ? "one" : "other";
    case PluralRule::OneFewMany:
        if (a == 1) return "one";
        // The last digit decides, except for 12 to 14 in the last two: 22 is "few", while 12 and
        // 112 are "many". Zero and 21 also fall through to "many".
        if (a % 10 >= 2 && a % 10 <= 4 && (a % 100 < 12 || a % 100 > 14)) return "few";
        return "many";
    }
    return "other";
}

std::string FormatInteger(const LanguageInfo& language, long long value) {
    // The magnitude as unsigned, so that the most negative number has one too.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string out = Group(language, std::to_string(magnitude));
    return value < 0 ? "-" + out : out;
}

std::string FormatDecimal(const LanguageInfo& language, double value, int decimals) {
    if (!std::isfinite(value)) return "-";
    // fmt writes a point whatever the process's C locale says.
    const std::string text = fmt::format("{:.{}f}", std::fabs(value), decimals < 0 ? 0 : decimals);
    // With zero decimals there is no point; substr then takes the whole text and no separator is
    // added.
    const std::size_t point = text.find('.');
    std::string out = Group(language, text.substr(0, point));
    if (point != std::string::npos) {
        out += language.decimalSeparator;
        out += text.substr(point + 1);
    }
    // Checks the rounded text and not the value, so -0.04 at one decimal is written as zero
    // without a minus sign.
    const bool zero = text.find_first_not_of("0.") == std::string::npos;
    return std::signbit(value) && !zero ? "-" + out : out;
}

const LanguageInfo* MatchLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier], or a tag with "-".
    locale = locale.substr(0, locale.find_first_of(".@"));
    // The codeset and modifier are already cut off, so "C.UTF-8" is caught here as well.
    if (locale.empty() || locale == "C" || locale == "POSIX") return nullptr;
    // The full tag is tried before the bare language, so an exact regional entry wins over the
    // first one sharing its base.
    if (const LanguageInfo* exact = FindLanguage(locale)) return exact;
    const std::string_view base = locale.substr(0, locale.find_first_of("-_"));
    for (const LanguageInfo& language : kLanguages) {
        // Table codes are cut at their hyphen too: "pt_PT" has base "pt" and so finds "pt-BR", and
        // "de_DE" finds "de".
        if (SameCode(language.code.substr(0, language.code.find('-')), base)) return &language;
    }
    return nullptr;
}

const LanguageInfo* MatchPreferred(const std::vector<std::string>& preferred) {
    for (const std::string& entry : preferred) {
        // The order of the preference list decides, not that of the table; entries without a match
        // are passed over.
        if (const LanguageInfo* language = MatchLocale(entry)) return language;
    }
    return nullptr;
}

} // namespace Tumbledome::I18n
