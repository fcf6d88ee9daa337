/*
 * Connects the referral window to the referral system. ReferralData::From takes a snapshot, and
 * SetMediatorData writes it to the view and subscribes to the counts and the player's currencies.
 * AddListeners sends the view's events to the system and starts a clock that updates the remaining
 * time and the state of a friend's code. The entry window has a mediator of its own, which hands
 * over the typed code and closes.
 */
#include "windows/codes/ReferralWindowMediator.h"

#include "backend/time/TimeSystem.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/rx/Observable.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/Reward.h"
#include "rewards/kinds/CurrencyRewards.h"
#include "rewards/referrals/ReferralSettings.h"
#include "rewards/referrals/ReferralSystem.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/WindowCommands.h"
#include "windows/toast/OpenToastCommand.h"

namespace {

constexpr double ClockSeconds = 1;

ReferralSystem& Referrals() { return *Systems::Get<ReferralSystem>(); }
DateTime ServerNow() { return Systems::Get<TimeSystem>()->GetCurrentTime(); }

}  // namespace

// Collects what the window needs in one object. The tiers are added in ascending order, and that
// order matters: the view matches them to its cards by position and takes the end of its bar from
// the last one.
std::shared_ptr<ReferralData> ReferralData::From(ReferralSystem& system) {
    const ReferralSettings& settings = *GameSettings::GetSetting<ReferralSettings>();
    auto data = std::make_shared<ReferralData>();
    data->ReferralExpirationTimeServer = system.ReferralClaimExpirationServerTime();
    data->ReferralCode = system.OwnReferralCode();
    for (int tier = 0; tier < settings.MaxReferralGainedReward(); ++tier)
        data->Rewards.push_back({.RequiredReferrals = ReferralSettings::GetReferralsForReward(tier),
                                 .IsVisible = settings.GetRewardVisibility(tier),
                                 .Reward = settings.GetRewardForReferralGained(tier)});
    data->ReferralClaimReward = settings.ReferralClaimReward();
    data->ClaimedReferrals = system.NumClaimedReferrals().Value();
    data->Referrals = system.NumberReferrals().Value();
    data->CodeReceiveState = static_cast<int>(system.GetCodeReceiveState().Value());
    data->CodeReceive = system.CodeReceived().Value();
    return data;
}

void ReferralWindowMediator::SetMediatorData() {
    // The date must be in place before UpdateTime below, which subtracts the current time from it.
    _typedView->SetExpirationDate(_data->ReferralExpirationTimeServer);
    _typedView->SetReferralCode(_data->ReferralCode);
    if (_data->ReferralClaimReward) _typedView->SetReferralClaimReward(*_data->ReferralClaimReward);
    // A friend's code is expected to be as long as the player's own, so an own code of 8
    // characters makes the entry wait for 8.
    _typedView->SetReferralCodeLength(static_cast<int>(_data->ReferralCode.size()));
    _typedView->SetRewardsSubtitle();
    _typedView->UpdateTime(ServerNow());
    ReferralSystem& system = Referrals();
    _disposables += system.NumberReferrals().Subscribe([this](int) { Refresh(); });
    _disposables += system.NumClaimedReferrals().Subscribe([this](int) { Refresh(); });
    _typedView->UpdateAcceptInvitation(_data->CodeReceive, _data->CodeReceiveState);
    // Without a current company the cash and research labels are not fed; gold comes from the
    // inventory and does not depend on it.
    if (const Ref<AssemblyCompany> company = Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany()) {
        _disposables += company->SoftCurrency.Subscribe([this](BigValue cash) { _typedView->SetSoftCurrency(cash); });
        _disposables +=
            company->ResearchPoints.Subscribe([this](int points) { _typedView->SetIntermediateCurrency(points); });
    }
    _disposables += GameSettings::GetSetting<PlayerInventory>()->HardCurrency.Subscribe(
        [this](int gold) { _typedView->SetHardCurrency(gold); });
}

// Reads both counts afresh whichever of them changed, so the view gets a matching pair; only the
// tiers come from the snapshot.
void ReferralWindowMediator::Refresh() {
    ReferralSystem& system = Referrals();
    _typedView->SetReferralProgress(system.NumberReferrals().Value(), system.NumClaimedReferrals().Value(),
                                    _data->Rewards);
}

void ReferralWindowMediator::AddListeners() {
    _disposables += _typedView->CloseAction.Subscribe([this] {
        CloseWindow();
        Referrals().ReferralWindowEvent(ReferralSystem::ActionType::Canceled);
    });
    // The result is not awaited here; a change in the code's state reaches the view through the
    // clock below.
    _disposables += _typedView->ClaimReferral.Subscribe(
        [](const std::string& code) { Referrals().TryConsumeReferralCode(code).Forget(); });
    // The click carries no tier number, so which prize is claimed is left to the system.
    _disposables += _typedView->ClaimReward.Subscribe([] { Referrals().TryClaimReferralGainedReward(); });
    // Both end on the clipboard, which shows nothing of itself: the toast tells the player where the code went.
    _disposables += _typedView->ShareButtonClicked.Subscribe([] {
        Referrals().OpenSharePanel();
        Referrals().ReferralWindowEvent(ReferralSystem::ActionType::Shared);
        OpenToastCommand::AnswerToATap(Words::Translated("referral_invitation_copied")).Execute();
    });
    // The view is typed as the base window; these two events exist only on the derived skin, so
    // with the plain window the block is skipped.
    if (auto* themed = dynamic_cast<LurvanReferralWindow*>(&*_typedView)) {
        _disposables += themed->EnterCodeRequested.Subscribe([this] { OpenCodeEntry(); });
        // A copied code counts as shared, but opens no invitation over it.
        _disposables += themed->CodeCopied.Subscribe([] {
            Referrals().ReferralWindowEvent(ReferralSystem::ActionType::Shared);
            OpenToastCommand::AnswerToATap(Words::Translated("referral_code_copied")).Execute();
        });
    }
    // Runs once a second. The system's state is refreshed before it is read, so that a deadline
    // passing while the window is open can show without reopening it.
    _disposables += Observables::Interval(ClockSeconds).Subscribe([this] {
        ReferralSystem& system = Referrals();
        _typedView->UpdateTime(ServerNow());
        system.RefreshCodeReceiveState();
        _typedView->UpdateAcceptInvitation(system.CodeReceived().Value(),
                                           static_cast<int>(system.GetCodeReceiveState().Value()));
    });
    Referrals().ReferralWindowEvent(ReferralSystem::ActionType::Appeared);
    EventsManager::SendEvent(ReferralWindowOpen{});
}

// Opens the entry window, then fetches its instance to fill it in, since the command itself hands
// nothing back here. If there is no instance, nothing is set up.
void ReferralWindowMediator::OpenCodeEntry() {
    OpenWindowCommand<ReferralReceiveRewardWindow>().Execute();
    const Ref<ReferralReceiveRewardWindow> entry =
        Systems::Get<CanvasUISystem>()->GetWindowInstance<ReferralReceiveRewardWindow>();
    if (!entry) return;
    entry->Setup(_typedView);
    // Called for the text it returns, so the entry window words the reward as this one does;
    // writing this window's own labels again does no harm.
    if (_data->ReferralClaimReward)
        entry->SetClaimReward(_typedView->SetReferralClaimReward(*_data->ReferralClaimReward));
}

void ReferralReceiveRewardMediator::AddListeners() {
    CloseWindowOnRequest();
    // The window closes without waiting for the answer; the referral window's clock goes on
    // reading the code's state.
    _disposables += _typedView->Submit.Subscribe([this](const std::string& code) {
        Referrals().TryConsumeReferralCode(code).Forget();
        CloseWindow();
    });
}
