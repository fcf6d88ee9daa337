/*
 * Enters the engine's types in the registry that the caller passes, which is how a name in
 * content, such as the first part of an AnimatedField path, can lead to a type.
 */
#include "engine/EngineTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ParentConstraint.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingedBody.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/ParticleImage.h"
#include "engine/ui/WidgetTypes.h"

void RegisterEngineTypes(TypeRegistry& types) {
    // Components, settings and whatever else content names.
    types.Add<AudioSource>();
    // Render types, like the widget types below, are listed in a function of their own.
    RegisterRenderTypes(types);
    types.Add<AnimationPlayer>();
    types.Add<Animator>();
    types.Add<ParentConstraint>();
    types.Add<BoxCollider>();
    types.Add<SphereCollider>();
    types.Add<HingedBody>();
    types.Add<ParticleImage>();
    RegisterWidgetTypes(types);
}
