/*
 * Pays with one ready use of a recurring reward, either directly or after a video. Both fees ask
 * ReadyReward first; when nothing is ready they may show a warning, then report failure.
 */
#include "rewards/fees/RecurringRewardFee.h"

#include "framework/systems/Systems.h"
#include "rewards/recurring/RecurringFreeRewardSystem.h"
#include "ui/window/WindowCommands.h"
#include "windows/dialogs/GeneralInfoWindowMediator.h"

namespace {

// Empty when there is nothing to claim.
Ref<RecurringReward> ReadyReward(RecurringRewardType type) {
    const auto reward = Systems::Get<RecurringFreeRewardSystem>()->GetRecurringReward(type);
    return reward && reward->NumberOfRewards().Value() > 0 ? reward : nullptr;
}

void WarnNotReady(bool closeRemoveLast) {
    GeneralInfoWindowData warning;
    warning.WindowType = GeneralInfoWindowType::Warning;
    warning.TextKey = "reward_error";
    OpenWindowCommand<IGeneralInfoWindow, GeneralInfoWindowData>(
        warning, {.forceShow = true, .closeRemoveLast = closeRemoveLast})
        .Execute();
}

}  // namespace

void RecurringRewardFee::TryToPayFee(Callback successCallback, Callback failCallback) {
    if (const auto reward = ReadyReward(_recurringRewardType)) {
        reward->Claim();
        return Report(successCallback);
    }
    if (showDefaultFailPopup) WarnNotReady(true);
    Report(failCallback);
}

void RecurringRewardFeeWithAd::TryToPayFee(Callback successCallback, Callback failCallback) {
    if (const auto reward = ReadyReward(_recurringRewardType)) {
        // The claim waits for the ad's success, so a failed video leaves the use in place. The
        // lambda keeps the reward for an answer that may come later.
        const auto claim = [reward, successCallback] {
            if (reward) reward->Claim();
            Report(successCallback);
        };
        // A failed video takes the ad fee's own failure path, not the warning below.
        return _adFee.TryToPayFee(claim, std::move(failCallback));
    }
    if (showDefaultFailPopup) WarnNotReady(false);
    Report(failCallback);
}
