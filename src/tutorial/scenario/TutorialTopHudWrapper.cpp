/*
 * Brings up the top HUD when a step needs it, or leaves the one on screen, and sets its
 * objectives' panel to react or to be out of sight.
 */
#include "tutorial/scenario/TutorialTopHudWrapper.h"

#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "ui/hud/top/TopHudView.h"

namespace {

void SetObjectivesPanel(bool open) {
    using enum RegisteredElementState;
    if (const auto panel = TutorialElements::Find(RegisteredElementType::ObjectivePanel))
        panel->SetState(open ? Interactive : NonVisible);
}

}  // namespace

Task<> TutorialTopHudWrapper::Open(bool openObjectives) {
    if (TutorialWindows::IsShown<ITopHudView>()) {
        SetObjectivesPanel(openObjectives);
        return Task<>::Completed();
    }
    Systems::Get<CanvasUISystem>()->OpenTopHud();
    // The panel, if registered by now, is set before the wait, so its state does not depend on the
    // HUD having finished opening.
    SetObjectivesPanel(openObjectives);
    return TutorialWindows::Opened<ITopHudView>();
}
