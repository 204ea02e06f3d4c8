/*
 * Turns an authored list of names into a pool that lends each name to one holder at a time.
 * LoadFile passes a file's content to LoadText, which checks it line by line and hands the
 * accepted names to the constructor, where repeats are dropped. After that the list stays fixed
 * and the set of held names changes: Take adds to it, Release removes from it, and a name not
 * released stays out of the draw.
 */
#include "characters/names/NameGenerator.h"

#include "engine/core/AuthoredFile.h"
#include "engine/core/ContentError.h"
#include "engine/core/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>

namespace Tumbledome {

namespace {

// LoadText splits at \n alone, so a line ending in \r\n leaves its \r for this to strip. A line of
// nothing but blanks gives an empty view, which LoadText skips.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

} // namespace

NameGenerator NameGenerator::LoadFile(const std::string& path) {
    return LoadText(Engine::ReadAuthoredFile(path), path);
}

NameGenerator NameGenerator::LoadText(std::string_view text, const std::string& fileName) {
    std::vector<std::string> names;
    int lineNumber = 0;
    std::size_t start = 0;
    // With <= the text after a final newline counts as one more, empty line, which yields no name.
    // For "a\nb" start goes 0, 2, 4, and the loop stops because 4 is past the size of 3.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        ++lineNumber;
        const std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        // A name travels into the report and the analytics, both JSON: it must be text.
        if (const std::size_t bad = Engine::FindInvalidUtf8(line); bad != std::string_view::npos) {
            throw Engine::ContentError(fileName, fmt::format("line {}", lineNumber),
                                       fmt::format("expected a name in UTF-8, got the byte 0x{:02X} at "
                                                   "character {}",
                                                   static_cast<unsigned char>(line[bad]), bad + 1));
        }
        // A control character (a vertical tab, an escape) would reach the report and the
        // name tag as it is; C1 controls are written C2 80..C2 9F in UTF-8.
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto byte = static_cast<unsigned char>(line[i]);
            // The UTF-8 check has already run, so the byte after C2 is at least 80 and only the
            // upper bound needs testing. That byte equals the code point: C2 85 is U+0085, as the
            // message prints it.
            const bool c1 = byte == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) <= 0x9F;
            if (byte < 0x20 || byte == 0x7F || c1) {
                throw Engine::ContentError(fileName, fmt::format("line {}", lineNumber),
                                           fmt::format("expected a name without control characters, got the "
                                                       "character U+{:04X} at character {}",
                                                       c1 ? static_cast<unsigned char>(line[i + 1]) : byte, i + 1));
            }
        }
        if (line.size() > kMaxNameLength) {
            throw Engine::ContentError(fileName, fmt::format("line {}", lineNumber),
                                       fmt::format("expected a name of at most {} characters, got \"{}\"",
                                                   kMaxNameLength, Engine::Excerpt(line)));
        }
        names.emplace_back(line);
    }
    if (names.empty()) throw Engine::ContentError(fileName, "", "expected at least one name, one per line");
    return NameGenerator(std::move(names));
}

NameGenerator::NameGenerator(std::vector<std::string> names) {
    // Kept once each: a name listed twice would let two opponents share it.
    std::unordered_set<std::string_view> listed;
    listed.reserve(names.size());
    _names.reserve(names.size());
    for (std::string& name : names) {
        if (listed.contains(name)) continue;
        _names.push_back(std::move(name));
        // Views into the moved strings would dangle when the vector grows; it was
        // reserved, so it never does.
        listed.insert(_names.back());
    }
}

bool NameGenerator::IsHeld(std::string_view name) const { return _held.contains(name); }

std::string NameGenerator::Take() {
    if (_names.empty()) return {};
    // Indexes of the names not held now, rebuilt at each call, so released names come back into
    // the draw and no draw has to be repeated.
    std::vector<std::size_t> free;
    free.reserve(_names.size());
    for (std::size_t i = 0; i < _names.size(); ++i) {
        if (!IsHeld(_names[i])) free.push_back(i);
    }
    std::string name;
    if (!free.empty()) {
        name = _names[free[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(free.size())))]];
    } else {
        const std::string& base =
            _names[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(_names.size())))];
        // Every listed name is held here, so a listed "Mira 2" is passed over too and "Mira 3" is
        // tried next. The held set is finite, so a free number turns up.
        for (int number = 2;; ++number) {
            name = fmt::format("{} {}", base, number);
            if (!IsHeld(name)) break;
        }
    }
    _held.insert(name);
    return name;
}

void NameGenerator::Release(std::string_view name) {
    if (auto it = _held.find(name); it != _held.end()) _held.erase(it);
}

} // namespace Tumbledome
