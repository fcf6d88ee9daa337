/*
 * Declares two subscription windows with the data and the mediator of each. A mediator reaches its
 * window through _typedView, to listen to it or fill it, and takes what it needs from _data.
 */
#pragma once

#include "ui/binding/Mediator.h"
#include "ui/window/UIWindow.h"

class ISubscription;
class LocalizedLabel;
class RecurringReward;
class Reward;

// Hands a subscriber the day's chest.
class SupremePassWelcomeWindow : public UIWindow {
    REFLECTED(SupremePassWelcomeWindow);

    Event<> ClaimClick;

private:
    void AddListeners() override;

    Ref<Button> _claimButton;
};

struct SupremePassWelcomeWindowData : MediatorData {
    // Inside this struct the members Reward and RecurringReward have the names of their classes,
    // so the types are written with a leading ::.
    SupremePassWelcomeWindowData(std::shared_ptr<::Reward> reward, Ref<::RecurringReward> recurringReward)
        : Reward(std::move(reward)), RecurringReward(std::move(recurringReward)) {}

    std::shared_ptr<::Reward> Reward;
    // May be null: Claim then closes the window and gives nothing.
    Ref<::RecurringReward> RecurringReward;
};

class SupremePassWelcomeWindowMediator : public Mediator<SupremePassWelcomeWindowData, SupremePassWelcomeWindow> {
    void AddListeners() override;
    void Claim();
};

// Tells a subscriber that the payment has failed.
class SubscriptionHoldWindow : public UIWindow {
    REFLECTED(SubscriptionHoldWindow);

    // In the grace period the benefits still run.
    void SetState(bool inGracePeriod);

private:
    void AddListeners() override { CloseOnClick(BackButton()); }

    Ref<LocalizedLabel> _message;
};

struct SubscriptionWindowData : MediatorData {
    // Must be set before the mediator reads its state.
    Ref<ISubscription> Subscription;
};

class SubscriptionHoldWindowMediator : public Mediator<SubscriptionWindowData, SubscriptionHoldWindow> {
    void AddListeners() override { CloseWindowOnRequest(); }
    void SetMediatorData() override;
};
