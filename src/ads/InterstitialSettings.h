/*
 * Supplies the thresholds that InterstitialsSystem reads afresh at each attempt.
 */
#pragma once

#include "framework/settings/ASetting.h"

// When adverts may interrupt the game.
class InterstitialSettings : public ASetting {
    REFLECTED(InterstitialSettings);

    bool ShowInterstitialAfterDeclineDroneReward = true;
    bool ShowInterstitialAfterRewardClaim = false;
    // Claims let pass before an attempt: with 2, every third claim tries one.
    int NumRewardClaimsWithoutInterstitial = 0;
    int RankFromWhichToShowInterstitial = 4;
    int MissionFromWhichToShowInterstitial = 1;
    float MinimumDelayBetweeenInsterstitialsSeconds = 30;
    bool AbTestAllowInterstitalAds = false;
};
