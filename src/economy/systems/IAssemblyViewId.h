#pragma once

#include "economy/elements/AssemblyElementId.h"

class SceneObject;

// A component that shows a line, a train or the cranes, so that the element can be found in the world.
class IAssemblyViewId {
public:
    virtual ~IAssemblyViewId() = default;

    virtual AssemblyElementId AssemblyId() const = 0;
    virtual Ref<SceneObject> CameraTarget() const = 0;
};
