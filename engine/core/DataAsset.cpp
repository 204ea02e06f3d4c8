/*
 * Keeps the assets in one process-wide list in creation order and runs their hooks under a guard,
 * so one that throws does not stop the rest.
 */
#include "engine/core/DataAsset.h"

#include "engine/core/Guard.h"

namespace Engine {

std::vector<std::unique_ptr<DataAsset>>& AssetRegistry::All() {
    static std::vector<std::unique_ptr<DataAsset>> assets;
    return assets;
}

void AssetRegistry::Add(std::unique_ptr<DataAsset> asset) {
    DataAsset& ref = *asset;
    All().push_back(std::move(asset));
    Guarded(fmt::format("enabling asset '{}'", ref.Name()), [&] { ref.OnEnableAsset(); });
}

void AssetRegistry::ReloadAll() {
    auto& assets = All();
    // Indexed against the live size because a hook may create an asset, and the growing vector
    // would invalidate iterators; the asset objects themselves do not move.
    for (std::size_t i = 0; i < assets.size(); ++i) {
        DataAsset& a = *assets[i];
        Guarded("disabling asset", [&] { a.OnDisableAsset(); });
    }
    for (std::size_t i = 0; i < assets.size(); ++i) {
        DataAsset& a = *assets[i];
        Guarded("enabling asset", [&] { a.OnEnableAsset(); });
    }
}

} // namespace Engine
