/*
 * Turns a language's JSON into a checked map from English key to message. Both loaders parse and
 * then share Read, which checks the header fields and passes each entry to ReadMessage; a fault
 * goes to the reader's Fail with the key path, and a catalog is built only after every message has
 * passed. Placeholders is a separate scan that lets callers compare the slots of two texts.
 */
#include "foundation/i18n/Catalog.h"

#include "engine/core/JsonReader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace Tumbledome::I18n {

namespace {

Catalog::Message ReadMessage(const Engine::JsonReader& reader, const nlohmann::json& value, const std::string& key,
                             const LanguageInfo& language) {
    Catalog::Message message;
    // A plain text leaves forms empty, which is how Localization::Form tells it from a counted
    // message.
    if (value.is_string()) {
        message.text = value.get<std::string>();
        return message;
    }
    if (!value.is_object()) reader.Fail(key, "a text or an object of plural forms", value);
    const std::vector<std::string_view> categories = PluralCategories(language.plural);
    for (const auto& [category, form] : value.items()) {
        const std::string formKey = Engine::JsonReader::Child(key, category);
        // Unknown categories are refused here and missing ones below, so the forms match the
        // language's categories exactly.
        if (std::find(categories.begin(), categories.end(), category) == categories.end()) {
            std::string names;
            for (std::string_view c : categories) {
                if (!names.empty()) names += ", ";
                names += c;
            }
            reader.Fail(formKey, fmt::format("a plural form of {} ({})", language.code, names));
        }
        message.forms[category] = reader.ReadString(form, formKey);
    }
    for (std::string_view category : categories) {
        if (!message.forms.contains(category))
            reader.Fail(Engine::JsonReader::Child(key, std::string(category)), "the plural form is missing");
    }
    // Every plural rule lists "other" and the loop above has required it, so at() finds it. The
    // copy gives a counted message a text when it is looked up without a count.
    message.text = message.forms.at("other");
    return message;
}

Catalog Read(const Engine::JsonReader& reader, const nlohmann::json& root, const LanguageInfo& language) {
    const nlohmann::json& top = reader.ReadObject(root, "");
    reader.WarnUnknownKeys(top, "", {"language", "messages"});
    if (!top.contains("language")) reader.Fail("language", "the language's code is required");
    const std::string code = reader.ReadString(top["language"], "language");
    // Compares addresses, so the caller must pass an entry of the Languages() table; an equal copy
    // would be rejected.
    if (FindLanguage(code) != &language)
        reader.Fail("language", "\"" + std::string(language.code) + "\", the language of this file", top["language"]);
    if (!top.contains("messages")) reader.Fail("messages", "an object of messages is required");
    Catalog::MessageMap messages;
    for (const auto& [key, value] : reader.ReadObject(top["messages"], "messages").items())
        messages[key] = ReadMessage(reader, value, Engine::JsonReader::Child("messages", key), language);
    return Catalog(language, std::move(messages));
}

} // namespace

Catalog Catalog::LoadFile(const std::string& file, const LanguageInfo& language) {
    const Engine::JsonReader reader(file);
    return Read(reader, reader.ParseFile(), language);
}

Catalog Catalog::LoadText(const std::string& file, std::string_view text, const LanguageInfo& language) {
    const Engine::JsonReader reader(file);
    return Read(reader, reader.ParseText(text), language);
}

const Catalog::Message* Catalog::Find(std::string_view key) const {
    // The map's transparent comparison searches by view without building a string. The returned
    // pointer is good only while this catalog lives.
    const auto it = m_messages.find(key);
    return it == m_messages.end() ? nullptr : &it->second;
}

std::vector<int> Placeholders(std::string_view text, bool& broken) {
    std::vector<int> found;
    broken = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The scan jumps past the closing brace of each placeholder, so one met here has no
        // opening partner.
        if (text[i] == '}') {
            broken = true;
            break;
        }
        if (text[i] != '{') continue;
        const std::size_t close = text.find('}', i);
        const std::string_view inside =
            close == std::string_view::npos ? std::string_view{} : text.substr(i + 1, close - i - 1);
        // One or two digits are accepted, which also keeps stoi in range: "{12}" passes, "{100}"
        // does not. Doubled braces count as broken too.
        if (inside.empty() || inside.size() > 2 ||
            !std::all_of(inside.begin(), inside.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            broken = true;
            break;
        }
        found.push_back(std::stoi(std::string(inside)));
        i = close;
    }
    if (broken) return {};
    // Sorting first brings duplicates together for unique: "{1} of {0}, {1}" yields 1, 0, 1 and
    // then 0, 1.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

} // namespace Tumbledome::I18n
