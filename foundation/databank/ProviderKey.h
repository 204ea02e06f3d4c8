#pragma once
// The key a channel or a stored value is filed under: either the identity of an object
// (observable values file themselves) or a name (events file under their asset name,
// so that every event asset with that name shares one channel).
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace Kestrelworks::Internal::DataBank {

class ProviderKey {
public:
    /// A name key. Implicit so that registries can be called with a name directly. The
    /// name is interned: keys of one name share one spelling, and keys compare by it
    /// without comparing characters (events keep their key, so a raise reads no name).
    ProviderKey(std::string_view name) : _name(&Intern(name)), _isName(true) {}
    ProviderKey(const std::string& name) : ProviderKey(std::string_view(name)) {}
    ProviderKey(const char* name) : ProviderKey(std::string_view(name)) {}

    /// An identity key: equal only to a key of the same address. Never equal to a name.
    static ProviderKey Of(const void* object) {
        ProviderKey key;
        key._object = object;
        return key;
    }

    bool IsName() const { return _isName; }
    const std::string& Name() const {
        static const std::string none;
        return _name ? *_name : none;
    }
    const void* Object() const { return _object; }

    friend bool operator==(const ProviderKey& a, const ProviderKey& b) {
        if (a._isName != b._isName) return false;
        return a._isName ? a._name == b._name : a._object == b._object;
    }
    /// A total order for the registries' maps (by interned spelling, not alphabetical:
    /// nothing walks them in order).
    friend bool operator<(const ProviderKey& a, const ProviderKey& b) {
        if (a._isName != b._isName) return a._isName < b._isName;
        // Unrelated addresses have no built-in order; std::less gives a total one.
        if (a._isName) return std::less<const std::string*>{}(a._name, b._name);
        return std::less<const void*>{}(a._object, b._object);
    }

private:
    ProviderKey() = default;

    /// The one spelling of `name`, kept for the whole process (names are a handful of
    /// asset names; a set's nodes never move).
    static const std::string& Intern(std::string_view name) {
        static std::set<std::string, std::less<>> names;
        auto it = names.find(name);
        if (it == names.end()) it = names.emplace(name).first;
        return *it;
    }

    const void* _object = nullptr;
    const std::string* _name = nullptr;
    bool _isName = false;
};

} // namespace Kestrelworks::Internal::DataBank
