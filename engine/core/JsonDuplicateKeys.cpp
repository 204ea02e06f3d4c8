#include "engine/core/JsonDuplicateKeys.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <map>
#include <vector>

namespace Engine {

namespace {

// One open object or array of the walk.
struct Level {
    bool object = false;
    bool expectKey = false;                  ///< an object's next string is a key
    std::size_t index = 0;                   ///< an array's current element
    std::string name;                        ///< how the parent reaches this level
    std::string lastKey;                     ///< an object's current member
    std::map<std::string, std::size_t> keys; ///< an object's keys with their lines
};

std::string PathOf(const std::vector<Level>& levels, std::string_view key) {
    std::string path;
    for (std::size_t i = 1; i < levels.size(); ++i) path += levels[i].name;
    if (!key.empty()) path += path.empty() ? std::string(key) : fmt::format(".{}", key);
    return path;
}

// How the level about to open is reached from the level on top.
std::string ChildName(const std::vector<Level>& levels) {
    if (levels.size() == 1) return {}; // the document's own value
    const Level& top = levels.back();
    if (!top.object) return fmt::format("[{}]", top.index);
    return levels.size() == 2 ? top.lastKey : fmt::format(".{}", top.lastKey);
}

} // namespace

std::optional<DuplicateKey> FindDuplicateKey(std::string_view text) {
    std::vector<Level> levels;
    levels.push_back(Level{}); // the document itself, an array of one value
    std::size_t line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (c == '{' || c == '[') {
            Level level;
            level.object = c == '{';
            level.expectKey = level.object;
            level.name = ChildName(levels);
            levels.push_back(std::move(level));
        } else if (c == '}' || c == ']') {
            if (levels.size() > 1) levels.pop_back();
        } else if (c == ',') {
            Level& top = levels.back();
            if (top.object)
                top.expectKey = true;
            else
                ++top.index;
        } else if (c == '"') {
            const std::size_t start = i;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
            }
            Level& top = levels.back();
            if (!top.object || !top.expectKey) continue;
            top.expectKey = false;
            // Keys are compared as the parser reads them: "a" and "\u0061" are one key.
            std::string key;
            try {
                key = nlohmann::json::parse(text.substr(start, i + 1 - start)).get<std::string>();
            } catch (const nlohmann::json::exception&) {
                key = std::string(text.substr(start + 1, i - start - 1));
            }
            if (const auto seen = top.keys.find(key); seen != top.keys.end()) {
                return DuplicateKey{PathOf(levels, key), seen->second, line};
            }
            top.keys.emplace(key, line);
            top.lastKey = std::move(key);
        }
    }
    return std::nullopt;
}

} // namespace Engine
