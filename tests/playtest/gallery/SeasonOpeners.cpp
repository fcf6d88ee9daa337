#include <nlohmann/json.hpp>
#include <utility>

#include "config/DebugSettings.h"
#include "economy/company/AssemblyCompany.h"
#include "events/season/SeasonPassSettings.h"
#include "events/season/SeasonPassSystem.h"
#include "events/season/SeasonPassVersionSystem.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "playtest/Playtest.h"
#include "playtest/gallery/Gallery.h"
#include "tools/cheats/Cheats.h"

namespace {

SeasonPassSystem& Seasons() { return *Systems::Get<SeasonPassSystem>(); }

}  // namespace

// The rank at which the season pass opens, so that its shortcuts show.
GALLERY_OPENER(SeasonPassRank) {
    Cheats::Company().SetPrestigeLevelIndex(SeasonPassSystem::Settings().RequiredRank() - 1);
    game.Run("cheat ReloadGameplay");
    game.Wait(1);
    game.Run("until ready");
}

// A few missions done: some tiers reached, one mission ready to claim. Done behind the scenes, they raise no toasts,
// which would stand over every picture that follows.
GALLERY_OPENER(SeasonPassProgress) {
    bool& quiet = GameSettings::GetSetting<DebugSettings>()->disableToasts;
    const bool wasQuiet = std::exchange(quiet, true);
    for (int claims = 0; claims < 20 && Seasons().CurrentTier() < 3; ++claims) {
        const ObjectivePtr mission = Seasons().CurrentObjectives()[0];
        mission->SetCompleted(true);
        mission->ClaimReward(std::nullopt);
    }
    Seasons().CurrentObjectives()[1]->SetCompleted(true);
    quiet = wasQuiet;
}

// The purchase window as it was before the carousel.
GALLERY_OPENER(OlderPremiumOffer) {
    SeasonPassVersionSystem& versions = *Systems::Get<SeasonPassVersionSystem>();
    versions.SwitchSeasonPassVersion(SeasonPassOfferVersion::Old);
    Seasons().OpenSeasonPassPurchaseWindow();
    versions.SwitchSeasonPassVersion(SeasonPassOfferVersion::Carousel);
}
