/*
 * Carries out the requests that lead to the store, the boost popup, a purchase or a subscription
 * offer. Each path gathers what its window needs into a data object and hands it over with the
 * window type, either through OpenWindowCommand or through OpenNamed, which sends an event.
 * BuyStoreItem may also end in a toast or claim the item without a window.
 */
#include "windows/store/StoreCommands.h"

#include "config/variants/BoosterVersionSystem.h"
#include "config/variants/VipOfferVersionSystem.h"
#include "economy/boosters/BoosterSettings.h"
#include "economy/company/AssemblyCompany.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/fees/RewardFeeAdd.h"
#include "store/StoreItemSettings.h"
#include "store/purchases/IStoreFacade.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/UIWindowContainer.h"
#include "windows/boost/AdBoostPopupMediator.h"
#include "windows/store/StoreWindowMediator.h"
#include "windows/store/claim/ClaimStoreRewardWindow.h"
#include "windows/store/passes/SupremePassMediator.h"
#include "windows/toast/OpenToastCommand.h"

namespace {

// Looks up the prefab by type and name in the current container, and always forces the window to
// show; the caller decides only about CloseRemoveLast.
template <class TWindow>
void OpenNamed(std::string_view name, std::shared_ptr<MediatorData> data, bool closeRemoveLast) {
    EventsManager::SendEvent(OpenDialogGameEvent{{.WindowPrefab = UIWindowContainer::Current().GetWindow<TWindow>(name),
                                                  .PropertiesVO = std::move(data),
                                                  .ForceShow = true,
                                                  .CloseRemoveLast = closeRemoveLast}});
}

}  // namespace

void OpenStoreCommand::Execute() {
    const Ref<StoreWindow> open = Systems::Get<CanvasUISystem>()->GetWindowInstance<StoreWindow>();
    // An open store is scrolled with animation and nothing else: the entry point is not used and
    // no new window data is made.
    if (open) return open->GoToSection(_preferedStoreSection, true);

    StoreWindowData data;
    data.Section = _preferedStoreSection;
    data.EntryPoint = _entryPoint;
    OpenWindowCommand<IStoreWindow, StoreWindowData>(data, {.forceShow = _forceOpen, .closeRemoveLast = _forceOpen})
        .Execute();
}

void GoToStoreSection::Execute() { OpenStoreCommand(true, _storeSectionType, StoreEntryPoint::MissionsGoTo).Execute(); }

void GoToProductionBoost::Execute() {
    Booster& booster = _companyInstance->GetBooster();
    const auto data = std::make_shared<AdBoostPopupData>();
    data->Company = _companyInstance;
    data->Subscriptions = StoreItemSettings::Current().GetSubscriptions();
    // Points at the booster that GetBooster returned, not at a copy, so the popup sees its later
    // changes.
    data->ActiveBooster = &booster;
    data->RewardFeeAdd = std::make_shared<RewardFeeAdd>(booster.NextBoosterPlacement(), AdRewardType::Booster);
    data->BoosterMaxTime = booster.MaxVideoAdBonusTime();
    data->PrestigeLevel = _companyInstance->PrestigeLevel();
    data->IsFirstGlobalBoostFree = GameSettings::GetSetting<BoosterSettings>()->FirstGlobalBoostTierFreeInTutorial;
    OpenNamed<IAdBoostPopup>(Systems::Get<BoosterVersionSystem>()->CurrentAdBoostWindowName(), data, _closeRemoveLast);
}

// The item must not be null. An inactive item ends in a toast and onBought is dropped; otherwise
// onBought goes along with the claim, directly or by way of the claim window's data.
void BuyStoreItem(std::shared_ptr<AStoreItem> item, std::function<void()> onBought) {
    if (!item->IsActive()) {
        // An inactive recurring item gives "reward_error", any other inactive item
        // "store_sold_already".
        const bool comesBack = dynamic_cast<IStoreRecurringItem*>(item.get()) != nullptr;
        return OpenToastCommand::OfKey(comesBack ? "reward_error" : "store_sold_already").Execute();
    }
    if (!item->ClaimWithRewardWindow()) return item->TryToClaim(std::move(onBought));

    ClaimStoreRewardWindowData data;
    data.StoreItem = std::move(item);
    data.OnBought = std::move(onBought);
    OpenWindowCommand<IClaimStoreRewardWindow, ClaimStoreRewardWindowData>(data).Execute();
}

void OpenSubscriptionOffer() {
    const StoreItemSettings& store = StoreItemSettings::Current();
    const SubscriptionList offered = store.GetSubscriptions();
    if (offered.empty()) return;

    const auto data = std::make_shared<SupremePassWindowData>();
    data->SubscriptionTerms = IStoreFacade::Current()->GetSubscriptionTerms();
    data->Subscriptions = offered;
    data->IsAnySubscriptionActive = store.IsAnySubscriptionActive();
    // TimeLeft can only grow here: if it stands at 3 days, a subscription with 10 days left raises
    // it to 10, and a later one with 5 changes nothing. The loop runs over Subscriptions(), not
    // over the offered list.
    for (const auto& subscription : store.Subscriptions())
        data->TimeLeft = std::max(data->TimeLeft, subscription->TimeLeft());

    if (offered.size() == 1) OpenNamed<SupremePassWindow>(VipOfferVersionSystem::CurrentVipWindowName, data, false);
    if (offered.size() == 3) OpenNamed<SupremePassThreeSubsWindow>({}, data, false);
}
