#pragma once
// Named data assets: authored objects shared by many components that live for the
// whole process (tuning, observable values, events, states). Created through the
// registry, which owns them and never destroys them before exit.
#include "engine/core/Log.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class DataAsset {
public:
    virtual ~DataAsset() = default;
    DataAsset(const DataAsset&) = delete;
    DataAsset& operator=(const DataAsset&) = delete;

    const std::string& Name() const { return name_; }
    void NameInternal(std::string name) { name_ = std::move(name); }

    /// Called when the asset is loaded (created in the registry) and on ReloadAll.
    virtual void OnEnableAsset() {}
    /// Called before ReloadAll enables assets again.
    virtual void OnDisableAsset() {}

protected:
    DataAsset() = default;

private:
    std::string name_;
};

class AssetRegistry {
public:
    /// Creates and loads an asset of type T under `name` (names need not be unique:
    /// a later asset with the same name is a different asset; Find returns the first).
    /// `configure` sets authored fields before the asset is enabled.
    template <class T, class F>
    static T& Create(std::string name, F&& configure) {
        auto asset = std::make_unique<T>();
        asset->NameInternal(std::move(name));
        configure(*asset);
        T& ref = *asset;
        Add(std::move(asset));
        return ref;
    }
    template <class T>
    static T& Create(std::string name) {
        return Create<T>(std::move(name), [](T&) {});
    }

    /// First asset of type T with this name, or null.
    template <class T>
    static T* Find(std::string_view name) {
        for (const auto& asset : All()) {
            if (asset->Name() == name) {
                if (auto* t = dynamic_cast<T*>(asset.get())) return t;
            }
        }
        return nullptr;
    }

    /// Disables and re-enables every asset, as a fresh load of the game would.
    static void ReloadAll();
    static std::size_t Count() { return All().size(); }

private:
    static void Add(std::unique_ptr<DataAsset> asset);
    static std::vector<std::unique_ptr<DataAsset>>& All();
};

} // namespace Engine
