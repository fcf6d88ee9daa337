#pragma once

#include <string>
#include <vector>

#include "framework/settings/ASetting.h"

// The maker's other games, as the placeholder ads present them. No ad network is called: these are all there is.
class HouseAdsSettings : public ASetting {
    REFLECTED(HouseAdsSettings);

    struct Game {
        REFLECTED_RECORD(Game);

        // The creative's identifier in the mediation's reports.
        std::string id;
        std::string title;
        // A text key.
        std::string taglineKey;
        std::string icon;
        // The kit's tone of its panel.
        std::string tone = "violet";
    };

    static const HouseAdsSettings& Current();
    // The first game when the id is unknown.
    const Game& Find(const std::string& id) const;
    std::vector<std::string> Ids() const;

    std::vector<Game> games;
};
