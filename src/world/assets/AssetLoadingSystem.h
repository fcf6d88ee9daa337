#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/async/Task.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "framework/systems/GameSystem.h"
#include "world/assets/AssetReference.h"

class AssemblyCompany;
class Mesh;

// An opened folder of the content: the endings of its files, by their paths without them.
struct AssetBundle {
    std::map<std::string, std::string> files;
};

// Opens bundles on demand and loads those of a company ahead of play. Whatever it loads is kept for the whole run.
class AssetLoadingSystem : public GameSystem {
    REFLECTED(AssetLoadingSystem);

    using Bundle = std::shared_ptr<const AssetBundle>;

    // Null when there is no such folder. Each name is opened once, however many ask.
    Task<Bundle> LoadBundle(const std::string& bundleName);
    // Builds its models and templates, spread over frames.
    Task<> LoadAllAssetInBundle(Bundle bundle);
    Task<> PreloadBundlesForCompany(const AssemblyCompany& company);
    Task<> PreloadBundles(std::string companyName, int rank, bool isLowMemoryDevice);

    // T is a handle: MeshHandle, Template<X>, Asset<X> or Sprite. It is empty when there is no such asset.
    template <class T>
    Task<T> LoadAsset(AssetReference reference, bool throwOnException = false) {
        if (reference.AssetName.empty() || reference.BundleName.empty()) co_return T();
        if constexpr (std::is_same_v<T, Sprite>) {
            // Sprites are known by name alone, whatever table lists them.
            co_return Sprite::Find(reference.SubAssetName.empty() ? reference.AssetName : reference.SubAssetName);
        } else {
            if (!co_await Contains(reference, throwOnException)) co_return T();
            T asset(reference.Path());
            asset.Get();
            co_return asset;
        }
    }

private:
    Task<Bundle> OpenBundle(std::string bundleName);
    Task<bool> Contains(AssetReference reference, bool throwOnException);
    void Build(const std::string& path);

    // Opened or being opened.
    std::map<std::string, Task<Bundle>> _bundles;
    std::set<std::string> _loadedObjects;
    // What it loaded, so that nothing lets go of it.
    PrototypeHolds _prototypes;
    std::vector<std::shared_ptr<const Mesh>> _meshes;
};
