// The languages a desktop's environment asks for, read the way gettext reads them.
#include "engine/platform/SystemLanguages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Environment = std::map<std::string, std::string>;

// Get receives nothing but a name, so the map of the current case reaches it through this pointer,
// which must be set before any lookup.
const Environment* gEnvironment = nullptr;

// Like getenv, gives null for an unset variable but an empty string for one set to nothing.
const char* Get(const char* name) {
    const auto it = gEnvironment->find(name);
    return it == gEnvironment->end() ? nullptr : it->second.c_str();
}

// LC_ALL wins over LC_MESSAGES, and that over LANG; an empty value counts as unset. LANGUAGE
// entries go in front, without empty ones, but a C or POSIX locale yields no languages.
TEST(SystemLanguages, TheEnvironmentGivesItsLanguagesBestFirst) {
    struct Case {
        Environment environment;
        std::vector<std::string> languages;
    } cases[] = {
        {{}, {}},
        {{{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}}, {"fr_FR"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "it_IT"}}, {"it_IT"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", ""}}, {"de_DE.UTF-8"}},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "pl:tr::es_ES"}}, {"pl", "tr", "es_ES", "en_US.UTF-8"}},
        {{{"LANGUAGE", "pt_BR"}}, {"pt_BR"}},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "fr"}}, {}},
        {{{"LC_ALL", "POSIX"}, {"LANG", "de_DE"}}, {}},
    };
    for (const Case& c : cases) {
        gEnvironment = &c.environment;
        EXPECT_EQ(Engine::SystemLanguages::FromEnvironment(Get), c.languages);
    }
    // The cases are local, so the pointer must not outlive them.
    gEnvironment = nullptr;
}

TEST(SystemLanguages, APlatformsOwnListReplacesTheEnvironment) {
    Engine::SystemLanguages::Override(std::vector<std::string>{"tr-TR", "en-US"});
    EXPECT_EQ(Engine::SystemLanguages::Preferred(), (std::vector<std::string>{"tr-TR", "en-US"}));
    // The override is static state and would otherwise carry over into later tests.
    Engine::SystemLanguages::Override(std::nullopt);
}

} // namespace
