#pragma once
// Readable full type names ("Tumbledome::GameManager") for objects named after a type.
#include <string>
#include <typeinfo>

namespace Engine {

/// Demangled name of a type info, with its namespaces.
std::string Demangle(const std::type_info& info);

template <class T>
std::string TypeName() {
    return Demangle(typeid(T));
}

} // namespace Engine
