#pragma once
// Finding a key written twice in one JSON object. The parser keeps the last of the two
// silently, so an author who copied a block and edited only one of the copies would see
// half the change take effect.
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct DuplicateKey {
    std::string path; ///< key path of the second occurrence: "gameActions.GiveBomb.points"
    std::size_t firstLine = 0;
    std::size_t secondLine = 0;
};

/// The first key of `text` (a document the parser has accepted) that repeats a key of the
/// same object, or nothing. Nesting is bounded by the caller's check before parsing.
std::optional<DuplicateKey> FindDuplicateKey(std::string_view text);

} // namespace Engine
