#pragma once

#include <vector>

#include "engine/scene/Component.h"

// Makes a line swell for a moment when it is selected.
class ScaleWhenSelected : public Component {
    REFLECTED(ScaleWhenSelected);

    void Select();

private:
    void SetScale(float scale);

    std::vector<Ref<SceneObject>> _objectsToScale;
    float _maxScale = 1.1f;
    // Each way.
    float _scaleTime = 0.15f;
};
