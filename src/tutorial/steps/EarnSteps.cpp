/*
 * Waits until the player has earned enough, measured either by an objective or by the growth of a
 * running total since the step began. Boost and idle-stage arrows are held as subscriptions for
 * the length of the wait. The counting step also rewrites its message whenever the total changes.
 */
#include "tutorial/steps/EarnSteps.h"

#include "economy/stats/PlayerStats.h"
#include "framework/settings/GameSettings.h"
#include "rewards/objectives/kinds/CollectionObjective.h"
#include "tutorial/guidance/ArrowTasks.h"
#include "tutorial/guidance/TutorialClub.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/scenario/TutorialMessageDisposableWrapper.h"
#include "ui/localization/Localize.h"

namespace {

constexpr auto Placement = TutorialMessagePlacementEnum::EarnCurrency;

}  // namespace

Task<> EarnCurrencyObjectiveStep::StartStepTasks() {
    co_await TutorialWindows::OpenTopHud(ShowsTasks(_taskDisplayType));
    const Subscription boost = _showArrowToBoost ? ArrowToBoost() : Subscription();
    // Held until the step ends, so the hints go on after the message has been tapped away.
    const Subscription taps = ArrowsToIdleStages(IdleSecondsBeforeHint, ArrowPriority::Tap);
    if (ShowsMessage(_taskDisplayType)) {
        TutorialMessageDisposableWrapper message;
        co_await message.ShowUntilTap(
            [this] { return Localize::Text("tutorial_1_11", {{"TARGET", _objective->TargetText()}}); }, Placement);
    }
    co_await WaitUntil([this] { return _objective->IsCompleted(); });
}

// An all-time total, so callers must subtract a starting value. Any type other than research
// points is counted as soft currency.
BigValue EarnCurrencyStep::EarnedInAll() const {
    const auto stats = GameSettings::GetSetting<PlayerStats>();
    if (_lesson.currencyType == ResourceType::ResearchPoints)
        return stats->GetIntValue(CollectedValueType::EarnResearchPoints, CollectedContainerType::Total);
    return stats->GetBigValue(CollectedValueType::EarnSoftCurrency, CollectedContainerType::Total);
}

std::string EarnCurrencyStep::Message(BigValue earned) const {
    // A fixed message ignores the amount, so its words stay the same while the count goes on.
    if (!_lesson.message.empty()) return _lesson.message;
    return Localize::Text("tutorial_earn_progress",
                          {{"EARNED", earned.ToString()}, {"TARGET", _lesson.amount.ToString()}});
}

Task<> EarnCurrencyStep::StartStepTasks() {
    using enum KeyFunction;
    TutorialClub::AllowGestures(_lesson.unlockCamera ? Select | Raycast | MoveCamera : Raycast);
    co_await TutorialWindows::OpenTopHud(ShowsTasks(_lesson.display));
    const Subscription boost = _lesson.showArrowToBoost ? ArrowToBoost() : Subscription();
    TutorialMessageDisposableWrapper message;
    if (_lesson.display == TaskDisplayType::TutorialMessage)
        co_await message.ShowInfoMessage([this] { return Message(0); }, Placement);

    // Taken after the message has been shown, so earlier income does not count. From a total of
    // 1000 with 200 asked for, a total of 1050 reads as 50 earned, and the step ends at 1200.
    const BigValue atStart = EarnedInAll();
    const Observable<BigValue> earned = Observables::EveryValueChanged([&] { return EarnedInAll() - atStart; });
    const Subscription counting =
        earned.Subscribe([&](BigValue amount) { message.SetText([this, amount] { return Message(amount); }); });
    co_await WaitUntil([&] { return EarnedInAll() - atStart >= _lesson.amount; });
    // Raycast is dropped in both cases; only a lesson with an unlocked camera keeps selecting and
    // moving.
    TutorialClub::AllowGestures(_lesson.unlockCamera ? Select | MoveCamera : None);
}
