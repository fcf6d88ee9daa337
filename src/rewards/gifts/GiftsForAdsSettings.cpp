/*
 * Fills the row of gifts for videos and its main prize from the remote balance. A config without
 * the section changes nothing, so the values already held, such as the cooldown of 24 hours, stay
 * in force.
 */
#include "rewards/gifts/GiftsForAdsSettings.h"

#include "config/JsonRewardTypeExtension.h"
#include "config/RemoteConfigDto.h"
#include "engine/core/reflection/Describe.h"
#include "rewards/Reward.h"
#include "rewards/chests/BoxReward.h"

DESCRIBE(GiftsForAdsSettings::RewardWithMedals) {
    type.Field("rewardData", &GiftsForAdsSettings::RewardWithMedals::RewardData)
        .Field("medals", &GiftsForAdsSettings::RewardWithMedals::Medals);
}

DESCRIBE(GiftsForAdsSettings) {
    type.Base<ASetting>()
        .Field("cooldown", &GiftsForAdsSettings::_cooldown)
        .Field("mainPrizeChest", &GiftsForAdsSettings::_mainPrizeChest)
        .Field("subRewards", &GiftsForAdsSettings::_subRewards)
        .Field("overrideBoxTypeId", &GiftsForAdsSettings::_overrideBoxTypeId)
        .Field("boxTypeId", &GiftsForAdsSettings::_boxTypeId);
}

void GiftsForAdsSettings::LoadRemoteConfig(const std::string& company, const RemoteConfigDto& remoteConfigDto) {
    if (!remoteConfigDto.GiftsForAds) return RemoteConfigDto::ReportMissing("Gifts For Ads");
    const GiftsForAdsDto& section = *remoteConfigDto.GiftsForAds;
    _cooldown = section.Cooldown;

    // The chest is made at run time only; its name is enough to tell what it is.
    RewardData mainPrize;
    // The override replaces only the chest; its medals still come from the balance.
    mainPrize.SetReward(BoxReward::CreateReward(_overrideBoxTypeId ? _boxTypeId : section.MainPrizeChestType, company));
    mainPrize.RewardTypeName = mainPrize.RewardType();
    _mainPrizeChest = {std::move(mainPrize), section.MainPrizePoints};

    // Cleared first, so a second load replaces the row and does not lengthen it.
    _subRewards.clear();
    for (const SubRewardDto& entry : section.SubRewards) {
        auto reward = JsonRewardTypeExtension::CreateRewardInstance(entry.RewardType, entry.RewardAmount, company,
                                                                    entry.BoxTypeId);
        // A reward that cannot be made is skipped, and later ones move up. The saved progress of
        // the row is an index into this list, so the order of entries matters.
        if (reward) _subRewards.push_back({RewardData(std::move(reward)), entry.Points});
    }
}
