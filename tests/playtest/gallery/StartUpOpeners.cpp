/*
 * Brings up screens from the start of the game: the main company's splash, the update dialog and
 * whatever answers the stuck-loading event.
 */
#include "economy/company/AssemblyCompanyConfigs.h"
#include "engine/core/async/Task.h"
#include "flow/GameFlowEvents.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "playtest/gallery/Gallery.h"
#include "ui/window/CanvasUISystem.h"

GALLERY_OPENER(LoadingSplash) {
    Systems::Get<CanvasUISystem>()->OpenSplash(
        *GameSettings::GetSetting<AssemblyCompanyConfigs>()->MainCompanyTemplate());
}

GALLERY_OPENER(StuckLoading) { EventsManager::SendEvent<LoadingStuckGameEvent>(); }
// The task is let go, so the opener does not wait for it to finish.
GALLERY_OPENER(UpdateWindow) { Systems::Get<CanvasUISystem>()->OpenUpdateDialog(false).Forget(); }
