#include "windows/boost/AdBoostPopupMediator.h"

#include "economy/boosters/Booster.h"
#include "economy/company/AssemblyCompany.h"
#include "engine/core/rx/Observable.h"
#include "flow/GameFlowSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "rewards/fees/RewardFeeAdd.h"
#include "ui/hud/boosters/ActiveBoosterViewLights.h"
#include "windows/store/StoreCommands.h"

namespace {

// Up to here the first tier needs no video, and nothing is sold: the tutorial asks for a boost.
constexpr int LastTutorialRank = 2;

void Renew(const Ref<AssemblyCompany>& company) {
    if (!company) return;
    EventsManager::SendEvent(SuccessRenewBoosterGameEvent{});
    company->RenewBooster();
}

}  // namespace

void AdBoostPopupMediator::AddListeners() {
    CloseWindowOnRequest();
    _disposables += _typedView->BoostClick.Subscribe([this] { Boost(); });
    _disposables += _typedView->SubscriptionClick.Subscribe([] { OpenSubscriptionOffer(); });
    _disposables += EventsManager::AddListener<SubscriptionBoughtOrRenewedGameEvent>([this] { ShowBooster(); });
    _disposables += EventsManager::AddListener<SubscriptionPurchaseFailedGameEvent>([this] { ShowBooster(); });
    _disposables += Observables::Interval(1).Subscribe([this] { ShowOffer(); });
}

void AdBoostPopupMediator::SetMediatorData() {
    _disposables += _data->ActiveBooster->Changed.Subscribe([this] { ShowOffer(); });
    ShowBooster();
}

IAdBoostPopup::Offer AdBoostPopupMediator::CurrentOffer() const {
    using enum IAdBoostPopup::Offer;
    if (_data->Company->IsAnySubscriptionActive()) return Subscribed;
    if (_data->ActiveBooster->IsMaxed()) return Full;
    const bool inTutorial = _data->PrestigeLevel <= LastTutorialRank && !_data->Company->IsEvent();
    return _data->IsFirstGlobalBoostFree && inTutorial && !_data->ActiveBooster->IsActive() ? Free : Video;
}

void AdBoostPopupMediator::ShowBooster() {
    _typedView->SetBooster(*_data->ActiveBooster, _data->BoosterMaxTime, _data->Company->IsAnySubscriptionActive());
    ShowOffer();
}

void AdBoostPopupMediator::ShowOffer() {
    const IAdBoostPopup::Offer offer = CurrentOffer();
    const bool sellsPass = !_data->Subscriptions.empty() && _data->PrestigeLevel > LastTutorialRank;
    _typedView->SetOffer(*_data->ActiveBooster, offer, sellsPass && offer != IAdBoostPopup::Offer::Subscribed);
}

void AdBoostPopupMediator::Boost() {
    if (CurrentOffer() == IAdBoostPopup::Offer::Free) {
        Renew(_data->Company);
        return Systems::Get<GameFlowSystem>()->SaveCurrentGameState();
    }
    _data->RewardFeeAdd->SetPlacement(_data->ActiveBooster->NextBoosterPlacement());
    _data->RewardFeeAdd->TryToPayFee([company = _data->Company] { Renew(company); });
}
