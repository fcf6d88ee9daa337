/*
 * Finds or adds the object's shared controller on first use and registers the effector with it, so
 * that an effector which never plays adds none.
 */
#include "sdk/effects/effectors/TransformEffector.h"

#include "engine/core/reflection/Describe.h"
#include "sdk/effects/TransformationsController.h"

namespace Helvanta::Effects {

DESCRIBE(TransformEffector) { type.Base<Effector>(); }

Internal::TransformationsController& TransformEffector::Transform() {
    if (!_effectorTransform) {
        _effectorTransform = Node().GetComponent<Internal::TransformationsController>();
        if (!_effectorTransform) {
            _effectorTransform = Node().AddComponent<Internal::TransformationsController>();
            _effectorTransform->Initialize();
        }
        // Callers write Transform().UpdatePosition(TransformationId(), ...). Since C++17 the
        // object expression is evaluated before the arguments, so they already read the id stored
        // here.
        _transformationId = _effectorTransform->Register(*this);
    }
    return *_effectorTransform;
}

void TransformEffector::OnDestroy() {
    // Tests the stored reference, because Transform() could add a controller during destruction.
    if (_effectorTransform) _effectorTransform->Unregister(*this);
}

}  // namespace Helvanta::Effects
