/*
 * Turns the remote balance into a table of gift sets and finds the set for a rank and a cycle.
 * Loading replaces the whole table, while a config without the section leaves the present one
 * alone. Lookups return a pointer into the table, so it must not be kept across a load.
 */
#include "rewards/gifts/FreeGiftsSettings.h"

#include <algorithm>

#include "config/JsonRewardTypeExtension.h"
#include "config/RemoteConfigDto.h"
#include "engine/core/reflection/Describe.h"
#include "rewards/Reward.h"

DESCRIBE(FreeGiftConfig) {
    type.Field("rankFrom", &FreeGiftConfig::rankFrom)
        .Field("rankTo", &FreeGiftConfig::rankTo)
        .Field("cycle", &FreeGiftConfig::cycle)
        .Field("cooldownHours", &FreeGiftConfig::cooldownHours)
        .Field("gifts", &FreeGiftConfig::gifts)
        .Field("points", &FreeGiftConfig::points);
}

DESCRIBE(FreeGiftsSettings) { type.Base<Object>().Field("giftsCollection", &FreeGiftsSettings::_giftsCollection); }

void FreeGiftsSettings::LoadRemoteConfig(const std::string& company, const RemoteConfigDto& remoteConfigDto) {
    if (!remoteConfigDto.FreeGifts) return RemoteConfigDto::ReportMissing("Free Gifts");

    // Built aside and moved in at the end, so an exception halfway leaves the old table whole.
    std::vector<FreeGiftConfig> table;
    for (const FreeGiftTierDto& entry : remoteConfigDto.FreeGifts->Entries) {
        FreeGiftConfig set{.rankFrom = entry.RankFrom,
                           .rankTo = entry.RankTo,
                           .cycle = entry.Cycle,
                           .cooldownHours = entry.CooldownHours,
                           .points = entry.Points};
        for (const RewardDto& gift : entry.Gifts) {
            auto reward = JsonRewardTypeExtension::CreateRewardInstance(gift.RewardType, gift.RewardAmount, company,
                                                                        gift.BoxTypeId);
            // A gift that cannot be made is left out, and those after it move up one place.
            if (reward) set.gifts.emplace_back(std::move(reward));
        }
        // A set without a single usable gift is dropped, so the lookup does not find it.
        if (!set.gifts.empty()) table.push_back(std::move(set));
    }
    _giftsCollection = std::move(table);
}

const FreeGiftConfig* FreeGiftsSettings::GetCurrentGifts(int rank, int cycle) const {
    if (_giftsCollection.empty()) return nullptr;
    // Cycles count from 0, so the highest one plus 1 is the length of the round.
    const int cycles = std::ranges::max(_giftsCollection, {}, &FreeGiftConfig::cycle).cycle + 1;
    // A negative count never comes from the game; keep it within the table all the same.
    const int wanted = cycles > 0 ? (cycle % cycles + cycles) % cycles : 0;
    const auto set = std::ranges::find_if(_giftsCollection, [&](const FreeGiftConfig& one) {
        // Both ends of the range belong to it. Where ranges overlap, the earlier set in the table
        // wins.
        return one.rankFrom <= rank && rank <= one.rankTo && one.cycle == wanted;
    });
    return set != _giftsCollection.end() ? &*set : nullptr;
}
