/*
 * Registers the interstitial settings with reflection, each under a string equal to its member's
 * name, misspellings included. The string is separate text: renaming a member leaves it unchanged.
 */
#include "ads/InterstitialSettings.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(InterstitialSettings) {
    // A field added to the class stays unknown to reflection until it gets its own line here.
    type.Base<ASetting>()
        .Field("ShowInterstitialAfterDeclineDroneReward",
               &InterstitialSettings::ShowInterstitialAfterDeclineDroneReward)
        .Field("ShowInterstitialAfterRewardClaim", &InterstitialSettings::ShowInterstitialAfterRewardClaim)
        .Field("NumRewardClaimsWithoutInterstitial", &InterstitialSettings::NumRewardClaimsWithoutInterstitial)
        .Field("RankFromWhichToShowInterstitial", &InterstitialSettings::RankFromWhichToShowInterstitial)
        .Field("MissionFromWhichToShowInterstitial", &InterstitialSettings::MissionFromWhichToShowInterstitial)
        .Field("MinimumDelayBetweeenInsterstitialsSeconds",
               &InterstitialSettings::MinimumDelayBetweeenInsterstitialsSeconds)
        .Field("AbTestAllowInterstitalAds", &InterstitialSettings::AbTestAllowInterstitalAds);
}
