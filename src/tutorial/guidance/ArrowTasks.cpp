/*
 * Builds the arrows that lead the player to a tap, an upgrade or the boost. Each function ties its
 * arrows and listeners into one group and returns a single Subscription, so the caller ends
 * everything by ending that. Whether an arrow is wanted is left to a predicate handed to PointAt,
 * which reads the game's state when it is called. The predicates outlive the function that made
 * them, so they hold their own Refs and test them before use.
 */
#include "tutorial/guidance/ArrowTasks.h"

#include "economy/boosters/Booster.h"
#include "economy/calculators/UpgradableExtensions.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Time.h"
#include "framework/events/EventsManager.h"
#include "store/StoreItemSettings.h"
#include "tutorial/guidance/TutorialClub.h"
#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/scenario/AScenarioStep.h"
#include "ui/hud/bottom/BoosterButtonTooltip.h"
#include "ui/hud/bottom/BottomHud.h"
#include "windows/production/AssemblyLineWindow.h"
#include "windows/production/AssemblyLineWindowMediator.h"

using enum RegisteredElementType;

namespace {

// The returned Subscription owns the group through its callback, which keeps the members alive
// until it ends.
Subscription Together(std::shared_ptr<DisposableGroup> group) {
    return Subscription([group = std::move(group)] { group->Clear(); });
}

// All stages share one window.
bool IsWindowOfAnotherLine(const AssemblyElement& element) {
    const Ref<AssemblyLineWindow> window = TutorialWindows::Find<AssemblyLineWindow>();
    if (!window || !window->GetMediator()) return false;
    const auto data = std::dynamic_pointer_cast<AssemblyLineWindowData>(window->GetMediator()->UntypedData());
    // Compares identity, not type or id. No window, or one without a line's data, gives false and
    // so holds no arrow back.
    return data && data->AssemblyLine.Get() != &element;
}

void BlockBoosterTooltip(bool blocked) {
    const Ref<BottomHud> hud = TutorialWindows::Find<BottomHud>();
    if (hud && hud->BoosterTooltip()) hud->BoosterTooltip()->Block(blocked);
}

// Start and completion go out under the same name and scenario, so the two can be matched.
void ReportBoostArrow(TutorialStepState state) {
    AScenarioStep::TrySendStepEvent("tut_arrow_boost", TutorialScenarioEnum::FirstPrestige, state);
}

}  // namespace

Subscription ArrowPulseWhenTapRequiredTask(AssemblyLine& line, float arrowDelaySeconds, int priority,
                                           std::function<bool()> wanted) {
    // Shared, because the restart callbacks and the due test run after this function has returned
    // and must see the same moment.
    const auto idleSince = std::make_shared<double>();
    const auto restart = [idleSince] { *idleSince = Time::GameTime(); };
    const auto isDue = [=, line = Ref<AssemblyLine>(&line)] {
        // With a delay of 5, production that stops at 100 makes the arrow due from 105; a level
        // change at 103 moves that to 108. An empty wanted adds no condition.
        return line && !line->ProductionOngoing.Value() && Time::GameTime() >= *idleSince + arrowDelaySeconds &&
               (!wanted || wanted());
    };

    const auto group = std::make_shared<DisposableGroup>();
    *group += line.ProductionOngoing.Subscribe(restart);
    *group += line.Level().Subscribe(restart);
    *group += PointAt({AssemblyLineWorker, line.IdText()}, TutorialSettings::Get().ArrowPulseWhenTapRequired, priority,
                      isDue);
    return Together(group);
}

Subscription ArrowsToIdleStages(float arrowDelaySeconds, int priority, const std::function<bool()>& wanted) {
    const auto group = std::make_shared<DisposableGroup>();
    // Takes the lines unlocked at this moment; one unlocked later gets no arrow until this is
    // called again.
    for (AssemblyLine* line : Systems::Get<AssemblySiteSystem>()->CurrentAssemblySite()->GetUnlockedLines())
        *group += ArrowPulseWhenTapRequiredTask(*line, arrowDelaySeconds, priority, wanted);
    return Together(group);
}

Subscription ArrowToUpgrade(AssemblyElement& element, const TutorialArrowSettings& look, int priority,
                            const std::function<bool()>& wanted) {
    // The window's button is found by assembly type, not by element. Without the last test, an
    // arrow meant for one line would point at the upgrade button while the window shows another
    // line.
    const auto wantedInWindow = [wanted, element = Ref<AssemblyElement>(&element)] {
        return element && (!wanted || wanted()) && !IsWindowOfAnotherLine(*element);
    };
    const auto group = std::make_shared<DisposableGroup>();
    *group += PointAt({AssemblyLevelButton, element.IdText()}, look, priority, wanted);
    *group +=
        PointAt(TutorialElements::OfWindow(UpgradeButton, element.GetAssemblyType()), look, priority, wantedInWindow);
    return Together(group);
}

Subscription ArrowPulseWhenAvailableToUpgrade(AssemblyLine& line) {
    // The balance is read inside the predicate, so the answer follows the player's money in both
    // directions.
    const auto isAffordable = [line = Ref<AssemblyLine>(&line)] {
        return line && UpgradableExtensions::CanUpgrade(*line, TutorialClub::Company().SoftCurrency.Value());
    };
    return ArrowToUpgrade(line, TutorialSettings::Get().ArrowPulseWhenAvailableToUpgrade, ArrowPriority::Upgrade,
                          isAffordable);
}

Subscription ArrowToBoost() {
    ReportBoostArrow(TutorialStepState::Started);
    Booster& booster = TutorialClub::Company().GetBooster();
    const auto isUnboosted = [booster = Ref<Booster>(&booster)] { return booster && !booster->IsActive(); };
    // Leaves before the HUD is opened or its elements enabled, and returns an empty Subscription,
    // when a boost is running or a subscription is active.
    if (!isUnboosted() || StoreItemSettings::Current().IsAnySubscriptionActive()) return {};

    Systems::Get<CanvasUISystem>()->OpenBottomHud();
    TutorialElements::Enable({BottomHudBoostAdButton, AdBoostButton});
    // The button's own reminder would stand where the arrow does.
    BlockBoosterTooltip(true);

    // The unblocking joins the group before the arrows, so however the group is cleared, the
    // reminder is freed again.
    const auto group = std::make_shared<DisposableGroup>();
    *group += Subscription([] { BlockBoosterTooltip(false); });
    // The HUD's button opens the boost's window, and the arrow goes on to the boost there; it comes back to the HUD's
    // if the window is closed unboosted. Only one of the two is shown at a time: the window hides the HUD's arrow.
    *group += PointAt(BottomHudBoostAdButton, Arrows::Down, ArrowPriority::Step, isUnboosted);
    *group += PointAt(AdBoostButton, Arrows::Down, ArrowPriority::Step, isUnboosted);
    const auto tapped = std::make_shared<bool>(false);
    *group += TutorialWindows::Find<IBottomHud>()->TapPlayAd.Subscribe([tapped] {
        // The exchange returns the old value: false on the first tap, which reports, and true on
        // later ones, which do not.
        if (!std::exchange(*tapped, true)) ReportBoostArrow(TutorialStepState::Completed);
    });
    // Once boosted, the lesson is done: the arrow does not come back when the boost runs out.
    *group += booster.Changed.Subscribe([group = group.get(), isUnboosted] {
        // Here group is a raw pointer; a shared one would make the group own itself through this
        // very listener and never be freed unless cleared.
        if (!isUnboosted()) group->Clear();
    });
    return Together(group);
}
