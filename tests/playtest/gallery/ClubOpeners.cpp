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
    Gallery::ReloadAtRank(game, club.SortedAssemblyLines().front()->UnlockPrestige);
    if (!Systems::Get<AssemblySiteSystem>()->TrySwitchSite(1)) throw PlaytestFailure("the second club is not open");
}
