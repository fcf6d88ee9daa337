/*
 * Gives each ad request its two labels, where it was asked for and what it pays; the ad events
 * carry both to their listeners. The enums are described to reflection, which lets VideoAd write a
 * placement's name into its log.
 */
#pragma once

#include "engine/core/reflection/Enum.h"

// Where in the game an ad is shown. Reports carry these names, spelling included.
enum class VideoPlacement {
    Video_Boost_Tier1 = 0,
    Video_Boost_Tier2 = 1,
    Video_Boost_Tier3 = 2,
    Video_Drone_Coins = 3,
    Video_Drone_Manager = 4,
    Video_Drone_Research = 5,
    Video_Store_DailyChest = 6,
    Video_Store_DailyManager = 7,
    Video_Store_DailyGold = 8,
    Video_Store_DailyResearch = 9,
    Video_OfflineCoinsMultiplier = 10,
    // Numbers follow no grouping: this one stands apart from the other daily store placements at 6
    // to 9. A new placement takes the next free number, 20.
    Video_Store_DailyTrophies = 11,
    Video_FreeTimeWarp = 12,
    Intersitial_RejectDroneAd = 13,
    Interstitial_RewardClaim = 14,
    SeasonPassGiftsForAds = 15,
    Video_Store_DailyRefresh = 16,
    LuckyWheel_FreeSpin = 17,
    LuckyWheel_DoubleReward = 18,
    Video_Boost_Line = 19,
};
// Repeats the enumerators by hand, so a new one must be added here too.
DESCRIBE_ENUM(VideoPlacement, Video_Boost_Tier1, Video_Boost_Tier2, Video_Boost_Tier3, Video_Drone_Coins,
              Video_Drone_Manager, Video_Drone_Research, Video_Store_DailyChest, Video_Store_DailyManager,
              Video_Store_DailyGold, Video_Store_DailyResearch, Video_OfflineCoinsMultiplier, Video_Store_DailyTrophies,
              Video_FreeTimeWarp, Intersitial_RejectDroneAd, Interstitial_RewardClaim, SeasonPassGiftsForAds,
              Video_Store_DailyRefresh, LuckyWheel_FreeSpin, LuckyWheel_DoubleReward, Video_Boost_Line);

// What an ad pays for.
enum class AdRewardType {
    // Used by InterstitialsSystem, whose ads pay nothing.
    None = 0,
    Booster = 1,
    Chest = 2,
    Airdrop = 3,
    CoinsMultiplier = 4,
    ManagerCards = 5,
    Gold = 6,
    Research = 7,
    Trophies = 8,
    TimeWarp = 9,
    FreeSpin = 10,
    LuckyWheelDoubleReward = 11,
};
DESCRIBE_ENUM(AdRewardType, None, Booster, Chest, Airdrop, CoinsMultiplier, ManagerCards, Gold, Research, Trophies,
              TimeWarp, FreeSpin, LuckyWheelDoubleReward);
