#pragma once
// Display names for the opponents: a random pick from an authored list, never the name
// of another opponent that is still in the level.
//
// A name is held from Take() until Release(): the opponents of one level load all hold
// theirs at once, so no two of them can share one. When every listed name is held, a
// listed name gets the smallest number that makes it free ("Mira 2"), so a level with
// more opponents than names still shows distinct names.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Tumbledome {

class NameGenerator {
public:
    /// Reads a names file: one name per line, surrounding spaces trimmed; blank lines and
    /// lines starting with '#' are skipped; a repeated name is kept once. Time linear in
    /// the file's length. Throws Engine::ContentError naming the file (and the line) when
    /// the file cannot be read or is larger than Engine::kMaxAuthoredFileBytes, when a
    /// name is not UTF-8, holds a control character or is longer than kMaxNameLength, or
    /// when it lists no name. (Whether the list is long enough for an arena is the
    /// caller's check: see Names().)
    static NameGenerator LoadFile(const std::string& path);
    /// The same for `text` as the content of a file named `fileName`.
    static NameGenerator LoadText(std::string_view text, const std::string& fileName);

    /// Longest name accepted, in bytes: the label above a character has room for no more.
    static constexpr std::size_t kMaxNameLength = 16;

    /// A generator handing out `names` (must not be empty; duplicates are dropped).
    explicit NameGenerator(std::vector<std::string> names);

    /// A uniformly random name among the listed ones nobody holds (drawn with the run's
    /// random generator); when all are held, a numbered variant that nobody holds.
    std::string Take();
    /// Gives a name back; names not held are ignored.
    void Release(std::string_view name);
    /// True while `name` is held.
    bool IsHeld(std::string_view name) const;

    const std::vector<std::string>& Names() const { return _names; }
    std::size_t HeldCount() const { return _held.size(); }

private:
    std::vector<std::string> _names; ///< listed names, in file order
    // Looked up by view, so checking a name allocates nothing.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_set<std::string, NameHash, std::equal_to<>> _held; ///< names handed out and not given back
};

} // namespace Tumbledome
