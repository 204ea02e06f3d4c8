/*
 * Keeps the process's loaded catalogs and current language, and turns message keys into finished
 * text. A lookup tries the current catalog, then the English one, then the key itself, so it gives
 * a result even before Load. Format and Count pick a pattern through Text or Form and hand it to
 * Apply, which fills in the values.
 */
#include "foundation/i18n/Localization.h"

#include "engine/core/Log.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <map>

namespace Tumbledome::I18n {

namespace {

struct State {
    // The keys are views of the codes in the static language table, so they outlive the map.
    std::map<std::string_view, Catalog> catalogs;
    const LanguageInfo* current = &English();
};

State& Shared() {
    // Built on first use, so callers do not depend on the order in which static objects are
    // initialised.
    static State state;
    return state;
}

// The English text of a message: its catalog entry, or the key itself.
const Catalog::Message* EnglishMessage(std::string_view key) { return Localization::CatalogOf(English()).Find(key); }

} // namespace

void Localization::Load(const std::filesystem::path& folder) {
    // Filled aside and moved in at the end, so an exception from one file leaves the earlier
    // catalogs in place. A later Load replaces them, which ends the life of references obtained
    // from CatalogOf.
    std::map<std::string_view, Catalog> catalogs;
    for (const LanguageInfo& language : Languages())
        catalogs.emplace(language.code,
                         Catalog::LoadFile((folder / (std::string(language.code) + ".json")).string(), language));
    Shared().catalogs = std::move(catalogs);
}

bool Localization::Loaded() { return !Shared().catalogs.empty(); }

const Catalog& Localization::CatalogOf(const LanguageInfo& language) {
    static const Catalog empty;
    const auto it = Shared().catalogs.find(language.code);
    return it == Shared().catalogs.end() ? empty : it->second;
}

const LanguageInfo& Localization::Current() { return *Shared().current; }

void Localization::Use(const LanguageInfo& language) {
    if (Shared().current == &language) return;
    // Set before Changed is raised, so handlers that write their labels again already read the new
    // language.
    Shared().current = &language;
    Changed.Invoke();
}

std::string Localization::Text(std::string_view key) {
    if (const Catalog::Message* message = CatalogOf(Current()).Find(key)) return message->text;
    if (const Catalog::Message* message = EnglishMessage(key)) return message->text;
    return std::string(key);
}

std::string Localization::Form(std::string_view key, long long n) {
    const LanguageInfo& language = Current();
    if (const Catalog::Message* message = CatalogOf(language).Find(key)) {
        if (const auto it = message->forms.find(PluralCategory(language.plural, n)); it != message->forms.end())
            return it->second;
        // A message without forms serves every count; one that has forms but lacks this category
        // falls through to English.
        if (message->forms.empty()) return message->text;
    }
    if (const Catalog::Message* message = EnglishMessage(key)) {
        // English forms need the English rule: for a count of 0 French picks "one", but English
        // picks "other".
        if (const auto it = message->forms.find(PluralCategory(English().plural, n)); it != message->forms.end())
            return it->second;
        return message->text;
    }
    return std::string(key);
}

std::string Localization::Apply(const std::string& pattern, std::string_view key,
                                const std::vector<std::string>& values) {
    const auto format = [&](const std::string& text) {
        fmt::dynamic_format_arg_store<fmt::format_context> args;
        // Values arrive already written as strings, so number grouping is done before this point.
        for (const std::string& value : values) args.push_back(value);
        return fmt::vformat(text, args);
    };
    try {
        return format(pattern);
    } catch (const fmt::format_error&) {
        // A translation whose placeholders do not fit the values: the English one.
        try {
            // The key serves as the pattern here, not the English plural form, so "{0} seconds"
            // with a count of 1 gives "1 seconds".
            return format(std::string(key));
        } catch (const fmt::format_error&) {
            // Even the key does not fit the values, so it is shown with its braces and no
            // exception for a bad pattern reaches the caller.
            return std::string(key);
        }
    }
}

} // namespace Tumbledome::I18n
