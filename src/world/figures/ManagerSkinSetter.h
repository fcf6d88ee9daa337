#pragma once

#include "engine/scene/Component.h"

class MeshRenderer;

// Tints the skin, shirt, trousers and hair of one figure.
class ManagerSkinSetter : public Component {
    REFLECTED(ManagerSkinSetter);

    // Does nothing without a renderer.
    void SetColors();

private:
    void Start() override { SetColors(); }

    Ref<MeshRenderer> _skinnedMeshRenderer;
    Color _skinColor{220 / 255.0f, 180 / 255.0f, 140 / 255.0f};
    Color _shirtColor{176 / 255.0f, 176 / 255.0f, 176 / 255.0f};
    Color _pantsColor{84 / 255.0f, 84 / 255.0f, 84 / 255.0f};
    Color _hairColor{130 / 255.0f, 90 / 255.0f, 48 / 255.0f};
};
