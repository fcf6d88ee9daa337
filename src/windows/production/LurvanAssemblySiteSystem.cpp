/*
 * Opens the window of a line with the camera framed so that the line lies halfway between a lower
 * pivot and the top HUD. The current company decides which lower pivot counts, and
 * ProductionWindows does the opening.
 */
#include "windows/production/LurvanAssemblySiteSystem.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "engine/app/Screen.h"
#include "engine/core/reflection/Describe.h"
#include "framework/systems/Systems.h"
#include "ui/screen/ScreenAreaSystem.h"
#include "windows/production/ProductionWindows.h"

namespace {

constexpr Vector3 StageOffset{15, 0, 0};

}  // namespace

DESCRIBE(LurvanAssemblySiteSystem) { type.Base<AssemblySiteSystem>(); }

void LurvanAssemblySiteSystem::OpenLineWindow(AssemblyLine& line) {
    const AssemblyCompany& company = *CurrentAssemblyCompany();
    // An event company never counts as first rank, whatever its prestige level.
    const bool isFirstRank = !company.IsEvent() && company.PrestigeLevel() == 1;
    const PivotPlacement lower = isFirstRank ? PivotPlacement::TutorialLineOverview : PivotPlacement::LineOverview;
    const float middle = Systems::Get<ScreenAreaSystem>()->GetPointBetweenPivots(lower, PivotPlacement::TopHud, 0.5f);
    // The midpoint is divided by the screen height to get a fraction: 1200 on a screen 2000 high
    // gives 0.6.
    ProductionWindows::OpenLineWindow(
        line, {GetObjectById(line.ManageableID()), StageOffset, {0.5f, middle / static_cast<float>(Screen::Height())}});
}
