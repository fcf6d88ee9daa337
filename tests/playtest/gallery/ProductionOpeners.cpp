/*
 * Both openers change the company that the cheats work on and open no window: one adds manager
 * cards for a line, the other renews the booster.
 */
#include "economy/company/AssemblyCompany.h"
#include "economy/managers/ManagersCollection.h"
#include "playtest/gallery/Gallery.h"
#include "tools/cheats/Cheats.h"

GALLERY_OPENER(PromotableDancer) {
    AssemblyCompany& company = Cheats::Company();
    const ManagerId dancer{AssemblyElementId::OfLine(company.Name(), 0, 0), ManagerBonusType::ProductionBoost};
    company.PlayerCollectibles().AddManagerCard(dancer, ManagerRarity::Common, 20);
}

GALLERY_OPENER(BoostedClub) { Cheats::Company().RenewBooster(); }
