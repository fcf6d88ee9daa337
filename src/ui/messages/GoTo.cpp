#include "ui/messages/GoTo.h"

#include "economy/systems/AssemblySiteSystem.h"
#include "framework/systems/Systems.h"
#include "ui/window/CanvasUISystem.h"

void GoToMainScreen::Execute() { Systems::Get<CanvasUISystem>()->CloseAll(false, false, true); }

void GoToAssemblySite::Execute() {
    const ProductionTypeCategoryEnum category = _productCategoryEnum;
    GoToMainScreen().Execute();
    Systems::Get<AssemblySiteSystem>()->TrySwitchSite(category);
}
