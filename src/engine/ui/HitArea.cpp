/*
 * Makes an object catch the pointer, through the graphic it already has or else through an added
 * invisible one.
 */
#include "engine/ui/HitArea.h"

#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"

DESCRIBE(HitArea) { type.Base<Graphic>(); }

Graphic& HitArea::Ensure(SceneObject& object) {
    Graphic* graphic = object.RawComponent<Graphic>();
    if (!graphic) graphic = object.AddComponent<HitArea>().Get();
    graphic->SetRaycastTarget(true);
    return *graphic;
}
