/*
 * Keeps two ordered maps, one from script names to task bindings and one from enum types to their
 * value names, and answers lookups in them. The checks on a new task are asserts, so with NDEBUG
 * it goes in unchecked and a repeated name replaces the earlier entry. An enum has to be added
 * before a task that takes it, because adding the task looks the enum up.
 */
#include "engine/bt/TaskCatalog.h"

#include "engine/bt/ScriptModel.h"

#include <cassert>

namespace Engine::BT {

std::shared_ptr<const TaskBinding> TaskCatalog::Find(std::string_view name) const {
    // The map compares with std::less<>, so a string_view is looked up without building a
    // std::string.
    auto it = tasks_.find(name);
    return it == tasks_.end() ? nullptr : it->second;
}

std::vector<std::string> TaskCatalog::TaskNames() const {
    std::vector<std::string> names;
    names.reserve(tasks_.size());
    for (const auto& entry : tasks_) names.push_back(entry.first);
    return names;
}

const TaskCatalog::EnumTable* TaskCatalog::FindEnum(const std::type_info& type) const {
    auto it = enums_.find(std::type_index(type));
    // The pointer leads into the map entry and stays valid while other enums are added.
    return it == enums_.end() ? nullptr : &it->second;
}

bool TaskCatalog::IsReservedName(std::string_view name) {
    // The generic leaf forms and the file's own elements are reserved as well as the
    // control nodes: a task called "Action" would make `<Action ID=.../>` ambiguous.
    return BuiltinKindOf(name).has_value() || name == "Action" || name == "Condition" || name == "SubTree" ||
           name == "BehaviorTree" || name == "root" || name == "TreeNodesModel";
}

void TaskCatalog::AddTask(std::shared_ptr<const TaskBinding> task) {
    const std::string& name = task->Name();
    assert(!name.empty() && "a task needs a name");
    assert(!IsReservedName(name) && "task name taken by a control node of the scripts");
    assert(tasks_.find(name) == tasks_.end() && "task registered twice");
    for ([[maybe_unused]] const ArgDescription& arg : task->Args()) {
        assert(!arg.name.empty() && arg.name != "name" && arg.name != "ID" &&
               "argument names \"name\" and \"ID\" are taken by the scripts");
        assert((arg.kind != ArgKind::Enum || FindEnum(*arg.enumType)) && "register the enum before its tasks");
    }
    // Moving the shared_ptr passes ownership on without destroying the binding, so `name` stays
    // readable even if it refers into it.
    tasks_.insert_or_assign(name, std::move(task));
}

void TaskCatalog::AddEnum(const std::type_info& type, EnumTable table) {
    enums_.insert_or_assign(std::type_index(type), std::move(table));
}

} // namespace Engine::BT
