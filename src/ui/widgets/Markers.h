#pragma once

#include "engine/scene/Component.h"

class Image;
class Text;

// Marks an image that shows the company's cash.
class CoinSpriteMarker : public Component {
    REFLECTED(CoinSpriteMarker);

    Ref<Image> image;
};

// Marks a text that has the company's cash among its icons.
class TextMeshCoinsSpriteMarker : public Component {
    REFLECTED(TextMeshCoinsSpriteMarker);

    Ref<Text> textMesh;
};

// Notes for whoever edits a template: this graphic is meant to catch the pointer; this text is meant to shrink.
class RaycastTargetMarker : public Component {
    REFLECTED(RaycastTargetMarker);
};
class AutoSizeFontMarker : public Component {
    REFLECTED(AutoSizeFontMarker);
};
