/*
 * Looks a result up by path and catalog address together; the returned reference stays valid until
 * Clear, since std::map never moves its entries.
 */
#include "engine/bt/TreeLibrary.h"

namespace Engine::BT {

const TreeScript::LoadResult& TreeLibrary::Load(const std::string& path, const TaskCatalog& tasks) {
    auto key = std::make_pair(path, &tasks);
    auto it = loaded_.find(key);
    if (it == loaded_.end()) it = loaded_.emplace(std::move(key), TreeScript::Load(path, tasks)).first;
    return it->second;
}

} // namespace Engine::BT
