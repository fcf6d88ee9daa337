#include <nlohmann/json.hpp>

#include "economy/company/AssemblyCompany.h"
#include "events/company/TimedEventCompanySettings.h"
#include "events/company/TimedEventCompanySystem.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "playtest/Playtest.h"
#include "playtest/gallery/Gallery.h"
#include "tools/cheats/Cheats.h"

GALLERY_OPENER(EventAnnouncement) {
    Cheats::Company().SetPrestigeLevelIndex(GameSettings::GetSetting<TimedEventCompanySettings>()->RequiredRank() - 1);
    game.Run("cheat ReloadGameplay");
    // The welcome offer comes first.
    game.Run("until window SpecialOfferWindow");
    game.Wait(0.5);
    game.Tap("Close");
}

GALLERY_OPENER(FourthEventRank) { Systems::Get<TimedEventCompanySystem>()->SetLastSavedEventPrestige(4); }
