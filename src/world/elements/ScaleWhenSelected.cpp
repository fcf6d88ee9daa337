/*
 * Drives the scale of all listed objects from one tween, so they swell in step.
 */
#include "world/elements/ScaleWhenSelected.h"

#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Tween.h"

DESCRIBE(ScaleWhenSelected) {
    type.Base<Component>()
        .Field("objectsToScale", &ScaleWhenSelected::_objectsToScale)
        .Field("maxScale", &ScaleWhenSelected::_maxScale)
        .Field("scaleTime", &ScaleWhenSelected::_scaleTime);
}

void ScaleWhenSelected::Select() {
    // Two yoyo loops go from 1 to 1.1 and back, 0.3 seconds in all with the defaults.
    Tweens::Value(*this, 1.0f, _maxScale, _scaleTime, [this](float scale) { SetScale(scale); })
        .SetEase(Ease::InOutCubic)
        .SetLoops(2, LoopType::Yoyo);
}

void ScaleWhenSelected::SetScale(float scale) {
    // Replaces the objects' own scale, taken to be 1 at rest.
    for (const Ref<SceneObject>& object : _objectsToScale) object->SetLocalScale(Vector3(scale));
}
