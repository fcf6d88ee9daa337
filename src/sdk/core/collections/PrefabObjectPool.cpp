/*
 * Checks what a pool is to be built from before it clones anything: a path must have its .xml
 * resource, and a prefab must carry the component the pool hands out.
 */
#include "sdk/core/collections/PrefabObjectPool.h"

#include "engine/core/Content.h"
#include "engine/core/Strings.h"
#include "sdk/core/system/Exceptions.h"

namespace Helvanta::PrefabChecks {
namespace {

Ref<SceneObject> Refuse(std::string_view format, std::string_view subject = {}) {
    Exceptions::Throw(std::invalid_argument(Strings::Format(format, subject)));
    return {};
}

}  // namespace

Ref<SceneObject> Load(const std::string& resourcePath) {
    if (Content::Exists(resourcePath + ".xml")) return &LoadPrototype(resourcePath);
    return Refuse("Resource Load Exception. The resource under {0} can't be found!", resourcePath);
}

Ref<SceneObject> Require(const Ref<SceneObject>& prefab, const ClassType& component) {
    if (!prefab) return Refuse("PrefabObjectPool requires prefab that is not a null reference.");
    // SceneObject is the object itself, not a component on it, so a pool of plain objects skips
    // the lookup that would find nothing.
    if (&component == &SceneObject::StaticType() || prefab->GetComponent(component)) return prefab;
    return Refuse("PrefabObjectPool<{0}> requires component of {0} type attached to prefab. Validate ",
                  component.Name());
}

}  // namespace Helvanta::PrefabChecks
