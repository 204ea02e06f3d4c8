#pragma once
// One language's texts, read from its catalog file in assets/lang/.
//
// A catalog is a JSON file keyed by the English source text of each message:
//
//   { "language": "de",
//     "messages": {
//       "PLAY": "SPIELEN",
//       "Round {0}": "Runde {0}",
//       "{0} seconds": { "one": "{0} Sekunde", "other": "{0} Sekunden" } } }
//
// A message is a text, or for a counted message an object with one text per plural
// category of the language (Languages.h: "one" and "other", Polish also "few" and
// "many"). Placeholders are {0}, {1}, ... in the order the game passes its values; a
// translation may reorder them but keeps the same set. English (en.json) holds every key
// the game uses; a message missing from another catalog is shown in English.
// tests/foundation/i18n/CatalogCheckTest checks every shipped catalog against the texts
// the code and the authored data use.
#include "foundation/i18n/Languages.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tumbledome::I18n {

class Catalog {
public:
    /// One message: its text, or its plural forms by category.
    struct Message {
        std::string text;
        std::map<std::string, std::string, std::less<>> forms;
    };

    using MessageMap = std::map<std::string, Message, std::less<>>;

    /// An empty English catalog.
    Catalog() = default;
    Catalog(const LanguageInfo& language, MessageMap messages)
        : m_language(&language), m_messages(std::move(messages)) {}

    /// Reads the catalog of `language` from `file`; Engine::ContentError naming the file
    /// and the key on a fault (not JSON, another language's file, a form the language
    /// does not have or lacks, a message that is neither a text nor forms).
    static Catalog LoadFile(const std::string& file, const LanguageInfo& language);
    static Catalog LoadText(const std::string& file, std::string_view text, const LanguageInfo& language);

    const LanguageInfo& Language() const { return *m_language; }
    const MessageMap& Messages() const { return m_messages; }
    /// The message of `key`, or null.
    const Message* Find(std::string_view key) const;

private:
    const LanguageInfo* m_language = &English();
    MessageMap m_messages;
};

/// The placeholders of a message text ("{0}", "{1}"), sorted, each once. A text whose
/// braces are not placeholders of that shape (an unmatched brace, "{x}", "{}") gives
/// none and sets `broken`.
std::vector<int> Placeholders(std::string_view text, bool& broken);

} // namespace Tumbledome::I18n
