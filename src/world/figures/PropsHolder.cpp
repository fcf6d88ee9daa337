/*
 * Finds a constraint and an animator below the node at Start and ties the first to a bone of the
 * second.
 */
#include "world/figures/PropsHolder.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ParentConstraint.h"
#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"

DESCRIBE(PropsHolder) { type.Base<Component>().Field("boneToAttach", &PropsHolder::_boneToAttach); }

void PropsHolder::Start() {
    const auto constraint = GetComponentInChildren<ParentConstraint>();
    // Without either component it logs an error and leaves the constraint as it was.
    if (!constraint) return BridgeLog::LogError("No IConstraint component found");
    const auto animator = GetComponentInChildren<Animator>();
    if (!animator) return BridgeLog::LogError("Can't find Animator");

    const Ref<SceneObject> bone = animator->GetBone(_boneToAttach);
    constraint->SetSource(0, {.object = bone, .weight = 1});
    // If no bone is found, the constraint is switched off rather than left following nothing.
    constraint->SetConstraintActive(static_cast<bool>(bone));
}
