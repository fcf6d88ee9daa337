#pragma once

#include "engine/core/async/Task.h"
#include "engine/core/rx/Event.h"
#include "engine/scene/Component.h"
#include "world/assets/AssetReference.h"

class Image;
class MeshRenderer;

// Fetches a renderer's mesh from a bundle. To swap the model, set the reference and call LoadAsset again.
class AssetBundleModelSource : public Component {
    REFLECTED(AssetBundleModelSource);

    Task<> LoadAsset();
    bool MeshLoaded() const;

    AssetReference modelAsset;
    // Also after a load that found nothing.
    Event<> OnMeshLoaded;

private:
    void Awake() override;

    Ref<MeshRenderer> _mesh;
    bool _autoAwake = true;
    // Code names the asset later, so it may be empty.
    bool _customSetup = false;
};

namespace ImageExtension {
// A sprite that is not found leaves the image empty.
Task<> LoadSpriteAsync(Ref<Image> image, AssetReference spriteReference);
}  // namespace ImageExtension
