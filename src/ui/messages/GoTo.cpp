/*
 * Carries out each jump by closing windows, opening one or sending an event, through systems
 * looked up at the moment of the call.
 */
#include "ui/messages/GoTo.h"

#include "economy/systems/AssemblySiteSystem.h"
#include "events/company/TimedEventCompanySystem.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "ui/window/CanvasUISystem.h"
#include "windows/season/SeasonPassWindowMediator.h"

void GoToMainScreen::Execute() { Systems::Get<CanvasUISystem>()->CloseAll(false, false, true); }

void GoToEventWindow::Execute() {
    const Ref<TimedEventCompanySystem> events = Systems::Get<TimedEventCompanySystem>();
    events->OpenEventCompanyPopup(events->CurrentInstance(), false);
}

void GoToFreeGifts::Execute() {
    if (!Systems::Get<CanvasUISystem>()->GetWindowInstance<SeasonPassWindow>())
        return OpenSeasonPassWindow(SeasonPassWindowPanel::FreeGifts);
    EventsManager::SendEvent(SeasonPassWindow::SwitchSeasonPassTab(SeasonPassWindowPanel::FreeGifts));
}

void GoToAssemblySite::Execute() {
    // Copied before the windows close, so that nothing here reads this object after CloseAll, even
    // if closing them destroys whatever owns it.
    const ProductionTypeCategoryEnum category = _productCategoryEnum;
    GoToMainScreen().Execute();
    Systems::Get<AssemblySiteSystem>()->TrySwitchSite(category);
}
