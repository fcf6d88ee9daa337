#include "economy/company/AssemblyCompany.h"
#include "economy/managers/ManagersCollection.h"
#include "playtest/gallery/Gallery.h"
#include "tools/cheats/Cheats.h"
#include "windows/managers/list/ManagersWindowMediator.h"

// With a few of the first club's managers hired, some of them ready for a promotion.
GALLERY_OPENER(ManagersWindow) {
    AssemblyCompany& company = Cheats::Company();
    for (int hired = 0; const auto& config : company.GetAllManagerConfigs()) {
        if (config->Rank > 4 || config->FactoryIndex() > 0 || (config->IsLineId() && config->LineIndex() == 1))
            continue;
        company.PlayerCollectibles().AddManagerCard(config->ID(), config->Rarity,
                                                    config->IsLineId() || ++hired % 2 ? 9 : 2);
    }
    OpenManagersWindow();
}
