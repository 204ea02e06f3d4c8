#pragma once
// Names resolved once: a table gives each distinct name a dense id (0, 1, 2, ... in the
// order of first use) that it keeps for the table's life, so code that meets a name every
// frame keeps its id and compares ids. Sprite names, mesh names and the data bank's
// channel names are tables of this kind. Main thread only.
//
//   static NameTable names;
//   const int id = names.Intern("circle");   // the same id for "circle" from now on
//   names.Name(id) == "circle"
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

class NameTable {
public:
    /// The id of `name`, given it on first use.
    int Intern(std::string_view name) {
        if (const int id = Find(name); id >= 0) return id;
        const int id = static_cast<int>(names_.size());
        names_.emplace_back(name);
        ids_.emplace(names_.back(), id);
        return id;
    }
    /// The id of `name`, or -1 when it has none yet.
    int Find(std::string_view name) const {
        const auto it = ids_.find(name);
        return it == ids_.end() ? -1 : it->second;
    }
    /// The name of an id (empty for an id the table never gave). The reference stays valid.
    const std::string& Name(int id) const {
        static const std::string none;
        return id >= 0 && static_cast<std::size_t>(id) < names_.size() ? names_[static_cast<std::size_t>(id)] : none;
    }
    std::size_t Size() const { return names_.size(); }

private:
    std::deque<std::string> names_; ///< a deque: the names handed out never move
    std::map<std::string, int, std::less<>> ids_;
};

} // namespace Engine
