/*
 * Records for the lucky wheel: one set of general settings, the fields of the regular and of the
 * VIP wheel, and the rewards for a number of spins. On/off choices are kept as whole numbers that
 * start at 0, meaning off.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

struct WheelGeneralSettingsDto {
    REFLECTED_RECORD(WheelGeneralSettingsDto);

    std::string WheelId;
    int StartRank = 0;
    int FreeSpinCooldown = 0;
    int PiggyCapacity = 0;
    int LoopSpecialRewards = 0;  // 1 repeats them
    int FreeSpinsAmount = 0;
    int AdSpinsAmount = 0;
};

struct WheelFieldDto {
    REFLECTED_RECORD(WheelFieldDto);

    int RewardId = 0;
    int RewardAmount = 0;
    int FieldId = 0;
    // Starts at 0, so a field needs a weight in its data to have any.
    int Weight = 0;
    int PiggyAmount = 0;
    int DoubleRewards = 0;  // 1 lets the reward be doubled
};

struct WheelSpecialRewardDto {
    REFLECTED_RECORD(WheelSpecialRewardDto);

    int SpinsRequired = 0;
    int RewardId = 0;
    int RewardAmount = 0;
};

struct LuckyWheelConfigDto {
    REFLECTED_RECORD(LuckyWheelConfigDto);

    WheelGeneralSettingsDto GeneralSettings;
    std::vector<WheelFieldDto> RewardsRegular;
    std::vector<WheelFieldDto> RewardsVip;
    std::vector<WheelSpecialRewardDto> SpecialRewards;
};
