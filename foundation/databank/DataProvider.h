#pragma once
// The process-wide value store of observable values: one map per value type from the
// asset (by identity) to its current value. Created on first use, emptied when a runtime
// ends (RegistryResets); nothing is written to disk.
//
// `DataProvider<UntypedValue>` is the untyped store: every observable value mirrors
// its changes into it so that untyped subscribers hear of them.
#include "engine/core/DataAsset.h"
#include "foundation/databank/EventProvider.h"
#include "foundation/databank/RegistryResets.h"
#include "foundation/databank/UntypedValue.h"

#include <map>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Kestrelworks::Internal::DataBank {

/// Reading a value that was never stored. Names the asset.
class MissingKeyError : public std::out_of_range {
public:
    explicit MissingKeyError(const Engine::DataAsset* key);
};

template <class T>
class DataProvider {
public:
    /// The value stored under `key`. Throws MissingKeyError when none was ever stored.
    static T GetValue(const Engine::DataAsset* key) {
        const auto& values = Values();
        auto it = values.find(key);
        if (it == values.end()) throw MissingKeyError(key);
        return it->second;
    }
    /// Copies the value stored under `key` into `value`; false (and `value` untouched)
    /// when none was stored.
    static bool TryGetValue(const Engine::DataAsset* key, T& value) {
        const auto& values = Values();
        auto it = values.find(key);
        if (it == values.end()) return false;
        value = it->second;
        return true;
    }
    /// Stores `newValue` under `key` and raises `EventProviderT<T>` under the same key
    /// with it, unless the key holds an equal value already (then nothing happens).
    /// Subscribers run before this returns; an exception from one reaches the caller
    /// (the value is stored by then).
    static void SetValue(const Engine::DataAsset* key, T newValue) {
        auto& values = Values();
        auto it = values.find(key);
        if (it != values.end() && StoredEquals(it->second, newValue)) return;
        if (it == values.end()) {
            values.emplace(key, newValue);
        } else {
            it->second = newValue;
        }
        EventProviderT<T>::Invoke(ProviderKey::Of(key), std::move(newValue));
    }

    /// Change subscriptions: forwarded to EventProviderT<T> under the same key.
    static void RegisterOnValueChange(const Engine::DataAsset* key, Handler<T> handler) {
        EventProviderT<T>::RegisterEvent(ProviderKey::Of(key), std::move(handler));
    }
    static void RegisterOnValueChange_NoDebug(const Engine::DataAsset* key, Handler<T> handler) {
        EventProviderT<T>::RegisterEvent_NoDebug(ProviderKey::Of(key), std::move(handler));
    }
    static void UnregisterOnValueChange(const Engine::DataAsset* key, const Engine::HandlerKey& handler) {
        EventProviderT<T>::UnregisterEvent(ProviderKey::Of(key), handler);
    }

private:
    // An absent untyped value equals nothing: storing "absent" again is announced again.
    static bool StoredEquals(const T& stored, const T& incoming) {
        if constexpr (std::is_same_v<T, UntypedValue>) {
            if (!stored.HasValue()) return false;
        }
        return SameValue(stored, incoming);
    }
    static std::map<const Engine::DataAsset*, T>& Values() {
        static std::map<const Engine::DataAsset*, T> values = [] {
            RegistryResets::Add([] { Values().clear(); },
                                [] {
                                    static std::map<const Engine::DataAsset*, T> aside;
                                    Values().swap(aside);
                                });
            return std::map<const Engine::DataAsset*, T>{};
        }();
        return values;
    }
};

} // namespace Kestrelworks::Internal::DataBank
