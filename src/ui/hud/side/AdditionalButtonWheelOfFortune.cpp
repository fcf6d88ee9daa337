/*
 * Ties the wheel's shortcut to the player's rank and the wheel's mode. The rank is read once in
 * AddListeners, while the mode is read anew at each check, and two separate mode signals lead to
 * such a check. The badge has no signal here, so a timer adds up the stacked spins.
 */
#include "ui/hud/side/AdditionalButtonWheelOfFortune.h"

#include "economy/company/AssemblyCompany.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/rx/Observable.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/recurring/RecurringFreeRewardSystem.h"
#include "rewards/wheel/WheelOfFortunePlayerData.h"
#include "rewards/wheel/WheelOfFortuneSystem.h"

namespace {

constexpr float BadgeRefreshSeconds = 1;

int StackedSpins(RecurringRewardType type) {
    // A missing system or timer counts as 0, so the caller can add both kinds up without checks.
    const auto timers = Systems::Find<RecurringFreeRewardSystem>();
    const Ref<RecurringReward> timer = timers ? timers->GetRecurringReward(type) : nullptr;
    return timer ? timer->NumberOfRewards().Value() : 0;
}

}  // namespace

DESCRIBE(AdditionalButtonWheelOfFortune) { type.Base<AdditionalButtonBase>(); }

void AdditionalButtonWheelOfFortune::AddListeners() {
    AdditionalButtonBase::AddListeners();
    // Without a company the rank is 0, which keeps the button hidden for any wheel with a
    // startRank above 0.
    _prestigeLevel = _currentCompany ? _currentCompany->PrestigeLevel() : 0;
    ShowWhile([this] { return IsOpen(); });
    _disposables += EventsManager::AddListener<WheelOfFortuneSystem::WheelModeChange>([this] { SetVisible(IsOpen()); });
    if (const auto wheel = Systems::Find<WheelOfFortuneSystem>())
        _disposables += wheel->OnModeSwitch.Subscribe([this] { SetVisible(IsOpen()); });

    RefreshBadge();
    _disposables += Observables::Interval(BadgeRefreshSeconds).Subscribe([this] { RefreshBadge(); });
    OnTap([] {
        GameSettings::GetSetting<WheelOfFortunePlayerData>()->ResetSpinsInRow();
        Systems::Get<WheelOfFortuneSystem>()->WheelOpenCloseWindow(true, true);
        EventsManager::SendEvent(WheelOfFortuneSystem::WheelDevToDevEvent(WheelOfFortuneSystem::ActionType::Opened));
    });
}

bool AdditionalButtonWheelOfFortune::IsOpen() const {
    const int startRank = GameSettings::GetSetting<WheelOfFortuneConfig>()->CurrentWheel.startRank;
    return _prestigeLevel >= startRank && WheelOfFortuneSystem::State().currentWheelMode != WheelMode::None;
}

void AdditionalButtonWheelOfFortune::RefreshBadge() {
    // 2 free spins and 1 for a video show as 3; with none of either, the 0 hides the badge.
    SetBadge(StackedSpins(RecurringRewardType::FreeSpin) + StackedSpins(RecurringRewardType::FreeSpinForAd));
}
