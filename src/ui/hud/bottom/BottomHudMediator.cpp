/*
 * Collects what the bottom HUD needs, opens it, and then keeps its view in step with the game.
 * OpenBottomHud fills a BottomHudData from the current company and hands it to the window command;
 * SetMediatorData pushes that data into the view and subscribes to the values that go on changing.
 * FollowGame turns game events into refreshes of single parts, while FollowTaps turns taps on the
 * view into windows and site changes. Income, the timed event and its reward are stored as
 * functions, so a call reads them anew.
 */
#include "ui/hud/bottom/BottomHudMediator.h"

#include "ads/VideoAdFactory.h"
#include "config/IconsSettings.h"
#include "config/variants/BoosterVersionSystem.h"
#include "economy/boosters/Booster.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/managers/ManagersCollection.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "events/company/TimedEventCompanyInstance.h"
#include "events/company/TimedEventCompanySettings.h"
#include "events/company/TimedEventCompanySystem.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/recurring/RecurringFreeRewardSystem.h"
#include "rewards/recurring/RecurringReward.h"
#include "store/StoreItemSettings.h"
#include "tutorial/TutorialSettings.h"
#include "ui/window/CanvasUISystem.h"
#include "windows/events/EventExitWindow.h"
#include "windows/managers/list/ManagersWindowMediator.h"
#include "windows/production/ProductionWindows.h"
#include "windows/store/StoreCommands.h"

namespace {

// Adds up two recurring rewards, the free box and its ad counterpart, from the event pair or the
// ordinary pair. With 1 of the first and 2 of the second the property holds 3, and it follows
// later changes of either.
ReadOnlyReactiveProperty<int> CountFreeChests(bool isEvent) {
    using enum RecurringRewardType;
    const auto count = [](RecurringRewardType type) {
        return Systems::Get<RecurringFreeRewardSystem>()->GetRecurringReward(type)->NumberOfRewards();
    };
    // The closing 0 is the value the property holds until the combined stream has delivered a sum.
    return {Observables::CombineLatest(std::plus<int>(), count(isEvent ? FreeBoxEvent : FreeChest),
                                       count(isEvent ? FreeAdBoxEvent : FreeAdChest)),
            0};
}

// The result keeps the order of the company's sites, so entry i belongs to site i and matches the
// indexes used for selection and unlocks.
std::vector<FactoryIcons> IconsOfSites(const AssemblyCompany& company) {
    const IconsSettings& icons = *company.Settings()->Icons;
    std::vector<FactoryIcons> result;
    for (const auto& site : company.AssemblySites()) {
        const int category = static_cast<int>(site->ProductionTypeCategory);
        result.push_back({icons.GetProductionTypeCategoryMissionIcon(category),
                          icons.GetProductionTypeCategoryMissionIconInactive(category),
                          icons.GetProductionTypeCategoryMissionIconBackground(category)});
    }
    return result;
}

// Nothing to display has two causes: there is no instance, or the settings ask for the coming-soon
// banner, which wins even over an existing instance.
std::optional<TimedEventDisplay> DisplayOf(const std::shared_ptr<TimedEventCompanyInstance>& event) {
    if (!event || GameSettings::GetSetting<TimedEventCompanySettings>()->ShowEventsComingSoonBanner())
        return std::nullopt;
    return TimedEventDisplay{event->Start(), event->End()};
}

// Takes no arguments, so that its address fits the GetTimedEvent slot; the instance is looked up
// at each call.
std::optional<TimedEventDisplay> EventOnDisplay() {
    return DisplayOf(Systems::Get<TimedEventCompanySystem>()->GetInstanceToDisplay());
}

void DebugLog(std::string_view message) { BridgeLog::Log(message, LogMessageType::GENERAL); }

// The event button's icon. A run whose company or settings have gone missing must not take the HUD down with it:
// what is missing is logged link by link.
void ShowEventIcon(IBottomHud& view) {
    const auto event = Systems::Get<TimedEventCompanySystem>()->GetInstanceToDisplay();
    if (!event) return DebugLog("Exception Debug Logs: Company is null");
    try {
        view.SetEventIcon(event->EventIcon());
    } catch (const std::exception& error) {
        DebugLog(error.what());
        const Ref<AssemblyCompany>& company = event->CompanyTemplate();
        DebugLog(fmt::format("Exception Debug Logs: Template is null {}", company ? "False" : "True"));
        // Each return stops before the next statement would follow the link just found to be null.
        if (!company) return;
        const AssemblyCompanySettings* settings = company->Settings();
        DebugLog(fmt::format("Exception Debug Logs: Settings are null {}", settings ? "False" : "True"));
        if (!settings) return;
        DebugLog(fmt::format("Exception Debug Logs: Timed Event Settings are null {}",
                             settings->TimedEventSettings ? "False" : "True"));
    }
}

}  // namespace

// Does nothing without a current company, or when a bottom HUD window already exists, so a
// repeated call opens no second one.
void CanvasUISystem::OpenBottomHud() {
    const Ref<AssemblySiteSystem> sites = Systems::Get<AssemblySiteSystem>();
    const Ref<AssemblyCompany> company = sites->CurrentAssemblyCompany();
    if (!company || GetWindowInstance<IBottomHud>()) return;

    const auto data = std::make_shared<BottomHudData>();
    data->Company = company;
    // The choice between event and ordinary chests is made once, for the company current at this
    // moment.
    data->NumFreeChests = CountFreeChests(company->IsEvent());
    data->BoosterReminderPopupIntervalSeconds =
        GameSettings::GetSetting<TutorialSettings>()->BoosterPopupIntervalInSeconds;
    data->FactoriesIcons = IconsOfSites(*company);
    data->CurrentSiteIndex = sites->CurrentAssemblySiteIndex();
    // Captures the site system rather than a site, so after a switch of site the same function
    // reports the new site's income. Without a current site it gives a default BigValue.
    data->CurrentSiteIncomePerSecond = [sites] {
        return sites && sites->CurrentAssemblySite() ? sites->CurrentAssemblySite()->GetEarnedPerSecond() : BigValue();
    };
    // Inside an event the button is the way out, so it stays whatever the banner says.
    data->ShowEventButton =
        company->IsEvent() || !GameSettings::GetSetting<TimedEventCompanySettings>()->ShowEventsComingSoonBanner();
    data->GetTimedEvent = &EventOnDisplay;
    data->TimedEventRewardAvailable = [] { return Systems::Get<TimedEventCompanySystem>()->GetIsRewardAvailable(); };
    OpenWindowCommand<IBottomHud, BottomHudData>(data).Execute();
}

// Wraps the handler in a check made when the event arrives, not when the listener is added.
// Handlers passed here may therefore use _data and its Company without testing them; one
// subscribed directly gets no such check.
template <class TEvent, class Handler>
void BottomHudMediator::On(Handler handler) {
    _disposables += EventsManager::AddListener<TEvent>([this, handler](const TEvent& event) {
        if (_data && _data->Company) handler(event);
    });
}

void BottomHudMediator::AddListeners() {
    FollowGame();
    FollowTaps();
    _typedView->AddListenersInAdditionalButtons();
}

// The view is tested first, as it may be null by the time listeners are removed.
void BottomHudMediator::RemoveListeners() {
    if (_typedView) _typedView->RemoveListenersInAdditionalButtons();
}

// Sends the view a full starting state first, then subscribes to the values that change by
// themselves. Whatever is set only here, such as the factories' icons, keeps its first value until
// the data is set again.
void BottomHudMediator::SetMediatorData() {
    const Ref<IBottomHud> view = _typedView;
    RefreshBooster();
    view->SetFactorySelection(_data->CurrentSiteIndex);
    view->SetActiveFactories(_data->Company->GetFactoriesUnlock());
    view->SetFactoriesIcons(_data->FactoriesIcons);
    view->SetEventButtonVisible(_data->ShowEventButton);
    view->SetTimedEventData(_data->GetTimedEvent ? _data->GetTimedEvent() : std::nullopt);
    // An empty function counts as no reward; the test before the call matters because calling an
    // empty std::function throws.
    view->SetTimedEventRewardAvailable(_data->TimedEventRewardAvailable && _data->TimedEventRewardAvailable());
    ShowEventIcon(*view);

    _disposables += _data->NumFreeChests.Subscribe([=](int count) { view->SetNumFreeChestAvailable(count); });
    _disposables += _data->Company->PlayerCollectibles().numberOfNotifications.Subscribe(
        [=](int count) { view->SetNewManagersAvailable(count); });
    // Income has no change event to follow, so it is read on every update. StartWith makes the
    // first reading happen at once instead of an update later.
    _disposables += Observables::EveryUpdate().StartWith(0).Subscribe(
        [this] { _typedView->SetIncome(_data->CurrentSiteIncomePerSecond()); });
}

// The check keeps a closing application from creating an ad during its shutdown.
void BottomHudMediator::ClearMediatorData() {
    if (!Systems::ApplicationIsQuitting()) VideoAdFactory::CreateAd().Dispose();
}

void BottomHudMediator::FollowGame() {
    On<BoosterActivatedGameEvent>([this](auto&) { RefreshBooster(); });
    On<BoosterExpiredGameEvent>([this](auto&) { RefreshBooster(); });
    _disposables += Systems::Get<BoosterVersionSystem>()->OnModeSwitch.Subscribe([this] { RefreshBooster(); });
    On<SubscriptionBoughtOrRenewedGameEvent>([this](auto&) { RefreshSubscription(); });
    On<SubscriptionPurchaseFailedGameEvent>([this](auto&) { RefreshSubscription(); });
    // Only remembered here; OpenStore uses it up at the next tap on the store button.
    On<SchedulePreferredStoreSectionGameEvent>([this](auto& event) { _preferredStoreSection = event.SectionType; });

    On<AssemblySiteSelectedGameEvent>(
        [this](auto& event) { _typedView->SetFactorySelection(event.SelectedSiteIndex); });
    // A rise in prestige can change which sites are open, so the whole unlock list is read and
    // sent again.
    On<PrestigeIncreasedGameEvent>(
        [this](auto&) { _typedView->SetActiveFactories(_data->Company->GetFactoriesUnlock()); });
    On<AssemblyCompanyChangedGameEvent>([this](auto&) { RefreshTimedEvent(); });
    On<TimedEventCompanySystem::InstanceChangedGameEvent>([this](auto& event) {
        _typedView->SetTimedEventData(DisplayOf(event.NewInstance));
        ShowEventIcon(*_typedView);
    });
    On<TimedEventCompanySystem::InstanceChangedGameEvent>([this](auto&) { RefreshTimedEvent(); });
    // A second later, when the claimed run has been forgotten.
    On<TimedEventCompanySystem::RewardClaimedGameEvent>(
        [this](auto&) { _disposables += Observables::Timer(1).Subscribe([this] { RefreshTimedEvent(); }); });

    On<HideHudPartGameEvent>([this](auto& event) { HideParts(event.VisiblityFlag); });
    // Undoes either kind of hiding at once, whatever the event carries. The state must go back to
    // FullVisible along with the panels, or HideParts would take the next identical request for
    // one already done.
    On<ShowHudPartGameEvent>([this](auto&) {
        _currentVisibility = BottomHUDVisibilityFlag::FullVisible;
        _typedView->SetFactoriesPanelActive(true);
        _typedView->SetContentPanelActive(true);
    });
}

void BottomHudMediator::FollowTaps() {
    _disposables += _typedView->TapOpenManagersWindow.Subscribe([] { OpenManagersWindow(); });
    _disposables += _typedView->TapOpenOverview.Subscribe([] { ProductionWindows::OpenOverviewWindow(); });
    _disposables += _typedView->TapOpenEventCompany.Subscribe([this] { OpenEvent(); });
    _disposables += _typedView->TapOpenStore.Subscribe([this] { OpenStore(); });
    _disposables += _typedView->TapPlayAd.Subscribe([this] { GoToProductionBoost(_data->Company, false).Execute(); });
    // The tap only asks for the site and does not wait for the outcome. The tab is marked as
    // selected when AssemblySiteSelectedGameEvent comes back through FollowGame.
    _disposables += _typedView->TapSelectFactory.Subscribe(
        [](int index) { Systems::Get<AssemblySiteSystem>()->SelectSite(index).Forget(); });
}

// Serves activation, expiry and a switch of booster version alike by sending the booster anew. The
// subscription state follows each time, so the two are set in the same order on every path.
void BottomHudMediator::RefreshBooster() {
    Booster& booster = _data->Company->GetBooster();
    _typedView->SetActiveBooster(booster, booster.MaxVideoAdBonusTime(), _data->BoosterReminderPopupIntervalSeconds);
    RefreshSubscription();
}

// A company without store settings counts as having no active subscription.
void BottomHudMediator::RefreshSubscription() {
    const Asset<StoreItemSettings>& store = _data->Company->Settings()->StoreItemsSettings;
    _typedView->SetSubscriptionState(store && store->IsAnySubscriptionActive());
}

// Without an instance the view gets an empty event, yet its icon stays as it was, since only an
// existing instance supplies a new one.
void BottomHudMediator::RefreshTimedEvent() {
    const auto event = Systems::Get<TimedEventCompanySystem>()->GetInstanceToDisplay();
    _typedView->SetTimedEventData(DisplayOf(event));
    if (event) _typedView->SetEventIcon(event->EventIcon());
    _typedView->SetTimedEventRewardAvailable(_data->TimedEventRewardAvailable && _data->TimedEventRewardAvailable());
}

// Compares with the current state so that repeating a request for the same state leaves the panels
// alone. From FullVisible, BottomFullHidden switches off both panels, while BottomExtraHidden
// alone switches off the factories panel and leaves the content panel showing.
void BottomHudMediator::HideParts(HUDVisibilityFlag flags) {
    using enum BottomHUDVisibilityFlag;
    if (Enum::HasFlag(flags, HUDVisibilityFlag::BottomFullHidden) && _currentVisibility != FullHidden) {
        _typedView->SetFactoriesPanelActive(false);
        _typedView->SetContentPanelActive(false);
        _currentVisibility = FullHidden;
    }
    if (Enum::HasFlag(flags, HUDVisibilityFlag::BottomExtraHidden) && _currentVisibility != ExtraHidden) {
        _currentVisibility = ExtraHidden;
        _typedView->SetFactoriesPanelActive(false);
    }
}

// The same button leads in or out: in an ordinary company it opens the popup of the instance on
// display, in an event company the exit window with that company's translated name.
void BottomHudMediator::OpenEvent() {
    const Ref<TimedEventCompanySystem> events = Systems::Get<TimedEventCompanySystem>();
    if (!_data->Company->IsEvent()) return events->OpenEventCompanyPopup(events->GetInstanceToDisplay(), true);
    OpenWindowCommand<EventExitWindow, EventExitData>(
        std::make_shared<EventExitData>(events->GetInstanceToDisplay(), _data->Company->TranslatedCompanyName()),
        {.forceShow = true, .closeRemoveLast = true, .closeIfDuplicated = true})
        .Execute();
}

void BottomHudMediator::OpenStore() {
    // The exchange reads the scheduled section and puts First back in one step, so a schedule
    // lasts for one opening: the next tap starts at First unless another event has come in
    // between.
    OpenStoreCommand(true, std::exchange(_preferredStoreSection, StoreSectionType::First), StoreEntryPoint::Hud)
        .Execute();
}
