/*
 * Keeps the store window in step with the current company's items and deals, and acts on its
 * clicks. Refresh is the one place that pushes content to the view: fully on opening and after
 * store events, lightly on each interval tick. Purchases go to BuyStoreItem.
 */
#include "windows/store/StoreWindowMediator.h"

#include "engine/core/rx/Observable.h"
#include "framework/events/EventsManager.h"
#include "rewards/CurrentCompany.h"
#include "rewards/fees/RewardFeeAdd.h"
#include "store/StoreItemSettings.h"
#include "store/deals/StoreItemsPicker.h"
#include "store/purchases/IStoreFacade.h"
#include "windows/store/StoreCommands.h"
#include "windows/toast/OpenToastCommand.h"

namespace {

void RefreshDealsForVideo() {
    // The new deals are picked inside the fee's callback, before the event is sent, because the
    // event makes an open store redraw and read the deals again.
    RewardFeeAdd(VideoPlacement::Video_Store_DailyRefresh, AdRewardType::None).TryToPayFee([] {
        StoreItemsPicker::Refresh(CurrentCompany::Get());
        EventsManager::SendEvent(StoreRefreshGameEvent{});
    });
}

void RestorePurchases() {
    IStoreFacade::Current()->RestorePurchases();
    OpenToastCommand::OfKey("store_restored").Execute();
}

}  // namespace

void StoreWindowMediator::AddListeners() {
    CloseWindowOnRequest();
    _disposables += _typedView->PurchaseClick.Subscribe([](const IStoreWindow::Item& item) { BuyStoreItem(item); });
    _disposables += _typedView->RefreshDealsClick.Subscribe([] { RefreshDealsForVideo(); });
    _disposables += _typedView->RestoreClick.Subscribe([] { RestorePurchases(); });

    const auto redraw = [this] { Refresh(true); };
    _disposables += EventsManager::AddListener<StoreRefreshGameEvent>(redraw);
    _disposables += EventsManager::AddListener<StoreItemClaimedGameEvent>(redraw);
    // Passes false so that unchanged items only tick while timers and availability stay current.
    _disposables += Observables::Interval(1).Subscribe([this] { Refresh(false); });
}

// Refresh has to run before GoToSection, which scrolls only to sections that SetItems has made
// active.
void StoreWindowMediator::SetMediatorData() {
    Refresh(true);
    // A store that comes back from behind another window stays where it was.
    if (std::exchange(_data->Opened, true)) return;
    // Reached once per data object: the first pass finds Opened false and sets it, and a later
    // pass with the same data returns above, without scrolling or sending the event.
    _typedView->GoToSection(_data->Section, false);
    EventsManager::SendEvent(StoreOpenedGameEvent{.EntryPoint = _data->EntryPoint});
}

void StoreWindowMediator::Refresh(bool redraw) {
    const AssemblyCompany& company = CurrentCompany::Get();
    const auto deals = StoreItemsPicker::GetCustomItems(company);
    _typedView->SetItems(StoreItemSettings::Current(), {deals.begin(), deals.end()}, redraw);
    _typedView->SetDealsState(StoreItemsPicker::TimeToNextRoll(company), StoreItemsPicker::RefreshesLeft() > 0);
}
