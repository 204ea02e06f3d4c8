// What a language does with counts and numbers, which shipped language a system's locale
// asks for, and how a text is looked up and filled in, with English as the fallback.
#include "foundation/i18n/Localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <unistd.h>

namespace {

using namespace Tumbledome::I18n;

// The code must name a shipped language exactly, because FindLanguage returns null for others and
// the result is dereferenced unchecked.
const LanguageInfo& Lang(std::string_view code) { return *FindLanguage(code); }

// Puts English back whatever a test chose.
struct InEnglish : ::testing::Test {
    // Loading before each test also replaces the catalogs a previous test loaded from its own
    // folder; TearDown resets only the chosen language.
    void SetUp() override { Localization::Load(std::filesystem::path(TD_SOURCE_DIR) / "assets" / "lang"); }
    void TearDown() override { Localization::Use(English()); }
};

// In Polish only 1 itself is "one". Otherwise the last two digits decide: 12 to 14 give "many",
// and any other number ending in 2 to 4 gives "few", so 112 is "many" while 104 and 22 are "few".
// French and Brazilian Portuguese count 0 as "one", English as "other".
TEST(Languages, EachCountTakesItsLanguagesPluralForm) {
    struct Case {
        const char* language;
        long long n;
        const char* category;
    } cases[] = {
        {"en", 0, "other"}, {"en", 1, "one"},   {"en", 2, "other"}, {"de", 1, "one"},    {"tr", 3, "other"},
        {"fr", 0, "one"},   {"fr", 1, "one"},   {"fr", 2, "other"}, {"pt-BR", 0, "one"}, {"pl", 1, "one"},
        {"pl", 2, "few"},   {"pl", 4, "few"},   {"pl", 5, "many"},  {"pl", 12, "many"},  {"pl", 14, "many"},
        {"pl", 22, "few"},  {"pl", 25, "many"}, {"pl", 0, "many"},  {"pl", 112, "many"}, {"pl", 104, "few"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PluralCategory(Lang(c.language).plural, c.n), c.category) << c.language << " " << c.n;
}

// Spanish and Polish group only from five digits on, so 1234 stays whole while 12345.5 is split. A
// value that rounds to zero loses its minus sign: -0.04 with one decimal is "0,0".
TEST(Languages, NumbersAreWrittenWithEachLanguagesSeparators) {
    struct Case {
        const char* language;
        long long whole;
        const char* wholeText;
        double decimal;
        const char* decimalText;
    } cases[] = {
        {"en", 1234567, "1,234,567", 12.5, "12.5"},
        {"de", 1234, "1.234", 1234.5, "1.234,5"},
        {"fr", 1234, "1\u202F234", 0.5, "0,5"},
        {"es", 1234, "1234", 12345.5, "12.345,5"},
        {"pl", 1234, "1234", 12345.5, "12\u00A0345,5"},
        {"pt-BR", -9876543, "-9.876.543", -2.5, "-2,5"},
        {"tr", 999, "999", -0.04, "0,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(FormatInteger(Lang(c.language), c.whole), c.wholeText);
        EXPECT_EQ(FormatDecimal(Lang(c.language), c.decimal, 1), c.decimalText);
    }
    // The magnitude of the smallest long long does not fit in a long long, so simply negating it
    // before writing the digits would overflow.
    EXPECT_EQ(FormatInteger(English(), std::numeric_limits<long long>::min()), "-9,223,372,036,854,775,808");
}

TEST(Languages, ALocaleOrTagFindsTheShippedLanguageItAsksFor) {
    struct Case {
        const char* locale;
        const char* language; // null: none of ours
    } cases[] = {
        {"de_DE.UTF-8", "de"},    {"de_AT", "de"},      {"pt_BR.UTF-8", "pt-BR"}, {"pt_PT", "pt-BR"},
        {"pt-br", "pt-BR"},       {"fr_CA@euro", "fr"}, {"tr_TR.utf8", "tr"},     {"pl", "pl"},
        {"en_GB", "en"},          {"C", nullptr},       {"C.UTF-8", nullptr},     {"POSIX", nullptr},
        {"ja_JP.UTF-8", nullptr}, {"", nullptr},        {"e", nullptr},
    };
    // The encoding and the @ modifier are ignored, and a region that is not shipped falls back to
    // its language: de_AT gives de, pt_PT gives pt-BR. "C" and "POSIX" name no language, and "e"
    // must not match by its first letter alone.
    for (const Case& c : cases) {
        const LanguageInfo* found = MatchLocale(c.locale);
        if (!c.language)
            EXPECT_EQ(found, nullptr) << c.locale;
        else
            EXPECT_EQ(found ? found->code : "none", c.language) << c.locale;
    }
    // The order of preference decides: ja and nl_NL are passed over as not shipped, and it_IT
    // comes before the exact match de.
    EXPECT_EQ(MatchPreferred({"ja", "nl_NL", "it_IT", "de"})->code, "it") << "the first shipped one wins";
    EXPECT_EQ(MatchPreferred({"ja"}), nullptr);
    // Case and the kind of separator do not matter here, but unlike MatchLocale a missing region
    // is not filled in.
    EXPECT_EQ(FindLanguage("PT_br")->code, "pt-BR");
    EXPECT_EQ(FindLanguage("pt"), nullptr) << "--lang names a language exactly";
}

TEST_F(InEnglish, TextsFollowTheLanguageAndFallBackToEnglish) {
    EXPECT_EQ(Localization::Text(Tx("PLAY")), "PLAY");
    Localization::Use(Lang("de"));
    EXPECT_EQ(Localization::Text(Tx("PLAY")), "SPIELEN");
    // The lookup uses the key with its placeholder, and the value goes into the translation found:
    // "Round {0}" becomes "Runde {0}", then "Runde 3".
    EXPECT_EQ(Localization::Format(Tx("Round {0}"), 3), "Runde 3");
    EXPECT_EQ(Localization::Text("a text no catalog has"), "a text no catalog has");
    EXPECT_EQ(Localization::Number(12345), "12.345");
    Localization::Use(Lang("fr"));
    EXPECT_EQ(Localization::Format(Tx("ENEMY {0} KNOCKED OUT!"), "Kiki"), "ADVERSAIRE Kiki ÉLIMINÉ\u00A0!");
}

TEST_F(InEnglish, ChangingTheLanguageIsAnnouncedOnce) {
    struct Counter {
        int calls = 0;
        void Count() { ++calls; }
    } counter;
    // The event outlives this test while the counter is a local, so it must be removed again
    // before the end or a later language change would call into a dead object.
    Localization::Changed.Add(&counter, &Counter::Count);
    Localization::Use(Lang("pl"));
    Localization::Use(Lang("pl"));
    Localization::Use(English());
    Localization::Changed.Remove(&counter, &Counter::Count);
    EXPECT_EQ(counter.calls, 2) << "choosing the language already shown changes nothing";
}

TEST_F(InEnglish, ACountedTextTakesTheFormOfItsCountInEachLanguage) {
    // Catalogs of one counted message; a language without it falls back to English.
    const auto folder = std::filesystem::temp_directory_path() / ("td-counted-" + std::to_string(::getpid()));
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    std::filesystem::create_directories(folder);
    // Every language gets a file, with an empty messages object where the text is absent, so the
    // fallback is reached through a missing message and not a missing file.
    for (const LanguageInfo& language : Languages()) {
        std::string messages = "{}";
        if (language.code == "en") messages = R"({"{0} coins": {"one": "{0} coin", "other": "{0} coins"}})";
        if (language.code == "pl")
            messages =
                R"({"{0} coins": {"one": "{0} moneta", "few": "{0} monety", "many": "{0} monet", "other": "{0} monety"}})";
        // The stream is a temporary, so each file is flushed and closed at the end of the
        // statement, before Load reads it.
        std::ofstream(folder / (std::string(language.code) + ".json"))
            << R"({"language": ")" << language.code << R"(", "messages": )" << messages << "}";
    }
    Localization::Load(folder);
    // The folder goes before the first lookup, so the catalogs must be held in memory from here
    // on.
    std::filesystem::remove_all(folder);
    EXPECT_EQ(Localization::Count(Tx("{0} coins"), 1), "1 coin");
    // The count picks the form and is also written with the language's own separators.
    EXPECT_EQ(Localization::Count(Tx("{0} coins"), 1500), "1,500 coins");
    Localization::Use(Lang("pl"));
    EXPECT_EQ(Localization::Count(Tx("{0} coins"), 1), "1 moneta");
    EXPECT_EQ(Localization::Count(Tx("{0} coins"), 3), "3 monety");
    EXPECT_EQ(Localization::Count(Tx("{0} coins"), 5), "5 monet");
    EXPECT_EQ(Localization::Count(Tx("{0} coins"), 22), "22 monety");
    // 12345 ends in 45, which gives "many", and its five digits are grouped with a no-break space.
    EXPECT_EQ(Localization::Count(Tx("{0} coins"), 12345), "12\u00A0345 monet");
    // French would treat 0 as "one", and that rule applied to the English forms would give "0
    // coin".
    Localization::Use(Lang("fr"));
    EXPECT_EQ(Localization::Count(Tx("{0} coins"), 0), "0 coins")
        << "English forms, English rule, for a missing message";
}

} // namespace
