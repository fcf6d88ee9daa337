/*
 * Reloads the game at the rank that the timed event requires, or sets the last saved event
 * prestige directly to 4.
 */
#include "events/company/TimedEventCompanySettings.h"
#include "events/company/TimedEventCompanySystem.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "playtest/gallery/Gallery.h"

GALLERY_OPENER(EventAnnouncement) {
    Gallery::ReloadAtRank(game, GameSettings::GetSetting<TimedEventCompanySettings>()->RequiredRank());
}

GALLERY_OPENER(FourthEventRank) { Systems::Get<TimedEventCompanySystem>()->SetLastSavedEventPrestige(4); }
