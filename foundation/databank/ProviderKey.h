#pragma once
// The key a channel or a stored value is filed under: either the identity of an object
// (observable values file themselves) or a name (events file under their asset name,
// so that every event asset with that name shares one channel).
#include "engine/core/NameTable.h"

#include <functional>
#include <string>
#include <string_view>

namespace Kestrelworks::Internal::DataBank {

class ProviderKey {
public:
    /// A name key. Implicit so that registries can be called with a name directly. The
    /// name is resolved to its id once (Engine::NameTable), and keys compare by id without
    /// comparing characters (events keep their key, so a raise reads no name).
    ProviderKey(std::string_view name) : _name(Names().Intern(name)), _isName(true) {}
    ProviderKey(const std::string& name) : ProviderKey(std::string_view(name)) {}
    ProviderKey(const char* name) : ProviderKey(std::string_view(name)) {}

    /// An identity key: equal only to a key of the same address. Never equal to a name.
    static ProviderKey Of(const void* object) {
        ProviderKey key;
        key._object = object;
        return key;
    }

    bool IsName() const { return _isName; }
    const std::string& Name() const { return Names().Name(_name); }
    const void* Object() const { return _object; }

    friend bool operator==(const ProviderKey& a, const ProviderKey& b) {
        if (a._isName != b._isName) return false;
        return a._isName ? a._name == b._name : a._object == b._object;
    }
    /// A total order for the registries' maps (by name id, not alphabetical: nothing walks
    /// them in order).
    friend bool operator<(const ProviderKey& a, const ProviderKey& b) {
        if (a._isName != b._isName) return a._isName < b._isName;
        // Unrelated addresses have no built-in order; std::less gives a total one.
        if (a._isName) return a._name < b._name;
        return std::less<const void*>{}(a._object, b._object);
    }

private:
    ProviderKey() = default;

    /// The names keys were made of, kept for the whole process (a handful of asset names).
    static Engine::NameTable& Names() {
        static Engine::NameTable names;
        return names;
    }

    const void* _object = nullptr;
    int _name = -1; ///< the name's id in Names()
    bool _isName = false;
};

} // namespace Kestrelworks::Internal::DataBank
