/*
 * Sets up the fourth rank's objectives, completes one of them, or plays the rank-up animation.
 */
#include "economy/company/AssemblyCompany.h"
#include "framework/systems/Systems.h"
#include "playtest/gallery/Gallery.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "tools/cheats/Cheats.h"
#include "ui/window/CanvasUISystem.h"
#include "windows/rank/LurvanRankUpAnimationCommand.h"

// Three cards and the skip offer, without the chests of the ranks before.
GALLERY_OPENER(FourthRankObjectives) {
    AssemblyCompany& company = Cheats::Company();
    // Levels count from zero, so index 3 is the fourth rank; the same index must pick the
    // objectives below.
    company.SetPrestigeLevelIndex(3);
    Systems::Get<ObjectiveSystem>()->SetObjectivesForPrestige(company.GetPrestigeObjectives(3));
    Systems::Get<CanvasUISystem>()->CloseDialog({.DialogName = "TopHudView", .Animate = false});
    Systems::Get<CanvasUISystem>()->OpenTopHud();
}

// Needs at least three current objectives, as it completes the third.
GALLERY_OPENER(OneObjectiveDone) { Systems::Get<ObjectiveSystem>()->CurrentPrestigeObjectives[2]->SetCompleted(true); }

GALLERY_OPENER(RankUpShow) {
    Systems::Get<AnimationSystem>()->Animate(std::make_shared<LurvanRankUpAnimationCommand>(5, &Cheats::Company()));
}
