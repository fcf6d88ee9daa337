#pragma once

#include "store/StoreEvents.h"
#include "ui/binding/Mediator.h"
#include "windows/store/passes/SupremePassWindow.h"

// See OpenSubscriptionOffer.
struct SupremePassWindowData : MediatorData {
    std::string SubscriptionTerms;
    SubscriptionList Subscriptions;
    bool IsAnySubscriptionActive = false;
    std::optional<TimeSpan> TimeLeft;
};

// For the window of one subscription and that of three alike. A purchase closes it.
class SupremePassMediator : public Mediator<SupremePassWindowData, SupremePassWindowBase> {
    void AddListeners() override;
    void SetMediatorData() override;
    void Report(SubscriptionWindowEvent::State state) const;
};
