/*
 * Connects the objective window to the objective system: it hands the data to the view and answers
 * the claim and skip buttons. It also listens for rewards claimed elsewhere while the window is
 * open and plays their chest animation. That listener lives in its own subscription, because a
 * claim made from this window has to drop it before paying out.
 */
#include "windows/objectives/ObjectiveDetailsWindowMediator.h"

#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "rewards/Reward.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "rewards/objectives/ObjectiveTargets.h"
#include "tools/cheats/CommonCheatsScript.h"
#include "ui/animation/AnimationSystem.h"
#include "ui/window/WindowCommands.h"
#include "windows/chest/ChestAnimationCommand.h"
#include "windows/dialogs/GeneralInfoWindowMediator.h"
#include "windows/store/StoreCommands.h"

namespace {

void WarnOfUsedSkip() {
    GeneralInfoWindowData data;
    data.WindowType = GeneralInfoWindowType::Warning;
    data.TextKey = "skip_error";
    OpenWindowCommand<IGeneralInfoWindow, GeneralInfoWindowData>(std::move(data), {.forceShow = true}).Execute();
}

}  // namespace

void ObjectiveDetailsWindowMediator::AddListeners() {
    CloseWindowOnRequest();
    _disposables += _typedView->ClaimRewardClick.Subscribe([this] { HandleClaimRewardClick(); });
    _disposables += _typedView->SkipButtonClicked.Subscribe([this] { SkipButtonClicked(); });
    // Kept out of _disposables so that it can be dropped alone, while the view's listeners stay.
    _claims = EventsManager::AddListener<ObjectiveRewardClaimedGameEvent>(
        this, &ObjectiveDetailsWindowMediator::OpenRewardBoxWindow);
}

void ObjectiveDetailsWindowMediator::SetMediatorData() {
    _typedView->SetSkipButtonState(_data->ShowSkipObjectiveButton);
    // The view accepts a null reward, but the objective is dereferenced on the next line and has
    // to be set.
    _typedView->SetReward(_data->Reward ? _data->Reward->RewardDisplayData() : nullptr);
    _typedView->SetObjective(*_data->Objective);
}

// Through the objective, which pays only once. Its claim shows the chest itself.
void ObjectiveDetailsWindowMediator::HandleClaimRewardClick() {
    // Must come before ClaimReward. Otherwise the event for this claim could reach
    // OpenRewardBoxWindow and show the chest a second time.
    _claims.Dispose();
    const ObjectivePtr objective = _data->Objective;
    objective->ClaimReward(objective->ClaimVisualData(false));
    CloseWindow();
}

// The checks run in order. Without a subscription, and outside developer mode, the player gets the
// offer instead. With the skip already used, a warning appears. Both of these return early and
// leave this window open.
void ObjectiveDetailsWindowMediator::SkipButtonClicked() {
    if (!ObjectiveTargets::IsAnySubscriptionActive() && !CommonCheatsScript::DeveloperMode())
        return OpenSubscriptionOffer();

    const Ref<ObjectiveSystem> objectives = Systems::Get<ObjectiveSystem>();
    if (!objectives->CanSkipObjective()) return WarnOfUsedSkip();
    // One that was finished behind this window is not worth the rank's only skip.
    if (const ObjectivePtr objective = _data->Objective; !objective->IsCompleted())
        objectives->SkipObjective(objective);
    // Reached for a completed objective too, which closes the window without using the skip.
    CloseWindow();
}

// An objective that claims itself does so silently; while the player is looking at objectives, its chest is shown.
void ObjectiveDetailsWindowMediator::OpenRewardBoxWindow(const ObjectiveRewardClaimedGameEvent& event) {
    // A null reward, or one that holds no contents, fails the cast and is ignored.
    auto* chest = dynamic_cast<IRewardWithContent*>(event.Reward.get());
    if (!chest) return;
    const RewardList contents = chest->Rewards();
    // Title and description come from the event's objective, not from _data. The two are never
    // compared, so a claim of some other objective shows its chest as well.
    const ChestAnimationData data(ObjectivePanelData{event.Objective, event.Objective->DescriptionLabel()},
                                  chest->RewardBoxTypeId(), chest->Rarity());
    Systems::Get<AnimationSystem>()->Animate(
        std::make_shared<ChestAnimationCommand>(RewardDisplayList(contents.begin(), contents.end()), data, true));
}
