#include "engine/ui/HitArea.h"

#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"

DESCRIBE(HitArea) { type.Base<Graphic>(); }

Graphic& HitArea::Ensure(SceneObject& object) {
    Graphic* graphic = object.GetComponent<Graphic>();
    if (!graphic) graphic = object.AddComponent<HitArea>();
    graphic->SetRaycastTarget(true);
    return *graphic;
}
