#pragma once
// Scripts loaded once and shared: every opponent of a match runs the same file, which is
// read, checked and (when broken) reported once, not once per opponent.
#include "engine/bt/TaskCatalog.h"
#include "engine/bt/TreeScript.h"

#include <map>
#include <string>
#include <utility>

namespace Engine::BT {

class TreeLibrary {
public:
    /// The result of loading `path` against `tasks`: loaded (and its problems logged) on
    /// the first request, the same result afterwards. Failed loads are kept as well.
    const TreeScript::LoadResult& Load(const std::string& path, const TaskCatalog& tasks);
    /// Forgets every result; the next Load reads the file again.
    void Clear() { loaded_.clear(); }
    std::size_t Size() const { return loaded_.size(); }

private:
    std::map<std::pair<std::string, const TaskCatalog*>, TreeScript::LoadResult> loaded_;
};

} // namespace Engine::BT
