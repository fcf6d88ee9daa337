/*
 * Feeds the season pass window from the season, gift and currency systems, and turns the player's
 * taps into calls on those systems. SetMediatorData fills the panels from one
 * SeasonPassMediatorData and subscribes to the values behind them, while AddListeners wires the
 * timers, buttons and game events that do not depend on which data is bound. Subscriptions tied to
 * the data go into _mediatorDataDisposables and are dropped at each new binding, and the rest go
 * into _disposables. Claims follow one pattern: check, call the system, then redraw the panel from
 * the system's own state.
 */
#include "windows/season/SeasonPassWindowMediator.h"

#include "analytics/SeasonPassDevToDevEvent.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "events/season/SeasonPassSettings.h"
#include "events/season/SeasonPassSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/gifts/FreeGiftsSystem.h"
#include "rewards/gifts/GiftsForAdsSystem.h"
#include "ui/window/WindowCommands.h"
#include "windows/season/SeasonGiftPanels.h"
#include "windows/season/SeasonMissionsPanel.h"
#include "windows/season/SeasonPassPopups.h"
#include "windows/season/SeasonRewardsPanel.h"

namespace {

SeasonPassSystem& Season() { return *Systems::Get<SeasonPassSystem>(); }

}  // namespace

// Keeps the address of currentObjectives, not a copy, so the collection has to outlive this data.
// The currency properties are held by value.
SeasonPassMediatorData::SeasonPassMediatorData(std::shared_ptr<SeasonPassInstance> instance,
                                               SeasonPassWindowPanel startingPanel,
                                               const SeasonPassMediatorData::Missions& currentObjectives,
                                               ReadOnlyReactiveProperty<BigValue> softCurrency,
                                               ReadOnlyReactiveProperty<int> researchPoints,
                                               ReadOnlyReactiveProperty<int> hardCurrency)
    : CurrentObjectives(&currentObjectives),
      Instance(std::move(instance)),
      StartingPanel(startingPanel),
      SoftCurrency(std::move(softCurrency)),
      ResearchPoints(std::move(researchPoints)),
      HardCurrency(std::move(hardCurrency)) {}

// Looks up the currencies once, while the data is being built, so it needs a current assembly
// company at that moment.
SeasonPassMediatorData::SeasonPassMediatorData(std::shared_ptr<SeasonPassInstance> instance,
                                               SeasonPassWindowPanel startingPanel,
                                               const SeasonPassMediatorData::Missions& currentObjectives)
    : SeasonPassMediatorData(std::move(instance), startingPanel, currentObjectives,
                             Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany()->SoftCurrency,
                             Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany()->ResearchPoints,
                             GameSettings::GetSetting<PlayerInventory>()->HardCurrency) {}

void OpenSeasonPassWindow(SeasonPassWindowPanel startingPanel) {
    // The rest of this code takes the system through Season(), which dereferences it without a
    // test. The check here covers both a missing system and a system with no season running.
    const Ref<SeasonPassSystem> seasons = Systems::Find<SeasonPassSystem>();
    if (!seasons || !seasons->CurrentInstance()) return;
    OpenWindowCommand<SeasonPassWindow, SeasonPassMediatorData>(
        std::make_shared<SeasonPassMediatorData>(seasons->CurrentInstance(), startingPanel,
                                                 seasons->CurrentObjectives()))
        .Execute();
}

void SeasonPassWindowMediator::OnViewEnabled() {
    Mediator::OnViewEnabled();
    if (_data) RefreshMissions();
}

void SeasonPassWindowMediator::RefreshMissions() {
    // The interval in AddListeners calls this whether or not data has been bound, hence the test.
    if (_data) _typedView->GetSeasonMissionsPanel().SetObjectives(*_data->CurrentObjectives);
}

void SeasonPassWindowMediator::SetMediatorData() {
    // Binding can happen again while the window lives. Without this clear, the subscriptions of
    // the previous data would stay and each change would be handled twice.
    _mediatorDataDisposables.Clear();
    SeasonPassWindow& window = *_typedView;
    _mediatorDataDisposables += _data->CurrentObjectives->ObserveAnyChange().Subscribe([this] { RefreshMissions(); });
    RefreshMissions();

    _mediatorDataDisposables += Season().Medals().Subscribe([this] { UpdateRewards(); });
    // Goes through its own handler because a change of the pass alters the window's premium look
    // as well as the state of every row.
    _mediatorDataDisposables += Season().IsPremiumSeasonPassActive().Subscribe(
        [this](bool active) { PremiumPassActiveChangedHandler(active); });

    const int medals = Season().Medals().Value();
    // Builds the rows from scratch. Later changes of medals or pass go through UpdateRewards,
    // which only restates rows that exist, so this full build has to happen for each new season
    // instance.
    window.GetSeasonRewardsPanel().SetRewards(_data->Instance->Rewards(), _data->Instance->GetCurrentTier(medals),
                                              medals, Season().IsPremiumSeasonPassActive().Value());

    window.GetFreeGiftsPanel().SetFreeGifts(Systems::Get<FreeGiftsSystem>()->GetCurrentGifts());
    // The ads panel is optional: a window without one returns an empty reference, and the same
    // test guards every other use of it.
    if (const Ref<GiftsForAdsPanelBase> forAds = window.GetGiftsForAdsPanel())
        forAds->SetRewards(Systems::Get<GiftsForAdsSystem>()->GetCurrentGifts());

    // PreviousPanel leaves the tab as it is. Any value not listed throws, which ends the binding
    // before the header, the time left and the currencies are set, so a new tab needs a case here.
    switch (_data->StartingPanel) {
        case SeasonPassWindowPanel::Missions:
        case SeasonPassWindowPanel::Rewards:
        case SeasonPassWindowPanel::FreeGifts: window.OpenTab(_data->StartingPanel); break;
        case SeasonPassWindowPanel::PreviousPanel: break;
        default: throw std::out_of_range("SeasonPassWindow: no such tab");
    }

    // Seen while the window comes in: the header, and the missions of the tab now shown.
    window.SetSeason(_data->Instance->Id());
    RefreshMissions();
    // A second binding in the same showing must not report another opening. The flag stays set
    // until RemoveListeners sends the matching Closed event.
    if (!_reportedOpen) {
        _reportedOpen = true;
        EventsManager::SendEvent(
            Analytics::SeasonPassDevToDevEvent(Analytics::SeasonPassDevToDevEvent::ActionType::Opened));
    }
    window.SetTimeLeft(TimedEventInstance::FormatTime(_data->Instance->RemainingTimeToEnd()));
    _mediatorDataDisposables +=
        _data->SoftCurrency.Subscribe([this](const BigValue& cash) { _typedView->SetSoftCurrency(cash); });
    _mediatorDataDisposables +=
        _data->ResearchPoints.Subscribe([this](int research) { _typedView->SetIntermediateCurrency(research); });
    _mediatorDataDisposables += _data->HardCurrency.Subscribe([this](int gold) { _typedView->SetHardCurrency(gold); });
}

void SeasonPassWindowMediator::AddListeners() {
    CloseWindowOnRequest(true);
    SeasonPassWindow& window = *_typedView;
    SeasonRewardsPanel& rewards = window.GetSeasonRewardsPanel();
    SeasonMissionsPanel& missions = window.GetSeasonMissionsPanel();

    // The missions are bound again and again, which keeps their bars and timers current.
    _disposables += Observables::Interval(0.05).Subscribe([this] { RefreshMissions(); });
    // The time left is worked out anew from the instance every second, not counted down here, so a
    // late tick cannot make it drift.
    _disposables += Observables::Interval(1).Subscribe([this] {
        if (_data) _typedView->SetTimeLeft(TimedEventInstance::FormatTime(_data->Instance->RemainingTimeToEnd()));
    });
    _disposables += rewards.OpenSeasonPass.Subscribe(&OpenSeasonPassWindowHandler);
    _disposables += missions.OpenSeasonPass.Subscribe(&OpenSeasonPassWindowHandler);
    _disposables += missions.RefillClick.Subscribe([this](const ObjectivePtr& mission) { RefillHandler(mission); });
    _disposables +=
        rewards.ClaimFreeReward.Subscribe([this](const SeasonTierPtr& tier) { ClaimFreeRewardHandler(tier); });
    _disposables +=
        rewards.ClaimPremiumReward.Subscribe([this](const SeasonTierPtr& tier) { ClaimPremiumRewardHandler(tier); });
    _disposables += rewards.UnlockWithGold.Subscribe([this] { UnlockWithGoldButtonHandler(); });
    _disposables += window.SeasonPassButtonClicked.Subscribe(&OpenSeasonPassWindowHandler);
    _disposables += window.GetFreeGiftsPanel().ClaimClick.Subscribe([this] { ClaimFreeGiftClickHandler(); });
    // Tiers can change outside this window's own claim handlers, and this event brings the rows up
    // to date then.
    _disposables +=
        EventsManager::AddListener<MedalsBasedRewardContainer::ContainerUpdatedGameEvent>([this] { UpdateRewards(); });
    if (const Ref<GiftsForAdsPanelBase> forAds = window.GetGiftsForAdsPanel()) {
        _disposables += forAds->ClaimClick.Subscribe([this] { ClaimGiftForAdClickHandler(); });
        _disposables += forAds->ClaimMainPrizeClick.Subscribe([this] { ClaimGiftForAdMainPrizeClickHandler(); });
        _disposables +=
            EventsManager::AddListener<GiftsForAdsSystem::RefreshGiftsForAds>([this] { OnRefreshGiftsForAdsPanel(); });
    }
}

void SeasonPassWindowMediator::RemoveListeners() {
    _mediatorDataDisposables.Clear();
    // Reads and resets the flag in one step. Closed is sent only if Opened was, so a window that
    // never got its data reports neither, and the next showing can report again.
    if (!std::exchange(_reportedOpen, false)) return;
    EventsManager::SendEvent(
        Analytics::SeasonPassDevToDevEvent(Analytics::SeasonPassDevToDevEvent::ActionType::Closed));
}

void SeasonPassWindowMediator::UpdateRewards() {
    // The container event is listened to from AddListeners on, so it can arrive before there is
    // any data.
    if (!_data) return;
    const int medals = Season().Medals().Value();
    _typedView->GetSeasonRewardsPanel().UpdateRewards(_data->Instance->GetCurrentTier(medals), medals,
                                                      Season().IsPremiumSeasonPassActive().Value());
}

void SeasonPassWindowMediator::PremiumPassActiveChangedHandler(bool isActive) {
    // The header is set first and the rows follow. UpdateRewards reads the pass state from the
    // system and does not use isActive.
    _typedView->SetSeasonPassPremiumActive(isActive);
    UpdateRewards();
}

void SeasonPassWindowMediator::ClaimFreeRewardHandler(const SeasonTierPtr& container) {
    // Only a reached tier with something on that side pays; an empty side is never claimed.
    if (!container->FreeReward() || !container->WasUnlocked(Season().Medals().Value())) return;
    container->ClaimFree(true);
    // The row is restated from the container after the claim, so the button and claimed panel
    // follow what the container now reports.
    UpdateRewards();
}

void SeasonPassWindowMediator::ClaimPremiumRewardHandler(const SeasonTierPtr& container) {
    // Whether the pass and the medals allow the claim is decided by the season system. The test
    // for an empty side comes first.
    if (!container->PremiumReward() || !Season().CanClaimReward(*container)) return;
    container->ClaimPremium(true);
    UpdateRewards();
}

void SeasonPassWindowMediator::UnlockWithGoldButtonHandler() {
    const int medals = Season().Medals().Value();
    const int tier = _data->Instance->GetCurrentTier(medals);
    const bool premium = Season().IsPremiumSeasonPassActive().Value();
    const SeasonLadder& ladder = _data->Instance->Rewards();
    // Finds the first rung that the present medals do not reach. With rungs 1 to 4 reached, it
    // stops at the fifth, and that is the tier offered in the popup.
    const auto next =
        std::ranges::find_if(ladder, [medals](const SeasonTierPtr& rung) { return !rung->WasUnlocked(medals); });
    // Every rung is reached, so there is nothing left to sell. The test must precede the use of
    // *next, since end() cannot be dereferenced.
    if (next == ladder.end()) return;
    OpenWindowCommand<CompleteTierWindow, CompleteTierData>(CompleteTierData(tier, *next)).Execute();
    // If this same data is bound again after the popup, SetMediatorData now leaves the player on
    // the tab already open and does not jump back to the one first asked for.
    _data->StartingPanel = SeasonPassWindowPanel::PreviousPanel;
    _typedView->GetSeasonRewardsPanel().SetRewards(ladder, tier, medals, premium);
}

// Tries the cheaper ways first: nothing happens if the season allows no refill, the premium pass
// is tried next, and only when that is refused does the popup ask for RefillPrice.
void SeasonPassWindowMediator::RefillHandler(const ObjectivePtr& objective) {
    if (!Season().CanFill()) return;
    if (Season().TryRefillWithPremiumPass(objective)) return;
    OpenWindowCommand<ReplaceMissionPopup, ReplaceMissionData>(
        ReplaceMissionData(SeasonPassSystem::Settings().RefillPrice(), objective))
        .Execute();
}

void SeasonPassWindowMediator::OpenSeasonPassWindowHandler() { Season().OpenSeasonPassPurchaseWindow(); }

void SeasonPassWindowMediator::ClaimFreeGiftClickHandler() {
    FreeGiftsSystem& gifts = *Systems::Get<FreeGiftsSystem>();
    gifts.TryClaimNextFreeGift();
    // The list is read again whatever the claim's outcome, so a refused claim simply redraws the
    // present gifts.
    _typedView->GetFreeGiftsPanel().SetFreeGifts(gifts.GetCurrentGifts());
}

void SeasonPassWindowMediator::ClaimGiftForAdClickHandler() {
    Systems::Get<GiftsForAdsSystem>()->TryClaimNextReward();
    OnRefreshGiftsForAdsPanel();
}

void SeasonPassWindowMediator::ClaimGiftForAdMainPrizeClickHandler() {
    Systems::Get<GiftsForAdsSystem>()->TryClaimMainPrize();
    OnRefreshGiftsForAdsPanel();
}

// Shared by both ad claims and by the RefreshGiftsForAds event. The panel is looked up at each
// call and may be absent.
void SeasonPassWindowMediator::OnRefreshGiftsForAdsPanel() {
    if (const Ref<GiftsForAdsPanelBase> forAds = _typedView->GetGiftsForAdsPanel())
        forAds->SetRewards(Systems::Get<GiftsForAdsSystem>()->GetCurrentGifts());
}
