/*
 * Guides the player through upgrading an element: first to its level button, then to the upgrade
 * button in its window. UpgradeGuide holds the arrow, spotlight and message for both steps and
 * drops them when it goes out of scope. One step follows an objective and reports its stages as
 * events; the other aims at a fixed level, locks other elements and keeps the cash sufficient.
 * Both compare live levels after their waits, since the level can change during any of them.
 */
#include "tutorial/steps/UpgradeSteps.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/elements/AssemblyElement.h"
#include "rewards/objectives/kinds/UpgradeAssemblyElementObjective.h"
#include "tutorial/guidance/ArrowTasks.h"
#include "tutorial/guidance/TutorialClub.h"
#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/scenario/TutorialMessageDisposableWrapper.h"
#include "windows/production/AssemblyLineWindow.h"
#include "windows/production/AssemblyTransportWindow.h"

using enum RegisteredElementType;

namespace {

// The arrow, the spotlight and the message of a lesson, which end with it.
class UpgradeGuide {
public:
    // Keeps a reference to the lesson, which must outlive the guide; both steps pass their own
    // member.
    UpgradeGuide(AssemblyElement& element, const UpgradeLesson& lesson)
        : _type(element.GetAssemblyType()),
          _lesson(lesson),
          _arrow(ArrowToUpgrade(element, TutorialSettings::Get().ArrowUpgradeAssemblyToLevel)) {
        if (lesson.useTutorialShadow) _spotlight = TutorialElements::Spotlight({AssemblyLevelButton, element.IdText()});
    }

    // Ends when the player has.
    Task<> AskToOpenWindow() {
        using Place = TutorialMessagePlacementEnum;
        // Each type has its own window and message placement. This is no coroutine, so the message
        // starts and an unknown type throws at the call, not when the task is awaited.
        switch (_type) {
            case AssemblyType::Line: return Ask<IAssemblyLineWindow>(Place::UpgradeLineOpenWindow);
            case AssemblyType::Train: return Ask<IAssemblyTrainWindow>(Place::UpgradeTrainOpenWindow);
            case AssemblyType::Crane: return Ask<IAssemblyCraneWindow>(Place::UpgradeCraneOpenWindow);
        }
        throw std::out_of_range("assemblyType");
    }

    // A lesson with nothing more to say in the window keeps its first words up meanwhile.
    void AskToUpgrade() { Say(_lesson.messageInWindow, TutorialMessagePlacementEnum::UpgradeAssemblyClickUpgrade); }
    void CloseMessage() { _message.CloseInfoMessage(); }

private:
    template <class Window>
    Task<> Ask(TutorialMessagePlacementEnum placement) {
        Say(_lesson.message, placement);
        return TutorialWindows::Opened<Window>();
    }

    void Say(const std::string& key, TutorialMessagePlacementEnum placement) {
        // Does not wait for the message to appear, so the caller can watch for the window at once.
        // An empty key leaves the message already on screen untouched.
        if (ShowsMessage(_lesson.display) && !key.empty()) _message.ShowInfoMessage(key, placement).Forget();
    }

    AssemblyType _type;
    const UpgradeLesson& _lesson;
    Subscription _arrow;
    Subscription _spotlight;
    TutorialMessageDisposableWrapper _message;
};

}  // namespace

Task<> UpgradeAssemblyToLevelObjectiveStep::StartStepTasks() {
    using enum TutorialStepState;
    constexpr auto Scenario = TutorialScenarioEnum::FirstPrestige;
    const Ref<AssemblyElement> element = &TutorialClub::Element(_objective->TargetId());
    // Read before the first wait, so an upgrade made while the HUD opens or the camera moves still
    // counts.
    const int initialLevel = element->Level().Value();
    const RegisteredElementId objectiveButton{ObjectiveButton, _objective->ObjectiveId};

    // Hidden before the HUD opens, so the button does not show up there first.
    TutorialElements::Set({objectiveButton}, RegisteredElementState::NonVisible);
    co_await TutorialWindows::OpenTopHud(ShowsTasks(_lesson.display));
    if (element->Level().Value() >= _objective->TargetLevel()) co_return;
    if (_lesson.autoFocus) co_await TutorialClub::Focus(element->ManageableID(), true, _lesson.focusWithFovChange);

    UpgradeGuide guide(*element, _lesson);
    TrySendStepEvent("tut_pl1_upgrade_1", Scenario, Started);
    co_await guide.AskToOpenWindow();
    TrySendStepEvent("tut_pl1_upgrade_1", Scenario, Completed);

    guide.AskToUpgrade();
    TrySendStepEvent("tut_pl1_upgrade_2", Scenario, Started);
    TutorialElements::Remember(TutorialElements::WindowExtras(element->GetAssemblyType()));
    // One level is enough to end the lesson's message. From level 1 with a target of 5, it closes
    // at 2 and the last wait runs on until the objective is completed.
    co_await WaitUntil([&] { return element->Level().Value() > initialLevel; });
    TrySendStepEvent("tut_pl1_upgrade_2", Scenario, Completed);

    TutorialElements::Disable({objectiveButton});
    guide.CloseMessage();
    co_await WaitUntil([this] { return _objective->IsCompleted(); });
}

Task<> UpgradeAssemblyToLevelStep::StartStepTasks() {
    const AssemblyType type = _elementId.assemblyType;
    // Must come before the Enable below, which opens just the two buttons this step needs.
    TutorialElements::DisableReleased();
    TutorialElements::Enable(
        {{AssemblyLevelButton, _elementId.ToString()}, TutorialElements::OfWindow(UpgradeButton, type)});
    co_await TutorialWindows::OpenTopHud(ShowsTasks(_lesson.display));

    // The level is checked anew before each stage, because the target may be reached while an
    // earlier one is awaited. If it was reached from the start, only the close button is released.
    if (!IsReached()) TopUpCash();
    if (!IsReached() && _lesson.autoFocus) co_await TutorialClub::Focus(_elementId, false, _lesson.focusWithFovChange);
    if (!IsReached()) co_await LeadToUpgrade();
    TutorialElements::Enable({TutorialElements::OfWindow(AssemblyWindowCloseButton, type)});
}

Task<> UpgradeAssemblyToLevelStep::LeadToUpgrade() {
    // Started once and awaited twice: beside the window, in case the level is reached without it,
    // and then for the upgrade itself.
    const Task<> reached = WaitUntil([this] { return IsReached(); });
    UpgradeGuide guide(TutorialClub::Element(_elementId), _lesson);
    co_await WhenAny(guide.AskToOpenWindow(), reached);
    if (IsReached()) co_return;
    guide.AskToUpgrade();
    // Checked again because cash may have been spent on the way to the window.
    TopUpCash();
    co_await reached;
}

// The company is tested first, since the element is looked up only when there is one.
bool UpgradeAssemblyToLevelStep::IsReached() const {
    // Its wait may be asked once more while a reload tears the club down.
    return TutorialClub::HasCompany() && TutorialClub::Element(_elementId).Level().Value() >= _targetLevel;
}

// Sets the balance instead of adding to it. With 300 required and a default of 120, a balance of
// 250 becomes 420, while 300 or more is left alone.
void UpgradeAssemblyToLevelStep::TopUpCash() const {
    AssemblyCompany& company = TutorialClub::Company();
    if (company.SoftCurrency.Value() < _requiredCash)
        company.SoftCurrency.SetValue(_requiredCash + company.GetDefaultSoftCurrency());
}
