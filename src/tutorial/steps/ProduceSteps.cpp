/*
 * Leads the player to tap an assembly line until enough units are made, either for an objective or
 * for a given number more. Both variants open the top HUD, may show a message, hold an arrow on
 * the line and wait on a condition that reads the live progress, then call Dispose themselves.
 * Message, arrow and listeners are locals of the coroutine, so they last as long as the step's
 * task and go with it.
 */
#include "tutorial/steps/ProduceSteps.h"

#include "economy/line/AssemblyLine.h"
#include "economy/stats/PlayerStats.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "rewards/objectives/kinds/BuildProductionTypeAssemblyObjective.h"
#include "rewards/objectives/kinds/CollectionObjective.h"
#include "tutorial/guidance/ArrowTasks.h"
#include "tutorial/guidance/TutorialClub.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/scenario/TutorialMessageDisposableWrapper.h"
#include "ui/localization/Localize.h"
#include "world/biome/ProductionTypeVisualSettings.h"

namespace {

constexpr int UnitsThatEndTheMessage = 3;
constexpr auto Placement = TutorialMessagePlacementEnum::ProduceUnits;

}  // namespace

AProduceStep::AProduceStep(AssemblyLine& line, TaskDisplayType display, std::string message)
    : _line(&line),
      _taskDisplayType(display),
      _productionType(line.ProductionTypeUniqueId),
      _message(std::move(message)) {}

// A message of its own is filled with TARGET alone and ignores left; the default one uses LEFT and
// NAME and ignores target. The name is a localization key too, so it is translated before it goes
// in.
std::string AProduceStep::Message(int left, int target) const {
    if (!_message.empty()) return Localize::Text(_message, {{"TARGET", std::to_string(target)}});
    const std::string nameKey =
        GameSettings::GetSetting<ProductionTypeVisualSettings>()->GetLocalizationKey(_productionType);
    return Localize::Text("tutorial_produce_progress",
                          {{"LEFT", std::to_string(left)}, {"NAME", Localize::Text(nameKey)}});
}

// Works from the production type copied at construction, not from the line. The search stops at
// the first match.
void AProduceStep::Dispose() {
    const Ref<ObjectiveSystem> objectives = Systems::Find<ObjectiveSystem>();
    if (!objectives) return;
    for (const ObjectivePtr& objective : objectives->AllPrestigeObjectives) {
        const auto* build = dynamic_cast<BuildProductionTypeAssemblyObjective*>(objective.get());
        if (build && build->ProductionType() == _productionType) return objective->SetClaimed();
    }
}

Task<> ProduceUnitObjectiveStep::StartStepTasks() {
    TutorialWindows::CloseAll();
    co_await TutorialWindows::OpenTopHud(ShowsTasks(_taskDisplayType));
    if (ShowsBottomHud(_taskDisplayType)) co_await TutorialWindows::OpenBottomHud();
    if (!_unlockCamera) co_await TutorialClub::Focus(_line->ManageableID(), true, true);

    // Progress made before the step is kept apart: at 2 of 10 the message asks for 8, and that
    // number stays as it was when the message opened.
    const auto [atStart, target] = _objective->GetProgress();
    TutorialMessageDisposableWrapper message;
    if (ShowsMessage(_taskDisplayType))
        co_await message.ShowInfoMessage([this, left = target - atStart, target] { return PlainMessage(left, target); },
                                         Placement);
    // Declared after the message it captures by reference, so it is destroyed first and cannot
    // reach a dead message.
    const Subscription nextWindow =
        EventsManager::AddSingleUsageListener<OpenDialogGameEvent>([&] { message.CloseInfoMessage(); });

    const Subscription arrow = ArrowPulseWhenTapRequiredTask(*_line, IdleSecondsBeforeHint, _priority);
    TutorialClub::AllowGestures(_unlockCamera ? TutorialClub::UsualGestures : KeyFunction::Raycast);
    co_await WaitUntil([&] {
        // Counted from the start of the step: begun at 2, the message closes at 5, while the step
        // itself waits for the objective. If fewer than three units were left, the message lasts
        // until the step ends.
        if (_objective->GetProgress().first - atStart >= UnitsThatEndTheMessage) message.CloseInfoMessage();
        return _objective->IsCompleted();
    });
    Dispose();
}

// Only the fallback differs from Message: it is built in place without a localization key, and a
// kind without visuals gets an empty name.
std::string AProduceStep::PlainMessage(int left, int target) const {
    if (!_message.empty()) return Message(left, target);
    const auto* visuals = GameSettings::GetSetting<ProductionTypeVisualSettings>()->GetVisuals(_productionType);
    return fmt::format("Produce {} units  of {}", left, visuals ? visuals->name : std::string());
}

int ProduceUnitStep::Produced() const {
    return GameSettings::GetSetting<PlayerStats>()->GetIntValue(
        CollectedValueType::ProduceVehicles, CollectedContainerType::Total, _line->ProductionTypeUniqueIdStr());
}

Task<> ProduceUnitStep::StartStepTasks() {
    co_await TutorialWindows::OpenTopHud(ShowsTasks(_taskDisplayType));
    TutorialMessageDisposableWrapper message;
    if (_taskDisplayType == TaskDisplayType::TutorialMessage)
        co_await message.ShowInfoMessage([this] { return Message(_numRequiredUnits, _numRequiredUnits); }, Placement);

    const Subscription arrow = ArrowPulseWhenTapRequiredTask(*_line, 0);
    // Fixed once the message is up, so units made before that do not count. With 40 produced and 5
    // required the goal is 45, and at 42 the text counts 3 left.
    const int goal = Produced() + _numRequiredUnits;
    const Subscription counting =
        Observables::EveryValueChanged([this] { return Produced(); }).Subscribe([&](int produced) {
            message.SetText([this, left = goal - produced] { return Message(left, _numRequiredUnits); });
        });
    co_await WaitUntil([&] { return Produced() >= goal; });
    Dispose();
}
