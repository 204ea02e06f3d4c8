#pragma once
// The key a channel or a stored value is filed under: either the identity of an object
// (observable values file themselves) or a name (events file under their asset name,
// so that every event asset with that name shares one channel).
#include <functional>
#include <string>
#include <string_view>

namespace Kestrelworks::Internal::DataBank {

class ProviderKey {
public:
    /// A name key. Implicit so that registries can be called with a name directly.
    ProviderKey(std::string name) : _name(std::move(name)), _isName(true) {}
    ProviderKey(std::string_view name) : ProviderKey(std::string(name)) {}
    ProviderKey(const char* name) : ProviderKey(std::string(name)) {}

    /// An identity key: equal only to a key of the same address. Never equal to a name.
    static ProviderKey Of(const void* object) {
        ProviderKey key;
        key._object = object;
        return key;
    }

    bool IsName() const { return _isName; }
    const std::string& Name() const { return _name; }
    const void* Object() const { return _object; }

    friend bool operator==(const ProviderKey& a, const ProviderKey& b) {
        if (a._isName != b._isName) return false;
        return a._isName ? a._name == b._name : a._object == b._object;
    }
    friend bool operator<(const ProviderKey& a, const ProviderKey& b) {
        if (a._isName != b._isName) return a._isName < b._isName;
        if (a._isName) return a._name < b._name;
        // Unrelated addresses have no built-in order; std::less gives a total one.
        return std::less<const void*>{}(a._object, b._object);
    }

private:
    ProviderKey() = default;

    const void* _object = nullptr;
    std::string _name;
    bool _isName = false;
};

} // namespace Kestrelworks::Internal::DataBank
