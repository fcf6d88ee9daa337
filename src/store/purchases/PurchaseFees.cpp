#include "store/purchases/PurchaseFees.h"

#include "engine/core/rx/Observable.h"
#include "framework/events/EventsManager.h"
#include "store/StoreEvents.h"
#include "store/purchases/IStoreFacade.h"
#include "ui/window/WindowCommands.h"
#include "windows/dialogs/GeneralInfoWindowMediator.h"

namespace {

// One purchase, until the store or the clock has answered.
struct Attempt {
    void End(bool success) {
        ended = true;
        timeout.Dispose();
        if (onResult) onResult(success);
    }

    std::function<void(bool)> onResult;
    Subscription timeout;
    bool ended = false;
};

// Says so when there is no store to buy from.
bool BeginPurchase(const Ref<IInApp>& inApp) {
    if (const IStoreFacade* store = IStoreFacade::Current(); store && store->PurchaseAvailable(*inApp)) {
        EventsManager::SendEvent(TryPurchaseInAppGameEvent{.Item = inApp});
        return true;
    }
    GeneralInfoWindowData error;
    error.WindowType = GeneralInfoWindowType::Error;
    error.TextKey = "store_not_singed_in";
    OpenWindowCommand<IGeneralInfoWindow, GeneralInfoWindowData>(error, {.forceShow = true}).Execute();
    return false;
}

}  // namespace

void TryBuyInAppCommand::Execute() {
    const auto attempt = std::make_shared<Attempt>();
    attempt->onResult = _resultCallback;
    attempt->timeout = Observables::Timer(TimeoutSeconds).Subscribe([weak = std::weak_ptr(attempt)] {
        if (const auto waiting = weak.lock()) waiting->End(false);
    });

    // No lock view of our own: the shop's sheet asks first, and from the player's yes the store holds the SDK's
    // activity window over everything until the reward is granted. A second blocker would dim the screen twice.
    IStoreFacade::Current()->Purchase(_inApp,
                                      [attempt, inApp = _inApp, payload = _inApp->PurchasePayload()](bool success) {
                                          if (!attempt->ended) return attempt->End(success);
                                          if (success) inApp->GrantPurchase(payload);
                                      });
}

void TryBuySubscriptionCommand::Execute() {
    TryBuyInAppCommand(_subscription, [subscription = _subscription, onResult = _resultCallback](bool success) {
        if (success) subscription->GrantPurchase({});
        if (onResult) onResult(success);
    }).Execute();
}

void RewardFeeInApp::TryToPayFee(Callback successCallback, Callback failCallback) {
    if (!BeginPurchase(_inApp)) return Report(failCallback);
    TryBuyInAppCommand(_inApp, [=](bool paid) { Report(paid ? successCallback : failCallback); }).Execute();
}

void RewardFeeSubscription::TryToPayFee(Callback successCallback, Callback failCallback) {
    if (!BeginPurchase(_subscription)) return Report(failCallback);
    TryBuySubscriptionCommand(_subscription, [=](bool paid) {
        Report(paid ? successCallback : failCallback);
    }).Execute();
}
