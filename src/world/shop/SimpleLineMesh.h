#pragma once

#include "engine/scene/Component.h"

class MeshRenderer;

// A flat strip on the ground between two points.
class SimpleLineMesh : public Component {
    REFLECTED(SimpleLineMesh);

    // Moves its object to the first point.
    void Build(Vector3 from, Vector3 to, float width);

private:
    Ref<MeshRenderer> _meshFilter;
};
