/*
 * Declares the data an objective window is opened with and the mediator that feeds it to the view,
 * reached only through IObjectiveDetailsWindow.
 */
#pragma once

#include "ui/binding/Mediator.h"
#include "windows/objectives/ObjectiveDetailsWindow.h"

class IReward;
struct ObjectiveRewardClaimedGameEvent;

struct ObjectiveDetailsWindowData : MediatorData {
    bool ShowSkipObjectiveButton = false;
    // May be null.
    std::shared_ptr<IReward> Reward;
    // Must not be null. The leading colons name the global type, since the member has the same
    // name.
    std::shared_ptr<::Objective> Objective;
};

class ObjectiveDetailsWindowMediator : public Mediator<ObjectiveDetailsWindowData, IObjectiveDetailsWindow> {
    void AddListeners() override;
    void RemoveListeners() override { _claims.Dispose(); }
    void SetMediatorData() override;

    void HandleClaimRewardClick();
    void SkipButtonClicked();
    void OpenRewardBoxWindow(const ObjectiveRewardClaimedGameEvent& event);

    // Live from AddListeners until the player claims here or RemoveListeners runs, whichever is
    // first.
    Subscription _claims;
};
