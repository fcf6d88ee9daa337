/*
 * Runs two subscription windows: one whose button pays out a recurring reward, and one whose
 * message depends on the state of the subscription. The windows raise events and set text, while
 * their mediators read the data and act on it.
 */
#include "windows/store/passes/SubscriptionNotices.h"

#include "economy/inventory/AwardEvent.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/controls/Button.h"
#include "flow/GameFlowSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "rewards/Reward.h"
#include "rewards/recurring/RecurringReward.h"
#include "store/purchases/IInApp.h"
#include "ui/localization/LocalizedLabel.h"

DESCRIBE(SupremePassWelcomeWindow) {
    type.Base<UIWindow>().Field("claimButton", &SupremePassWelcomeWindow::_claimButton);
}

DESCRIBE(SubscriptionHoldWindow) { type.Base<UIWindow>().Field("message", &SubscriptionHoldWindow::_message); }

void SupremePassWelcomeWindow::AddListeners() {
    OnClick(_claimButton, [this] { ClaimClick(); });
}

void SupremePassWelcomeWindowMediator::AddListeners() {
    CloseWindowOnRequest();
    _disposables += _typedView->ClaimClick.Subscribe([this] { Claim(); });
}

void SupremePassWelcomeWindowMediator::Claim() {
    // Copied before CloseWindow, so that both rewards stay alive and readable whatever closing
    // does to _data.
    const SupremePassWelcomeWindowData gift = *_data;
    CloseWindow();
    // The window may have been queued twice for the same chest.
    if (!gift.RecurringReward || gift.RecurringReward->NumberOfRewards().Value() < 1) return;
    // The recurring reward is claimed first, then the gift itself is handed over and reported. The
    // save comes last so that it takes in both.
    gift.RecurringReward->Claim();
    gift.Reward->ClaimReward(gift.Reward->DefaultVisualData(), GainType::Purchased);
    EventsManager::SendEvent(AwardEvent(*gift.Reward, AwardSource::SupremePass, AwardPayType::Subscription));
    Systems::Get<GameFlowSystem>()->SaveCurrentGameState();
}

void SubscriptionHoldWindow::SetState(bool inGracePeriod) {
    _message->SetText(inGracePeriod ? "subscription_grace" : "subscription_on_hold");
}

void SubscriptionHoldWindowMediator::SetMediatorData() {
    // A state other than GracePeriod gets the on-hold text.
    _typedView->SetState(_data->Subscription->State() == SubscriptionState::GracePeriod);
}
