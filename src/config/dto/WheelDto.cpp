/*
 * Binds the data keys of the lucky wheel to its records. LuckyWheelConfigDto is the root: it takes
 * one object of general settings and three lists, whose elements use the other two records
 * described here.
 */
#include "config/dto/WheelDto.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(WheelGeneralSettingsDto) {
    type.Field("wheel_id", &WheelGeneralSettingsDto::WheelId)
        .Field("start_rank", &WheelGeneralSettingsDto::StartRank)
        .Field("free_spin_cooldown", &WheelGeneralSettingsDto::FreeSpinCooldown)
        .Field("piggy_capacity", &WheelGeneralSettingsDto::PiggyCapacity)
        .Field("loop_special_rewards", &WheelGeneralSettingsDto::LoopSpecialRewards)
        .Field("free_spins_amount", &WheelGeneralSettingsDto::FreeSpinsAmount)
        .Field("ad_spins_amount", &WheelGeneralSettingsDto::AdSpinsAmount);
}

// Used for the regular and the VIP list alike, so a key added here applies to both.
DESCRIBE(WheelFieldDto) {
    type.Field("reward_id", &WheelFieldDto::RewardId)
        .Field("reward_amount", &WheelFieldDto::RewardAmount)
        .Field("field_id", &WheelFieldDto::FieldId)
        .Field("weight", &WheelFieldDto::Weight)
        .Field("piggy_amount", &WheelFieldDto::PiggyAmount)
        .Field("double_rewards", &WheelFieldDto::DoubleRewards);
}

// Uses the keys reward_id and reward_amount like a field of the wheel, but is tied to a number of
// spins and not to a weight.
DESCRIBE(WheelSpecialRewardDto) {
    type.Field("spins_required", &WheelSpecialRewardDto::SpinsRequired)
        .Field("reward_id", &WheelSpecialRewardDto::RewardId)
        .Field("reward_amount", &WheelSpecialRewardDto::RewardAmount);
}

// The key of a list must lead to an array of objects, while general_settings leads to a single
// object.
DESCRIBE(LuckyWheelConfigDto) {
    type.Field("general_settings", &LuckyWheelConfigDto::GeneralSettings)
        .Field("rewards_regular", &LuckyWheelConfigDto::RewardsRegular)
        .Field("rewards_vip", &LuckyWheelConfigDto::RewardsVip)
        .Field("special_rewards", &LuckyWheelConfigDto::SpecialRewards);
}
