#include "tutorial/TutorialGuide.h"

#include "tutorial/TutorialSystem.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/overlay/TutorialArrow.h"
#include "tutorial/overlay/TutorialMessage.h"
#include "tutorial/overlay/TutorialNewLurvanPopup.h"
#include "tutorial/overlay/TutorialWindow.h"

bool TutorialGuide::IsRunning() {
    const Ref<TutorialSystem> tutorial = Systems::Find<TutorialSystem>();
    return tutorial && tutorial->RunningScenario();
}

std::vector<Vector2> TutorialGuide::ArrowTargets() {
    const Ref<TutorialSystem> tutorial = Systems::Find<TutorialSystem>();
    const Ref<TutorialArrow> arrow = tutorial ? tutorial->GetTutorialArrow() : nullptr;
    if (!arrow || !arrow->IsDisplayed()) return {};
    return {arrow->TargetOnScreen()};
}

bool TutorialGuide::WaitsForTap() {
    using namespace TutorialWindows;
    const Ref<TutorialMessage> message = Find<TutorialMessage>();
    const Ref<TutorialWindow> window = Find<TutorialWindow>();
    return (message && message->WaitsForTap()) || (window && window->WaitsForTap()) ||
           IsShown<TutorialNewLurvanPopup>();
}
