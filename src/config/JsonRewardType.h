#pragma once

#include "engine/core/reflection/Enum.h"

// The kinds of reward that a balance document can ask for.
enum class JsonRewardType {
    None = 0,
    Chest = 1,
    ResearchPoints = 2,
    Gold = 3,
    Coins = 4,
    FromData = 5,
    TimeWarp = 6,
    RemoveAds = 7,
    RemoveAnalytics = 8,
    ManagerCards = 9,
    AbTest = 10,
    RankUp = 98,
    Rank = 99,
};
DESCRIBE_ENUM(JsonRewardType, None, Chest, ResearchPoints, Gold, Coins, FromData, TimeWarp, RemoveAds, RemoveAnalytics,
              ManagerCards, AbTest, RankUp, Rank);
