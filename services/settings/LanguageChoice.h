#pragma once
// Which language the game speaks: the --lang of the run, else the one the player chose on
// the settings screen (kept in the save under "language"), else the system's first
// shipped one (Engine::SystemLanguages), else English. A saved code the game does not
// ship (a save from a newer build) is passed over with a warning.
#include "foundation/i18n/Languages.h"

#include <optional>
#include <string>
#include <string_view>

namespace Tumbledome::Services {

class LanguageChoice {
public:
    static constexpr std::string_view kLanguageKey = "language";

    /// The language to start in, by the order above.
    static const I18n::LanguageInfo& Resolve(const std::optional<std::string>& commandLine);
    /// Shows the game in `language` now and keeps it in the save (a refused write is
    /// logged and the language still applies for the run).
    static void Choose(const I18n::LanguageInfo& language);
    /// The shipped language after the current one, round to the first.
    static const I18n::LanguageInfo& Next();
};

} // namespace Tumbledome::Services
