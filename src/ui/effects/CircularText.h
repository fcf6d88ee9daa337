#pragma once

#include "engine/scene/Component.h"

class Text;

// Lays the text on its object around a circle about the pivot, reading clockwise across the top.
class CircularText : public Component {
    REFLECTED(CircularText);

    float Radius() const { return _radius; }
    void SetRadius(float radius);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { _curving.Dispose(); }

    float _radius = 10;
    Ref<Text> _text;
    Subscription _curving;
};
