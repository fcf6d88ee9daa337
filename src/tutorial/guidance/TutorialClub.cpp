/*
 * Answers the tutorial's questions about the running game by asking the site, objective, input and
 * camera systems, and keeps no state of its own. The lookups of sites, stages and elements start
 * from Company(), which needs a current company, so code that may run during a reload asks
 * HasCompany() first, as CanBuy does.
 */
#include "tutorial/guidance/TutorialClub.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "framework/systems/Systems.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "world/input/CameraSystem.h"
#include "world/input/InputSystem.h"

void TutorialClub::AllowGestures(KeyFunction gestures) {
    if (const auto input = Systems::Find<InputSystem>()) input->SetUnlockedKeyFunctions(gestures);
}

bool TutorialClub::HasCompany() {
    const auto sites = Systems::Find<AssemblySiteSystem>();
    return sites && sites->CurrentAssemblyCompany();
}

AssemblyCompany& TutorialClub::Company() { return *Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany(); }

AssemblySite& TutorialClub::FirstSite() { return *Company().GetAssemblySite(0, true); }

// at() throws for an index that the sorted stages lack, so callers get a reference without a test
// of their own.
AssemblyLine& TutorialClub::Line(int index) { return *FirstSite().SortedAssemblyLines().at(index); }

bool TutorialClub::CanBuy(const AssemblyLine& line) {
    // HasCompany() has to come first, as it guards the Company() call behind it. Cash equal to the
    // cost is enough: 100 buys a stage that costs 100.
    return HasCompany() && !line.Unlocked() && Company().SoftCurrency.Value() >= line.GetUnlockCostSoft();
}

AssemblyElement& TutorialClub::Element(const AssemblyElementId& id) {
    const AssemblySite& site = *Company().GetAssemblySite(id.factoryIndex, true);
    if (AssemblyElement* element = site.GetManagable(id.assemblyType, id.lineIndex)) return *element;
    throw std::out_of_range("The tutorial needs " + id.ToString());
}

std::shared_ptr<Objective> TutorialClub::FindObjective(std::string_view id) {
    // The first match wins. GetObjective turns the null for an unknown id into an exception.
    for (const ObjectivePtr& objective : Systems::Get<ObjectiveSystem>()->AllPrestigeObjectives) {
        if (objective->ObjectiveId == id) return objective;
    }
    return nullptr;
}

bool TutorialClub::IsOnShow(const std::shared_ptr<Objective>& objective) {
    return Systems::Get<ObjectiveSystem>()->CurrentPrestigeObjectives.Contains(objective);
}

Ref<Camera> TutorialClub::WorldCamera() { return Systems::Get<CameraSystem>()->MainCam().GetCamera(); }

Task<> TutorialClub::Focus(const AssemblyElementId& id, bool moveSideways, bool zoom) {
    return Systems::Get<AssemblySiteSystem>()->FocusTo(id.factoryIndex, id.assemblyType, id.lineIndex, moveSideways, {},
                                                       zoom);
}
