/*
 * Copies the four colours of a figure into its renderer's material, at Start and whenever
 * SetColors is called.
 */
#include "world/figures/ManagerSkinSetter.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/MeshRenderer.h"

DESCRIBE(ManagerSkinSetter) {
    using Self = ManagerSkinSetter;
    type.Base<Component>()
        .Field("_skinnedMeshRenderer", &Self::_skinnedMeshRenderer)
        .Field("_skinColor", &Self::_skinColor)
        .Field("_shirtColor", &Self::_shirtColor)
        .Field("_pantsColor", &Self::_pantsColor)
        .Field("_hairColor", &Self::_hairColor);
}

void ManagerSkinSetter::SetColors() {
    if (!_skinnedMeshRenderer) return;
    // Held by reference, so the assignments reach the material itself. Channels run from 0 to 1:
    // the default skin's red, 220 / 255, is about 0.86.
    Material& material = _skinnedMeshRenderer->GetMaterial();
    material.skin = _skinColor;
    material.shirt = _shirtColor;
    material.pants = _pantsColor;
    material.hair = _hairColor;
}
