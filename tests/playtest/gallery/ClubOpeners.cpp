#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "framework/systems/Systems.h"
#include "playtest/Playtest.h"
#include "playtest/gallery/Gallery.h"
#include "tools/cheats/Cheats.h"

namespace {

// A later club, at the rank that opens it and without the chests of the ranks before.
void OpenClub(Playtest& game, int index) {
    const AssemblySite* club = Cheats::Company().GetAssemblySite(index);
    if (!club) throw PlaytestFailure("the company has no such club");
    Gallery::ReloadAtRank(game, club->SortedAssemblyLines().front()->UnlockPrestige);
    if (!Systems::Get<AssemblySiteSystem>()->TrySwitchSite(index)) throw PlaytestFailure("the club is not open");
}

}  // namespace

GALLERY_OPENER(SecondClub) { OpenClub(game, 1); }
GALLERY_OPENER(ThirdClub) { OpenClub(game, 2); }
GALLERY_OPENER(FourthClub) { OpenClub(game, 3); }
GALLERY_OPENER(FifthClub) { OpenClub(game, 4); }
