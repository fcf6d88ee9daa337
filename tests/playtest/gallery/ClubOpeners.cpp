#include <nlohmann/json.hpp>

#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "framework/systems/Systems.h"
#include "playtest/Playtest.h"
#include "playtest/gallery/Gallery.h"
#include "tools/cheats/Cheats.h"

// The second club, at the rank that opens it and without the chests of the ranks before.
GALLERY_OPENER(SecondClub) {
    const AssemblySite& club = *Cheats::Company().GetAssemblySite(1, true);
    Cheats::Company().SetPrestigeLevelIndex(club.SortedAssemblyLines().front()->UnlockPrestige - 1);
    game.Run("cheat ReloadGameplay");
    // The welcome offer comes first.
    game.Run("until window SpecialOfferWindow");
    game.Wait(0.5);
    game.Tap("Close");
    if (!Systems::Get<AssemblySiteSystem>()->TrySwitchSite(1)) throw PlaytestFailure("the second club is not open");
}
