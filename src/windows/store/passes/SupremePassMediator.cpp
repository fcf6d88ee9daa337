/*
 * Fills the offer window from its data, starts a payment when an option is tapped, and sends an
 * event when the window appears or is cancelled. A bought or renewed subscription closes it,
 * wherever that event came from.
 */
#include "windows/store/passes/SupremePassMediator.h"

#include "framework/events/EventsManager.h"
#include "rewards/fees/IRewardFee.h"
#include "windows/toast/OpenToastCommand.h"

void SupremePassMediator::AddListeners() {
    _disposables += _typedView->CloseAction.Subscribe([this] {
        Report(SubscriptionWindowEvent::State::Canceled);
        CloseWindow();
    });
    // The index is the place of the option, which SetOffer fills from the same list in the same
    // order.
    _disposables += _typedView->PurchaseClick.Subscribe(
        [this](int index) { _data->Subscriptions.at(index)->Fee()->TryToPayFee({}); });
    _disposables += EventsManager::AddListener<SubscriptionBoughtOrRenewedGameEvent>([this] {
        CloseWindow();
        OpenToastCommand::OfKey("supreme_pass_welcome").Execute();
    });
}

void SupremePassMediator::SetMediatorData() {
    _typedView->SetOffer(_data->Subscriptions, _data->SubscriptionTerms);
    _typedView->SetActiveTime(_data->IsAnySubscriptionActive, _data->TimeLeft);
    Report(SubscriptionWindowEvent::State::Appeared);
}

void SupremePassMediator::Report(SubscriptionWindowEvent::State state) const {
    using enum SubscriptionWindowEvent::Type;
    // One subscription counts as Single and other sizes as Triple, so a list of two is Triple too.
    EventsManager::SendEvent(SubscriptionWindowEvent{.WindowState = state,
                                                     .WindowType = _data->Subscriptions.size() == 1 ? Single : Triple});
}
