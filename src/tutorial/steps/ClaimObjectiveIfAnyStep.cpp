/*
 * Points at the front objective's button until a reward is claimed, and ends early when there is
 * nothing to claim.
 */
#include "tutorial/steps/ClaimObjectiveIfAnyStep.h"

#include "framework/events/EventsManager.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "tutorial/guidance/Pointing.h"
#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/guidance/TutorialWindows.h"

Task<> ClaimObjectiveIfAnyStep::StartStepTasks() {
    // A copy held by the frame, so the reference to its front element stays valid across the waits
    // even if the live list changes.
    const std::vector<ObjectivePtr> shown = Systems::Get<ObjectiveSystem>()->CurrentPrestigeObjectives.Items();
    const auto hasReward = [](const ObjectivePtr& each) { return each->GetRewardState() == RewardState::ToBeClaimed; };
    if (shown.empty() || (!_forceWaitUntilComplete && std::ranges::none_of(shown, hasReward))) co_return;

    const ObjectivePtr& first = shown.front();
    if (_forceWaitUntilComplete) co_await WaitUntil([&] { return hasReward(first) || first->IsSettled(); });
    // A settled objective has no claim left to wait for, and the event awaited below might never
    // come.
    if (first->IsSettled()) co_return;

    const RegisteredElementId button{RegisteredElementType::ObjectiveButton, first->ObjectiveId};
    Systems::Get<CanvasUISystem>()->OpenTopHud();
    TutorialElements::Enable({button});
    const Subscription arrow = PointAt(button, Arrows::Up, ArrowPriority::Claim);
    co_await FirstValue(EventsManager::EventAsObservable<ObjectiveRewardClaimedGameEvent>());
}
