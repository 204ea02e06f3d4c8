// The shipped catalogs against the texts the game really shows: every key the code marks
// with Tx(...) or the authored data names (the scoring labels, the world names) is in
// English, no catalog holds a key nobody uses or lacks one, every translation keeps its
// message's placeholders, and English is the source text itself.
#include "foundation/i18n/Catalog.h"
#include "foundation/i18n/Localization.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace Tumbledome::I18n;

const fs::path kSource = TD_SOURCE_DIR;

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened gives an empty
// string and no error here, so it shows up later, as a JSON parse error or a failed search.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The keys the code marks: Tx("...") in every source of the game's folders.
std::set<std::string> CodeKeys() {
    // Group 1 takes ordinary characters or a backslash together with the character after it, so an
    // escaped quote does not end the key. Only a single literal standing directly between the
    // brackets matches; Tx(variable) is not seen.
    static const std::regex marked(R"re(Tx\("((?:[^"\\]|\\.)*)"\))re");
    std::set<std::string> keys;
    for (const char* folder : {"app", "arena", "camera", "characters", "content", "engine", "foundation", "match",
                               "results", "services", "ui"}) {
        // The iterator throws when a folder does not exist, so renaming one without updating the
        // list fails the test. The tests folder is not listed, so a key marked only in a test,
        // such as "{0} coins", need not be in the shipped catalogs.
        for (const auto& entry : fs::recursive_directory_iterator(kSource / folder)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            // The text needs a name of its own: the regex iterator and its matches point into it
            // for the whole loop.
            const std::string text = ReadAll(entry.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), marked); it != std::sregex_iterator(); ++it) {
                std::string key = (*it)[1];
                key = std::regex_replace(key, std::regex(R"(\\(.))"), "$1");
                keys.insert(key);
            }
        }
    }
    return keys;
}

// The keys the authored data shows: the scoring table's labels and the worlds' names.
std::set<std::string> DataKeys() {
    std::set<std::string> keys;
    const auto config = nlohmann::json::parse(ReadAll(kSource / "assets" / "config" / "game_config.json"));
    // items() refers into the parsed document, which is why config is a named variable that
    // outlives the loop. A missing member makes at() throw, which fails the test.
    for (const auto& [action, entry] : config.at("gameActions").items())
        keys.insert(entry.at("label").get<std::string>());
    const auto worlds = nlohmann::json::parse(ReadAll(kSource / "assets" / "worlds" / "worlds.json"));
    for (const auto& world : worlds.at("worlds")) keys.insert(world.at("name").get<std::string>());
    return keys;
}

Catalog Load(const LanguageInfo& language) {
    // The file is named by the code exactly as written, hyphen and capitals included: "pt-BR"
    // reads pt-BR.json.
    return Catalog::LoadFile((kSource / "assets" / "lang" / (std::string(language.code) + ".json")).string(), language);
}

std::set<std::string> KeysOf(const Catalog& catalog) {
    std::set<std::string> keys;
    for (const auto& [key, message] : catalog.Messages()) keys.insert(key);
    return keys;
}

TEST(CatalogCheck, EnglishHoldsEveryKeyTheGameShowsAndNoOther) {
    std::set<std::string> used = CodeKeys();
    // The size is checked before the data keys are merged in, so that those cannot hide a scan
    // that found next to nothing.
    ASSERT_GT(used.size(), 20u) << "the scan found the marked texts";
    used.merge(DataKeys());
    const Catalog catalog = Load(English());
    const std::set<std::string> english = KeysOf(catalog);
    // The two loops check opposite directions, and as they use EXPECT, one run lists all the
    // missing and all the unused keys.
    for (const std::string& key : used) EXPECT_TRUE(english.contains(key)) << "missing from en.json: " << key;
    for (const std::string& key : english) EXPECT_TRUE(used.contains(key)) << "unused key in en.json: " << key;
}

TEST(CatalogCheck, EnglishEntriesAreTheSourceTextsThemselves) {
    const Catalog english = Load(English());
    for (const auto& [key, message] : english.Messages()) {
        // A plain message has no forms and is compared by its text. For a counted one, at("other")
        // also throws if that form is absent.
        if (message.forms.empty())
            EXPECT_EQ(message.text, key);
        else
            EXPECT_EQ(message.forms.at("other"), key) << "a counted message is keyed by its English other form";
    }
}

TEST(CatalogCheck, EveryLanguageTranslatesEveryKeyAndKeepsItsPlaceholders) {
    const Catalog english = Load(English());
    const std::set<std::string> keys = KeysOf(english);
    for (const LanguageInfo& language : Languages()) {
        SCOPED_TRACE(std::string(language.code));
        const Catalog catalog = Load(language);
        const std::set<std::string> own = KeysOf(catalog);
        for (const std::string& key : keys) EXPECT_TRUE(own.contains(key)) << "missing: " << key;
        for (const std::string& key : own) EXPECT_TRUE(keys.contains(key)) << "not an English key: " << key;
        for (const auto& [key, message] : catalog.Messages()) {
            const Catalog::Message* source = english.Find(key);
            // A key unknown to English was already reported by the loop above; skipping it here
            // avoids a null dereference.
            if (!source) continue;
            bool broken = false;
            // The key is the English text itself, so it defines which placeholders a translation
            // needs. A malformed key ends the whole test, since nothing could be compared with it.
            const std::vector<int> wanted = Placeholders(key, broken);
            ASSERT_FALSE(broken) << key;
            EXPECT_EQ(message.forms.empty(), source->forms.empty()) << key << ": counted in one language, not another";
            std::vector<std::string> texts{message.text};
            // Each plural form is held to the same placeholders: with the key "{0} coins", a
            // singular form reading "a coin" would fail for lack of {0}.
            for (const auto& [category, form] : message.forms) texts.push_back(form);
            for (const std::string& text : texts) {
                EXPECT_FALSE(text.empty()) << key;
                const std::vector<int> found = Placeholders(text, broken);
                EXPECT_FALSE(broken) << key << " -> " << text;
                // Placeholders gives sorted numbers without repeats, {0, 1} for "{1} beat {0},
                // {0}!", so a translation may reorder or repeat values but not drop or add one.
                EXPECT_EQ(found, wanted) << key << " -> " << text;
            }
        }
    }
}

TEST(CatalogCheck, TheStoreListingAndTheDesktopEntryCarryASummaryInEveryLanguage) {
    const std::string desktop = ReadAll(kSource / "packaging" / "org.tumbledome.Tumbledome.desktop");
    const std::string metainfo = ReadAll(kSource / "packaging" / "org.tumbledome.Tumbledome.metainfo.xml");
    for (const LanguageInfo& language : Languages()) {
        // This compares addresses, so it relies on Languages() and English() handing out the same
        // object.
        if (&language == &English()) continue;
        // The desktop's locale names: "pt_BR" for our "pt-BR".
        std::string locale(language.code);
        std::replace(locale.begin(), locale.end(), '-', '_');
        // The leading newline ties the match to the start of a line: for "pt-BR" the search is for
        // "Comment[pt_BR]=" right after a line break.
        for (const std::string& entry : {"Comment[" + locale + "]=", "GenericName[" + locale + "]="})
            EXPECT_NE(desktop.find("\n" + entry), std::string::npos) << entry;
        EXPECT_NE(metainfo.find("<summary xml:lang=\"" + locale + "\">"), std::string::npos) << locale;
        // The 100 percent agrees with the test above, which demands every key in every language.
        EXPECT_NE(metainfo.find("<lang percentage=\"100\">" + locale + "</lang>"), std::string::npos) << locale;
    }
}

TEST(CatalogCheck, PlaceholdersAreFoundAndBrokenOnesAreCaught) {
    struct Case {
        const char* text;
        std::vector<int> placeholders;
        bool broken;
    } cases[] = {
        {"Round {0}", {0}, false}, {"{1} beat {0}, {0}!", {0, 1}, false},
        {"no values", {}, false},  {"Round {}", {}, true},
        {"Round {0", {}, true},    {"Round 0}", {}, true},
        {"Round {x}", {}, true},   {"{0:02}", {}, true},
    };
    // A broken text must give an empty list as well as the flag. An unclosed or unopened brace, an
    // empty or non-numeric index and a format suffix as in "{0:02}" all count as broken.
    for (const Case& c : cases) {
        bool broken = false;
        EXPECT_EQ(Placeholders(c.text, broken), c.placeholders) << c.text;
        EXPECT_EQ(broken, c.broken) << c.text;
    }
}

TEST(CatalogCheck, AFaultyCatalogIsRefusedWithTheFileAndTheKey) {
    // Polish suits the plural cases because its counted messages need exactly one, few, many and
    // other: leaving out "few" is refused, and so is adding "two".
    const LanguageInfo& polish = *FindLanguage("pl");
    struct Case {
        const char* text;
        const char* place;
    } cases[] = {
        {R"({"language": "de", "messages": {}})", "language"},
        {R"({"messages": {}})", "language"},
        {R"({"language": "pl"})", "messages"},
        {R"({"language": "pl", "messages": {"PLAY": 3}})", "messages.PLAY"},
        {R"({"language": "pl", "messages": {"{0} s": {"one": "a", "other": "b"}}})", "messages.{0} s.few"},
        {R"({"language": "pl", "messages": {"{0} s": {"one": "a", "few": "b", "many": "c", "other": "d", "two": "e"}}})",
         "messages.{0} s.two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // The name serves only to label the error, as the content is passed in directly.
            Catalog::LoadText("pl.json", c.text, polish);
            // Reached only when no exception was thrown. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("pl.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.place), std::string::npos) << message;
        }
    }
}

} // namespace
