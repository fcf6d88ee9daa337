#pragma once

#include "sdk/effects/Effector.h"

namespace Helvanta::Effects {

namespace Internal {
class TransformationsController;
}

// An effector that moves, turns or scales its object through the object's transformations controller, never by
// writing the transform itself, so that several of them can work on one object at once.
class TransformEffector : public Effector {
    REFLECTED(TransformEffector);

    int TransformationId() const { return _transformationId; }
    // The controller, found or added on first use, with this effector registered.
    Internal::TransformationsController& Transform();

protected:
    void OnDestroy() override;

private:
    int _transformationId = 0;
    Ref<Internal::TransformationsController> _effectorTransform;
};

}  // namespace Helvanta::Effects
