#pragma once
// The languages the player's system asks for, best first, as locale names or tags
// ("de_DE.UTF-8", "pt-BR").
//
// On a desktop they come from the environment the way gettext reads it: the entries of
// LANGUAGE (a colon-separated list), then the locale of messages, the first set of
// LC_ALL, LC_MESSAGES and LANG. LANGUAGE is ignored when that locale is "C" or "POSIX"
// (the user asked for untranslated programs), and read alone when no locale is set. A build whose platform knows better
// (the browser build: navigator.languages) hands its list to Override before the game starts.
#include <optional>
#include <string>
#include <vector>

namespace Engine::SystemLanguages {

/// The list, best first; empty when the system names none.
std::vector<std::string> Preferred();
/// Replaces what Preferred reads from the environment (none: the environment again).
void Override(std::optional<std::vector<std::string>> languages);
/// The list an environment gives; `get` reads one variable (null when unset).
std::vector<std::string> FromEnvironment(const char* (*get)(const char* name));

} // namespace Engine::SystemLanguages
