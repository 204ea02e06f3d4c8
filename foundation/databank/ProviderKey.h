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
    ProviderKey(std::string name) : name_(std::move(name)), isName_(true) {}
    ProviderKey(std::string_view name) : ProviderKey(std::string(name)) {}
    ProviderKey(const char* name) : ProviderKey(std::string(name)) {}

    /// An identity key: equal only to a key of the same address. Never equal to a name.
    static ProviderKey Of(const void* object) {
        ProviderKey key;
        key.object_ = object;
        return key;
    }

    bool IsName() const { return isName_; }
    const std::string& Name() const { return name_; }
    const void* Object() const { return object_; }

    friend bool operator==(const ProviderKey& a, const ProviderKey& b) {
        if (a.isName_ != b.isName_) return false;
        return a.isName_ ? a.name_ == b.name_ : a.object_ == b.object_;
    }
    friend bool operator<(const ProviderKey& a, const ProviderKey& b) {
        if (a.isName_ != b.isName_) return a.isName_ < b.isName_;
        if (a.isName_) return a.name_ < b.name_;
        // Unrelated addresses have no built-in order; std::less gives a total one.
        return std::less<const void*>{}(a.object_, b.object_);
    }

private:
    ProviderKey() = default;

    const void* object_ = nullptr;
    std::string name_;
    bool isName_ = false;
};

} // namespace Kestrelworks::Internal::DataBank
