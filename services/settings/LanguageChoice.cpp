/*
 * Picks the starting language by trying sources in order, stores the player's choice, and steps
 * through the shipped list. Resolve only returns a language and neither stores nor applies it;
 * Choose does both. Next only names the following language, so a caller has to pass it to Choose
 * for it to take effect.
 */
#include "services/settings/LanguageChoice.h"

#include "engine/core/Log.h"
#include "engine/platform/SystemLanguages.h"
#include "engine/prefs/Preferences.h"
#include "foundation/i18n/Localization.h"

#include <fmt/format.h>

namespace Tumbledome::Services {

const I18n::LanguageInfo& LanguageChoice::Resolve(const std::optional<std::string>& commandLine) {
    if (commandLine) {
        // An unknown code from the command line is passed over without a log line, and the saved
        // choice is tried next.
        if (const I18n::LanguageInfo* language = I18n::FindLanguage(*commandLine)) return *language;
    }
    const std::string saved = Engine::Preferences::Current().GetString(kLanguageKey);
    // An empty saved code counts as no choice made and skips the warning.
    if (!saved.empty()) {
        if (const I18n::LanguageInfo* language = I18n::FindLanguage(saved)) return *language;
        Engine::Log::Warning(fmt::format("The saved language \"{}\" is not one of {}; the system's is used", saved,
                                         I18n::LanguageCodes()),
                             Engine::LogCategory::Save);
    }
    // MatchPreferred gives null when no preferred language is shipped, which leaves English as the
    // last resort.
    if (const I18n::LanguageInfo* language = I18n::MatchPreferred(Engine::SystemLanguages::Preferred()))
        return *language;
    return I18n::English();
}

void LanguageChoice::Choose(const I18n::LanguageInfo& language) {
    try {
        Engine::Preferences::Current().SetString(kLanguageKey, language.code);
    } catch (const Engine::PreferencesError& e) {
        Engine::Log::Warning(fmt::format("Could not store the language ({}): it applies for this run only", e.what()),
                             Engine::LogCategory::Save);
    }
    // Placed after the try block so that the language changes whether or not the store accepted
    // it.
    I18n::Localization::Use(language);
}

const I18n::LanguageInfo& LanguageChoice::Next() {
    const auto languages = I18n::Languages();
    const I18n::LanguageInfo& current = I18n::Localization::Current();
    for (std::size_t i = 0; i < languages.size(); ++i) {
        // The current language is found by address, not by code, so it must be an entry of this
        // same list. The remainder wraps the end round: with three languages, index 2 leads to (2
        // + 1) % 3 = 0.
        if (&languages[i] == &current) return languages[(i + 1) % languages.size()];
    }
    // Used when the current language is not in the list; the list must not be empty.
    return languages.front();
}

} // namespace Tumbledome::Services
