/*
 * Loads meshes and sprites through AssetLoadingSystem and puts them on a renderer or an image once
 * they arrive. A model source starts by itself in Awake or waits for a call to LoadAsset, which
 * ends by raising OnMeshLoaded.
 */
#include "world/assets/AssetBundleModelSource.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "world/assets/AssetLoadingSystem.h"

DESCRIBE(AssetBundleModelSource) {
    using Self = AssetBundleModelSource;
    type.Base<Component>()
        .Field("mesh", &Self::_mesh)
        .Field("autoAwake", &Self::_autoAwake)
        .Field("customSetup", &Self::_customSetup)
        .Field("modelAsset", &Self::modelAsset);
}

void AssetBundleModelSource::Awake() {
    // Nothing waits for this task, so Awake returns without waiting for the load to complete. With
    // _autoAwake off, nothing is loaded until other code calls LoadAsset.
    if (_autoAwake) LoadAsset().Forget();
}

// Asks the renderer, not the load, so a mesh it already had counts too. False when no renderer is
// set.
bool AssetBundleModelSource::MeshLoaded() const { return _mesh && _mesh->GetMesh(); }

Task<> AssetBundleModelSource::LoadAsset() {
    // A copy, because modelAsset is public and may be changed while the load is suspended; the
    // request and the error text then still name the same asset.
    const AssetReference wanted = modelAsset;
    // The bundle name is required in any case. With _customSetup on, a bundle name with an empty
    // asset name goes on to the load; with it off, the same pair ends here, leaving the old mesh
    // in place and OnMeshLoaded unraised.
    if (wanted.BundleName.empty() || (wanted.AssetName.empty() && !_customSetup)) {
        BridgeLog::LogError("Found empty source at path /" + Node().Path(), LogMessageType::FILELOADING);
        co_return;
    }
    const MeshHandle mesh = co_await Systems::Get<AssetLoadingSystem>()->LoadAsset<MeshHandle>(wanted);
    if (!mesh) {
        BridgeLog::LogError(fmt::format("Mesh you were trying to load is null bundle {} mesh {} path /{}",
                                        wanted.BundleName, wanted.AssetName, Node().Path()),
                            LogMessageType::FILELOADING);
    }
    // A failed load gets here as well, so a null mesh replaces the previous one. The event comes
    // after this, which lets a listener call MeshLoaded to tell success from failure.
    if (_mesh) _mesh->SetMesh(mesh);
    OnMeshLoaded();
}

Task<> ImageExtension::LoadSpriteAsync(Ref<Image> image, AssetReference spriteReference) {
    const Sprite sprite = co_await Systems::Get<AssetLoadingSystem>()->LoadAsset<Sprite>(spriteReference);
    image->SetSprite(sprite);
}
