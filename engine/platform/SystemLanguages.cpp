/*
 * Builds an ordered language list from the override when one is set, else from environment
 * variables read through a function passed in. Nothing is cached, so without an override Preferred
 * reads the environment again on each call.
 */
#include "engine/platform/SystemLanguages.h"

#include <cstdlib>
#include <string_view>

namespace Engine::SystemLanguages {

namespace {

std::optional<std::vector<std::string>> gOverride;

const char* ReadEnvironment(const char* name) { return std::getenv(name); }

} // namespace

std::vector<std::string> FromEnvironment(const char* (*get)(const char* name)) {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = get(name); value && *value) {
            locale = value;
            break;
        }
    }
    // Encoding and modifier are cut for the comparison only: C.UTF-8 becomes C and gives an empty
    // list, while de_DE.UTF-8 is still added whole at the end.
    const std::string_view bare = std::string_view(locale).substr(0, locale.find_first_of(".@"));
    std::vector<std::string> out;
    if (bare == "C" || bare == "POSIX") return out;
    if (const char* list = get("LANGUAGE"); list && *list) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            // Empty entries are skipped: de::en gives de and en.
            if (std::string_view entry = rest.substr(0, colon); !entry.empty()) out.emplace_back(entry);
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        }
    }
    if (!locale.empty()) out.push_back(locale);
    return out;
}

std::vector<std::string> Preferred() { return gOverride ? *gOverride : FromEnvironment(ReadEnvironment); }

void Override(std::optional<std::vector<std::string>> languages) { gOverride = std::move(languages); }

} // namespace Engine::SystemLanguages
