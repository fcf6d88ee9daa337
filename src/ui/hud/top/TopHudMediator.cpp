/*
 * Opens the top HUD and keeps it in step with the game. OpenTopHud gathers the company, the
 * objectives and the check for an automatic rank-up into the data that the mediator works from.
 * Listeners for clicks and HUD events go into _disposables, while those that follow the data go
 * into _dataDisposable, which is emptied before each new binding. Currencies, rank and completed
 * objectives arrive as notifications, but progress is polled by a timer. Clicks lead to other
 * windows, to a claim, or straight to a rank-up.
 */
#include "ui/hud/top/TopHudMediator.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/AwardEvent.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "events/company/TimedEventCompanySystem.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/Reward.h"
#include "rewards/airdrop/AirdropSystem.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "rewards/objectives/ObjectivesCollection.h"
#include "tutorial/TutorialEvents.h"
#include "ui/localization/Localize.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/UIWindowContainer.h"
#include "ui/window/WindowCommands.h"
#include "windows/events/details/EventDetailsWindowMediator.h"
#include "windows/objectives/ObjectiveDetailsWindowMediator.h"
#include "windows/rank/RankConfirmWindowMediator.h"
#include "windows/rank/RankWindowMediator.h"
#include "windows/settings/SettingsWindowMediator.h"
#include "windows/store/StoreCommands.h"

namespace {

constexpr float ProgressRefreshSeconds = 0.05f;
// Lets the objectives drop their old texts first.
constexpr float LanguageRefreshDelay = 0.1f;
constexpr int FirstRankWithSkip = 4;

OpenWindowOptions InPlaceOfOpenWindow() {
    return {.forceShow = true, .closeRemoveLast = true, .closeIfDuplicated = true};
}

// Cash cannot be bought, so its "+" leads to the time warps, which earn it.
OpenStoreCommand StoreOf(ResourceType currency) {
    if (currency == ResourceType::HardCurrency)
        return {false, StoreSectionType::HardCurrency, StoreEntryPoint::AddCurrencyHard};
    if (currency == ResourceType::ResearchPoints)
        return {false, StoreSectionType::ResearchCurrency, StoreEntryPoint::AddCurrencyResearch};
    // Any currency other than the two above ends up here, not just cash.
    return {false, StoreSectionType::TimeWarps, StoreEntryPoint::AddCurrencySoft};
}

}  // namespace

void CanvasUISystem::OpenTopHud() {
    const Ref<AssemblySiteSystem> sites = Systems::Get<AssemblySiteSystem>();
    const Ref<AssemblyCompany> company = sites->CurrentAssemblyCompany();
    // Without a company there is nothing to show, and a call while the HUD is already open leaves
    // that one as it is.
    if (!company || GetWindowInstance<ITopHudView>()) return;

    TopHudData data;
    data.Company = company;
    data.Objectives = Systems::Get<ObjectiveSystem>();
    if (company->GameObjectives())
        data.MaximumPrestigeLevelWithObjectives = company->GameObjectives()->MaxRankWithObjectives();
    // A function rather than a value, so the mediator gets the answer of the moment when it binds
    // the objectives, not the one from when the HUD was opened.
    data.CanAutoRankUp = [sites] { return sites->CanAutoRankUp(); };
    OpenWindowCommand<ITopHudView, TopHudData>(std::move(data)).Execute();
}

void TopHudMediator::AddListeners() {
    ITopHudView& view = *_typedView;
    // The view is kept between ranks, and may have been closed while a window hid parts of it.
    SetAllPartsVisible(true);
    // Off until an AirdropGameEvent turns it on; this class keeps no record of earlier ones.
    view.SetAirdropEnabled(false);

    _disposables += EventsManager::AddListener<HideHudPartGameEvent>(
        [this](const HideHudPartGameEvent& event) { HideParts(event.VisiblityFlag); });
    // Hide requests are not counted: one show event brings all parts back, however many hides came
    // before it.
    _disposables += EventsManager::AddListener<ShowHudPartGameEvent>([this] { SetAllPartsVisible(true); });
    _disposables += EventsManager::AddListener<AirdropGameEvent>(
        [this](const AirdropGameEvent& event) { _typedView->SetAirdropEnabled(event.Enabled); });
    _disposables += EventsManager::AddListener<SetActiveRankUpConfirmationGameEvent>(
        [this](const SetActiveRankUpConfirmationGameEvent& event) {
            // Turned round: the event says whether to confirm, the flag whether to leave that out.
            // RemoveListeners does not reset it, so the last setting outlives the listeners.
            _disableRankUpConfirmation = !event.IsConfirmationEnabled;
        });

    _disposables += view.AddCurrencyClick.Subscribe([](ResourceType currency) { StoreOf(currency).Execute(); });
    _disposables += view.ObjectiveClick.Subscribe([this](const ObjectivePtr& tapped) { HandleObjectiveClick(tapped); });
    _disposables += view.OpenPrestigeWindowClick.Subscribe([this] { OpenRankWindow(); });
    _disposables += view.RankUpClick.Subscribe([this] { RankUp(); });
    _disposables += view.LeaderboardClick.Subscribe(
        [] { OpenEventDetailsWindowCommand::Execute(Systems::Get<TimedEventCompanySystem>()->CurrentInstance()); });
    _disposables += view.SettingsClick.Subscribe([] { OpenSettingsWindow(); });
    _disposables += view.NotchResetClick.Subscribe([] { CanvasUISystem::SetTopNotchSafeAreaSize(0); });
    view.AddListenersInAdditionalButtons();
}

void TopHudMediator::RemoveListeners() {
    // The data's handlers call the view without a check, so they go first; the view itself may
    // already be gone here.
    _dataDisposable.Clear();
    if (_typedView) _typedView->RemoveListenersInAdditionalButtons();
}

void TopHudMediator::SetMediatorData() {
    // Data can be set again on the same mediator; without this the old handlers would stay and
    // each change would reach the view twice.
    _dataDisposable.Clear();
    BindCurrencies();
    BindObjectives();

    _typedView->SetLeaderboardButtonVisible(_data->Company->IsEvent());
    _typedView->SetPrestigeLevel(_data->Company->PrestigeLevel(), _data->MaximumPrestigeLevelWithObjectives);
    _dataDisposable +=
        EventsManager::AddListener<PrestigeIncreasedGameEvent>([this](const PrestigeIncreasedGameEvent& event) {
            // The rank comes from the event, so the label does not depend on when the company's
            // own value changes. The bar is redrawn too, because its counts are read from the
            // objective system only when asked.
            _typedView->SetPrestigeLevel(event.PrestigeLevel, _data->MaximumPrestigeLevelWithObjectives);
            RefreshObjectivesBar();
        });
}

void TopHudMediator::BindCurrencies() {
    AssemblyCompany& company = *_data->Company;
    _dataDisposable += company.SoftCurrency.Subscribe([this](BigValue cash) { _typedView->SetSoftCurrency(cash); });
    _dataDisposable +=
        company.ResearchPoints.Subscribe([this](int points) { _typedView->SetIntermediateCurrency(points); });
    // Gold is kept in the player's inventory, unlike the two currencies above, which belong to the
    // company.
    _dataDisposable += GameSettings::GetSetting<PlayerInventory>()->HardCurrency.Subscribe(
        [this](int gold) { _typedView->SetHardCurrency(gold); });
}

// Shows the objectives once and then follows them in three ways: a change of the collection builds
// the cards again, a completion marks one card, and a timer moves the progress on.
void TopHudMediator::BindObjectives() {
    const ReactiveCollection<ObjectivePtr>& shown = _data->Objectives->CurrentPrestigeObjectives;
    // While an automatic rank-up is possible the HUD starts without cards. The next change of the
    // collection fills them in and does not ask again.
    _typedView->InitObjectives(_data->CanAutoRankUp() ? std::vector<ObjectivePtr>() : shown.Items());
    RefreshObjectivesBar();

    _dataDisposable += shown.ObserveAnyChange().Subscribe([this] {
        _typedView->InitObjectives(_data->Objectives->CurrentPrestigeObjectives.Items());
        RefreshObjectivesBar();
    });
    _dataDisposable +=
        EventsManager::AddListener<Objective::CompleteGameEvent>([this](const Objective::CompleteGameEvent& event) {
            _typedView->SetObjectiveCompleted(event.Objective);
            RefreshObjectivesBar();
        });
    // At 0.05 seconds this runs 20 times a second, so the work behind UpdateObjectives should stay
    // small.
    _dataDisposable +=
        Observables::Interval(ProgressRefreshSeconds).Subscribe([this] { _typedView->UpdateObjectives(); });
    _dataDisposable += EventsManager::AddListener<LanguageChangedGameEvent>([this] {
        // The delay belongs to the data's group as well, so clearing the data within that tenth of
        // a second cancels the refresh, which would otherwise reach into a view that may be
        // closed.
        _dataDisposable +=
            Observables::Timer(LanguageRefreshDelay).Subscribe([this] { _typedView->RefreshLocalizations(); });
    });
}

// Passes on two numbers, the claimed objectives and the minimum for a rank-up, such as 3 and 5.
// Without an objective system the bar keeps what it showed.
void TopHudMediator::RefreshObjectivesBar() {
    if (const Ref<ObjectiveSystem> objectives = _data->Objectives)
        _typedView->SetTotalObjectivesCompleted(objectives->ClaimedCount(),
                                                objectives->RankUpMinimumObjectiveCount.Value());
}

// Flags can be combined, and each only hides; a part that is not named stays as it was.
// TopExtraHidden takes the additive icons with it, whereas TopAdditiveIconsHidden leaves the extra
// panels alone.
void TopHudMediator::HideParts(HUDVisibilityFlag flag) {
    using enum HUDVisibilityFlag;
    if (Enum::HasFlag(flag, TopFullHidden)) SetAllPartsVisible(false);
    if (Enum::HasFlag(flag, TopExtraHidden)) _typedView->SetExtraPanelsVisible(false);
    if (Enum::HasFlag(flag, TopExtraHidden) || Enum::HasFlag(flag, TopAdditiveIconsHidden))
        _typedView->SetAdditiveIconsVisible(false);
    if (Enum::HasFlag(flag, PrestigeHidden)) _typedView->SetPrestigeVisible(false);
}

void TopHudMediator::SetAllPartsVisible(bool visible) {
    _typedView->SetContentPanelVisible(visible);
    _typedView->SetExtraPanelsVisible(visible);
    _typedView->SetAdditiveIconsVisible(visible);
    _typedView->SetPrestigeVisible(visible);
}

// One click signal serves both states of a card, so the objective's state at the time of the tap
// decides between a claim and the details.
void TopHudMediator::HandleObjectiveClick(const ObjectivePtr& objective) {
    if (objective->IsCompleted())
        CompletedObjectiveClick(*objective);
    else
        InProgressObjectiveRewardClick(objective);
}

void TopHudMediator::CompletedObjectiveClick(Objective& objective) {
    // Completed does not mean claimable: in any other reward state the tap ends here, before a
    // claim is made or an award is reported.
    if (objective.GetRewardState() != RewardState::ToBeClaimed) return;
    objective.ClaimReward(objective.ClaimVisualData(true));
    // The event is built from the reward itself, so an objective without one is claimed but sends
    // nothing.
    if (objective.GetReward())
        EventsManager::SendEvent(AwardEvent(*objective.GetReward(), AwardSource::Objective, RewardFeeType::Free));
}

void TopHudMediator::InProgressObjectiveRewardClick(const ObjectivePtr& objective) {
    ObjectiveDetailsWindowData data;
    // Events offer the skip at any rank. In the main company it starts at 4, so rank 3 gets the
    // window without the button.
    data.ShowSkipObjectiveButton = _data->Company->IsEvent() || _data->Company->PrestigeLevel() >= FirstRankWithSkip;
    data.Objective = objective;
    data.Reward = objective->GetReward();
    OpenWindowCommand<IObjectiveDetailsWindow, ObjectiveDetailsWindowData>(std::move(data), InPlaceOfOpenWindow())
        .Execute();
}

// Unlike the windows for objective details and rank confirmation, this one is opened without
// closeRemoveLast.
void TopHudMediator::OpenRankWindow() {
    OpenWindowCommand<IRankWindow, RankPopupData>(RankPopupData::Of(*_data->Company),
                                                  {.forceShow = true, .closeIfDuplicated = true})
        .Execute();
}

void TopHudMediator::RankUp() {
    const AssemblyCompany& company = *_data->Company;
    // Without confirmation the rank-up is tried at once, with true for the main company and false
    // for an event. Otherwise this method just opens the confirm window and leaves the rank as it
    // is.
    if (_disableRankUpConfirmation) return Systems::Get<AssemblySiteSystem>()->TryIncreasePrestige(!company.IsEvent());

    RankConfirmMediatorData data;
    // Looked up by the index, not by the level that the HUD displays.
    data.Rewards = company.GetPrestigeRankUpReward(company.PrestigeLevelIndex());
    data.IsEventCompany = company.IsEvent();
    OpenWindowCommand<IRankConfirmWindow, RankConfirmMediatorData>(std::move(data), InPlaceOfOpenWindow()).Execute();
}
