/*
 * Answers lookups of the maker's other games from the reflected settings list. Ids gives the
 * identifiers in list order, and Find turns one back into its Game by a linear search, where the
 * first of two equal ids wins.
 */
#include "ads/HouseAdsSettings.h"

#include <algorithm>

#include "engine/core/reflection/Describe.h"
#include "framework/settings/GameSettings.h"

DESCRIBE(HouseAdsSettings::Game) {
    type.Field("id", &Game::id)
        .Field("title", &Game::title)
        .Field("taglineKey", &Game::taglineKey)
        .Field("icon", &Game::icon)
        .Field("tone", &Game::tone);
}

DESCRIBE(HouseAdsSettings) { type.Base<ASetting>().Field("games", &HouseAdsSettings::games); }

const HouseAdsSettings& HouseAdsSettings::Current() { return *GameSettings::GetSetting<HouseAdsSettings>(); }

const HouseAdsSettings::Game& HouseAdsSettings::Find(const std::string& id) const {
    // Static, so the reference returned for an empty list stays valid after the call.
    static const Game none{"none", "Lurvan Nights", "house_ad_tagline_default", "emoji:🪩", "violet"};
    const auto found = std::ranges::find(games, id, &Game::id);
    if (found != games.end()) return *found;
    // With games a and b, asking for x yields a.
    return games.empty() ? none : games.front();
}

std::vector<std::string> HouseAdsSettings::Ids() const {
    std::vector<std::string> ids;
    for (const Game& game : games) ids.push_back(game.id);
    return ids;
}
