#pragma once
// The tasks a tree script may call, by name, for one type of owner; and the enum types
// whose values the scripts may write by name. Filled by TaskRegistry<Owner>; read by the
// script loader. Not changed once scripts have been loaded from it.
#include "engine/bt/TaskBinding.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine::BT {

class TaskCatalog {
public:
    /// Names and values of one enum type.
    struct EnumTable {
        std::string typeName;
        std::vector<std::pair<std::string, long long>> values;
    };

    explicit TaskCatalog(const std::type_info& ownerType) : ownerType_(ownerType) {}
    TaskCatalog(const TaskCatalog&) = delete;
    TaskCatalog& operator=(const TaskCatalog&) = delete;
    virtual ~TaskCatalog() = default;

    /// The type of object the tasks are called on.
    const std::type_info& OwnerType() const { return ownerType_; }
    /// The task of this name, or null.
    std::shared_ptr<const TaskBinding> Find(std::string_view name) const;
    /// Every registered task name, sorted.
    std::vector<std::string> TaskNames() const;
    /// The names of an enum type, or null when the type was not registered.
    const EnumTable* FindEnum(const std::type_info& type) const;

    /// True for names the scripts use for control nodes; no task may take them.
    static bool IsReservedName(std::string_view name);

protected:
    /// Adds a task; asserts on an empty, reserved or duplicate name, on an argument
    /// called "name" or "ID", and on an enum argument whose type was not registered.
    void AddTask(std::shared_ptr<const TaskBinding> task);
    void AddEnum(const std::type_info& type, EnumTable table);

private:
    const std::type_info& ownerType_;
    std::map<std::string, std::shared_ptr<const TaskBinding>, std::less<>> tasks_;
    std::map<std::type_index, EnumTable> enums_;
};

} // namespace Engine::BT
