/*
 * Turns presses in the wheel window into spins, payments and side windows, and sends prizes flying
 * between places on the screen. AddListeners first brings a reused window up to date, then
 * subscribes to its button events and to the wheel system's events, while SetMediatorData ties the
 * live balances to the labels. Spins are handed to WheelOfFortuneSystem, and the choice of wheel
 * travels as a WheelTypeChangeEvent. The last part serves a separate window that pays a prize
 * once, or twice after a video.
 */
#include "windows/wheel/WheelOfFortuneWindowMediator.h"

#include "engine/core/async/Task.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/controls/Button.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/recurring/RecurringFreeRewardSystem.h"
#include "rewards/recurring/RecurringReward.h"
#include "rewards/wheel/FreeSpinItem.h"
#include "rewards/wheel/WheelOfFortunePlayerData.h"
#include "ui/currency/PlayResourceContractCommand.h"
#include "ui/window/WindowCommands.h"
#include "windows/dialogs/GeneralInfoWindowMediator.h"
#include "windows/wheel/NoFreeSpinsWindow.h"
#include "windows/wheel/NoTokensWindow.h"
#include "windows/wheel/PiggyBankWindow.h"

DESCRIBE(WheelOfFortuneDoubleRewardWindow) {
    type.Base<UIWindow>()
        .Field("claimX1Button", &WheelOfFortuneDoubleRewardWindow::_claimX1Button)
        .Field("claimX2Button", &WheelOfFortuneDoubleRewardWindow::_claimX2Button);
}

namespace {

using System = WheelOfFortuneSystem;
using Sound = System::SoundType;

// Dereferenced unchecked, so the setting must exist before any handler here runs.
WheelOfFortunePlayerData& PlayerData() { return *GameSettings::GetSetting<WheelOfFortunePlayerData>(); }
void SendSound(Sound sound) { EventsManager::SendEvent(System::WheelSoundPlayEvent{.soundType = sound}); }

// Waits in real time, so that a paused game still flies its prizes.
Task<> FlyLater(std::shared_ptr<PlayResourceContractCommandBase> command, float delay) {
    // The command is taken by value: the coroutine owns its share across the wait, when the
    // caller's copy is long gone.
    co_await Delay(delay, TimeKind::Real);
    command->Execute();
}

}  // namespace

void WheelOfFortuneWindowMediator::OpenNoTokensWindow() {
    OpenWindowCommand<NoTokensWindow, NoTokensWindowData>(std::make_shared<NoTokensWindowData>()).Execute();
}

void WheelOfFortuneWindowMediator::OpenPiggyBankWindow(const Ref<WheelOfFortuneWindow>& wheelWindow) {
    WheelOfFortunePlayerData& player = PlayerData();
    auto data = std::make_shared<PiggyBankWindowData>();
    // The window subscribes to these two properties, so it gets the properties themselves and not
    // a snapshot of their values.
    data->PiggyAmount = player.PiggyAmount;
    data->PiggyBought = player.PiggyBought;
    data->WheelOfFortuneWindow = wheelWindow;
    OpenWindowCommand<PiggyBankWindow, PiggyBankWindowData>(std::move(data)).Execute();
}

void WheelOfFortuneWindowMediator::OnRegister() { _system = Systems::Get<System>(); }

// The window is kept between openings, so what a fresh window would do is done at each one.
void WheelOfFortuneWindowMediator::OnOpen() {
    // Tries again in case registration found no wheel system.
    if (!_system) _system = Systems::Get<System>();
    RebuildSpecialRewards();
    // A prize won by a spin that the app did not see to its end is paid now.
    EventsManager::SendEvent<System::ClaimPendingRewards>();
    // The tutorial starts on the regular wheel even when a VIP spin is waiting. The switch is
    // instant, so the window does not open in the middle of an animation.
    const bool vip = !System::State().IsTutorialStage && PlayerData().VipSpinAvailable.Value();
    EventsManager::SendEvent(
        System::WheelTypeChangeEvent{.wheelType = vip ? WheelType::VIP : WheelType::Regular, .instantAnimation = true});
}

void WheelOfFortuneWindowMediator::RebuildSpecialRewards() {
    // The old row goes first, or a reused window would show two. The new entries still need
    // SetSpecialRewardsData, which both callers' paths run afterwards.
    _typedView->ClearSpecialRewards();
    _typedView->SpawnSpecialRewards(PlayerData().specialRewardDatas);
}

void WheelOfFortuneWindowMediator::AddListeners() {
    // Must come before SetSpecialRewardsData below, which fills the row that this call spawns.
    OnOpen();
    _typedView->SetSpecialRewardsData(PlayerData().specialRewardDatas);
    _disposables += _typedView->OnFreeSpinButtonClick.Subscribe([this] { OnFreeSpin(); });
    _disposables += _typedView->OnVipSpinButtonClick.Subscribe([this] {
        if (_system) _system->SpinWheel(System::ActionType::VipSpin);
    });
    _disposables += _typedView->OnTokenSpinButtonClick.Subscribe([this] { OnTokenSpin(); });
    _disposables += _typedView->OnBuyTokensButtonClick.Subscribe([] {
        OpenNoTokensWindow();
        SendSound(Sound::Popup);
    });
    _disposables += _typedView->OnPiggyBankButtonClick.Subscribe([this] {
        OpenPiggyBankWindow(_typedView);
        SendSound(Sound::Popup);
    });
    _disposables += _typedView->OnWheelTypeButtonClick.Subscribe([](WheelType type) {
        EventsManager::SendEvent(System::WheelTypeChangeEvent{.wheelType = type, .instantAnimation = false});
    });
    // A reset replaces the saved list, so the row is spawned and filled anew, in the same order as
    // on opening.
    _disposables += EventsManager::AddListener<System::SpecialRewardsReset>([this] {
        RebuildSpecialRewards();
        _typedView->SetSpecialRewardsData(PlayerData().specialRewardDatas);
    });
    _disposables += EventsManager::AddListener<WheelRewardGainAnimation>(
        [this](const WheelRewardGainAnimation& flight) { Fly(flight); });
    // Comes after OnOpen to have the last word: there an available VIP spin selects the VIP wheel,
    // which the Regular mode overrides here.
    if (System::State().currentWheelMode == WheelMode::Regular)
        EventsManager::SendEvent(
            System::WheelTypeChangeEvent{.wheelType = WheelType::Regular, .instantAnimation = true});
}

void WheelOfFortuneWindowMediator::SetMediatorData() {
    WheelOfFortuneWindow& view = *_typedView;
    // The lambdas hold a plain reference to the view, so these subscriptions must be disposed
    // before the view is destroyed.
    _disposables += _data->SoftCurrency.Subscribe([&view](const BigValue& value) { view.SetSoftCurrency(value); });
    _disposables += _data->ResearchPoints.Subscribe([&view](int value) { view.SetIntermediateCurrency(value); });
    _disposables += _data->HardCurrency.Subscribe([&view](int value) { view.SetHardCurrency(value); });
    _disposables += _data->TokenCurrency.Subscribe([&view](int value) { view.SetTokensCurrency(value); });
    _disposables += _data->PiggyAmount.Subscribe([&view](int value) { view.SetPiggyAmount(value); });
    _disposables += _data->VipSpinAvailable.Subscribe([&view](bool value) { view.SetVipSpinAvailable(value); });
    // A piggy bank bought and not yet collected is the first thing shown.
    if (_data->PiggyBought.Value()) OpenPiggyBankWindow(_typedView);
}

// Tries the sources of a spin in order: the tutorial's own spin, a stored free spin, then a spin
// for a video. With one stored reward the first claim is used and no video is asked for; with
// none, the video is tried, and if that fails the player is shown how long to wait.
void WheelOfFortuneWindowMediator::OnFreeSpin() {
    if (!_system) return;
    if (System::State().IsTutorialStage) {
        _system->FreeSpinWheelTutorial();
        return;
    }
    const std::shared_ptr<FreeSpinItem> freeSpin = _typedView->GetFreeSpinItem();
    const std::shared_ptr<FreeSpinForAdItem> adSpin = _typedView->GetFreeSpinForAdItem();
    if (!freeSpin || !adSpin) return;
    // The callbacks capture this copy and not the mediator, since a video may end after the window
    // has closed. They check it again before spinning.
    const Ref<System> system = _system;
    if (freeSpin->GetRecurringReward()->NumberOfRewards().Value() > 0) {
        freeSpin->TryToClaim([system] {
            if (system) system->SpinWheel(System::ActionType::FreeSpin);
        });
        return;
    }
    adSpin->TryToClaim(
        [system] {
            EventsManager::SendEvent<System::WheelAdWatchedEvent>();
            if (system) system->SpinWheel(System::ActionType::AdSpin);
        },
        [freeSpin] {
            const auto timers = Systems::Get<RecurringFreeRewardSystem>();
            auto data = std::make_shared<NoFreeSpinsWindowData>();
            if (const auto wheel = Systems::Find<System>()) data->wheelType = wheel->CurrentWheelType();
            // The side window shows this item's formatted price as its countdown, and watches the
            // recurring reward below to close itself once a free spin is ready.
            data->storeItem = freeSpin;
            data->recurringReward = timers->GetRecurringReward(RecurringRewardType::FreeSpin);
            OpenWindowCommand<NoFreeSpinsWindow, NoFreeSpinsWindowData>(std::move(data)).Execute();
        });
}

void WheelOfFortuneWindowMediator::OnTokenSpin() {
    WheelOfFortunePlayerData& player = PlayerData();
    // The token is paid before the wheel turns: a balance of 1 drops to 0 and spins, while 0 opens
    // the token window and spends nothing.
    if (player.TokenCurrency.Value() < 1) {
        OpenNoTokensWindow();
        return;
    }
    player.SpendTokenCurrency(1);
    if (_system) _system->SpinWheel(System::ActionType::ChipsSpin);
}

void WheelOfFortuneWindowMediator::Fly(const WheelRewardGainAnimation& flight) {
    // Both rectangles are taken now, so a delayed flight uses the places as they were when it was
    // announced.
    const Rect from = _typedView->GetContractTargetRect(flight.from);
    const Rect to = _typedView->GetContractTargetRect(flight.to);
    std::shared_ptr<PlayResourceContractCommandBase> command;
    if (flight.resourceType == ResourceType::ManagerCard) {
        // Manager cards fly with sprites from the wheel's configuration; other prizes are drawn by
        // their resource type.
        const auto& sprites = GameSettings::GetSetting<WheelOfFortuneConfig>()->CardsGainSprites;
        command = std::make_shared<PlayResourceContractCommand<int>>(flight.contract, from, sprites, flight.amount, to);
    } else {
        if (flight.from == ContractTargetType::PiggyBank || flight.to == ContractTargetType::PiggyBank)
            SendSound(Sound::Gems);
        command = std::make_shared<PlayResourceContractCommand<int>>(flight.contract, from, flight.resourceType,
                                                                     flight.amount, to);
    }
    // A delay of zero or less starts the flight within this call. A positive one runs detached,
    // and nobody waits for its end.
    if (flight.delay > 0) {
        FlyLater(command, flight.delay).Forget();
    } else {
        command->Execute();
    }
}

// ---- Double reward
// ---------------------------------------------------------------------------------------------------

void WheelOfFortuneDoubleRewardWindow::AddListeners() {
    OnClick(_claimX1Button, [this] { OnClaimButtonClickHandler(1); });
    OnClick(_claimX2Button, [this] { OnClaimButtonClickHandler(2); });
}

void WheelOfFortuneDoubleRewardWindowMediator::AddListeners() {
    _disposables += _typedView->OnClaimButtonClick.Subscribe([this](int multiplier) { Claim(multiplier); });
}

void WheelOfFortuneDoubleRewardWindowMediator::Claim(int multiplier) {
    const Ref<System> system = Systems::Get<System>();
    // The reward, the system and the window's name are copied for the callbacks, which then need
    // neither this mediator nor its view.
    const WheelRewardData reward = _data->RewardData;
    const std::string window = _typedView->Name();
    // Without a video fee there is nothing to earn the doubling with, so even the second button
    // pays the prize once.
    if (multiplier == 1 || !_data->VideoAdFee) {
        system->ClaimReward(reward, 1);
        CloseWindowCommand(window).Execute();
        return;
    }
    try {
        _data->VideoAdFee->TryToPayFee(
            [system, reward, multiplier, window] {
                // The multiplied prize is paid in the success callback alone. A failed video
                // leaves this window open, so the single prize can still be claimed.
                if (system) system->ClaimReward(reward, multiplier);
                CloseWindowCommand(window).Execute();
            },
            [] {
                auto data = std::make_shared<GeneralInfoWindowData>();
                data->TextKey = "video_ad_fail";
                data->WindowType = GeneralInfoWindowType::VideoAdFail;
                OpenWindowCommand<IGeneralInfoWindow, GeneralInfoWindowData>(std::move(data), {.forceShow = true})
                    .Execute();
            });
    } catch (const std::exception& error) {
        // A failure to start the video is logged and the window stays, leaving both buttons to try
        // again.
        BridgeLog::LogError(error.what(), LogMessageType::GENERAL);
    }
}
