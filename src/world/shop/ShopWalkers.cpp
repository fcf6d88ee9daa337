/*
 * Drives the walkers' animators from how far their nodes have moved since the last update, so
 * whatever moves a node need not report a speed. FollowMovement turns the node, sets the playback
 * rate and returns the distance, which each UpdateAnimations feeds to its own animator parameters.
 */
#include "world/shop/ShopWalkers.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"

namespace {
constexpr float StillDistance = 1e-5f;
constexpr float StopDistance = 0.1f;
constexpr float SlowestPlayback = 0.75f;
constexpr int IdleCount = 7;
constexpr float LongestFollowCooldown = 0.3f;
}  // namespace

DESCRIBE(ShopHumanAnimation) {
    type.Base<Component>()
        .Field("cargoBox", &ShopHumanAnimation::_cargoBox)
        .Field("defaultWalkSpeed", &ShopHumanAnimation::_defaultWalkSpeed);
}
DESCRIBE(ShopWorkerAnimation) { type.Base<ShopHumanAnimation>(); }
DESCRIBE(ShopBarnPathPoint) { type.Base<Component>(); }

Animator& ShopHumanAnimation::GetAnimator() const { return *Node().GetComponent<Animator>(); }

float ShopHumanAnimation::FollowMovement() {
    // The exchange stores the new position and hands back the old one. OnEnable seeds it, so a
    // walker enabled at a new place does not take the jump for a step.
    const Vector3 step = Node().Position() - std::exchange(_previousPosition, Node().Position());
    const float distance = glm::length(step);
    // A step this short has no usable direction, so the walker keeps its last facing.
    if (distance >= StillDistance) Node().SetRotation(Math::LookRotation(step / distance, Math::Up));
    const float stride = _defaultWalkSpeed * Time::DeltaTime();
    // At a default speed of 4 and a frame of 0.02 s the stride is 0.08, so a step of 0.12 plays at
    // 1.5. A halted walker still plays at 0.75, which keeps its idle moving. The test on the
    // stride avoids dividing by zero when no time has passed.
    GetAnimator().SetSpeed(std::max(stride > 0 ? distance / stride : 0, SlowestPlayback));
    return distance;
}

void ShopHumanAnimation::UpdateAnimations() { GetAnimator().SetFloat("Speed", FollowMovement()); }

void ShopHumanAnimation::SetHasCargo(bool hasCargo) {
    _cargoBox->SetActive(hasCargo);
    GetAnimator().SetBool("HasCargo", hasCargo);
}

void ShopWorkerAnimation::UpdateAnimations() {
    const float distance = FollowMovement();
    // The flag is consumed only on a short step, so one stop picks one idle, and a longer step has
    // to arm it again.
    if (distance < StopDistance && std::exchange(_newAnim, false))
        GetAnimator().SetInteger("random", Random::Range(0, IdleCount));
    if (distance > StopDistance) _newAnim = true;
    // Over two frames, so that one frame's halt does not break the walk.
    GetAnimator().SetFloat("Speed", distance + std::exchange(_lastDistanceTravelled, distance));
}

void ShopWorkerAnimation::TakeWorker(bool take) {
    EngineLog::Info("workerTake" + Node().Name());
    Node().SetActive(take);
    _taken = take;
}

void ShopWorkerAnimation::AddFollowCooldown() {
    // Adds nothing while a cooldown is pending, so repeated calls do not pile up.
    if (_followCooldown <= 0) _followCooldown += Random::Range(0.0f, LongestFollowCooldown);
}
