#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/rx/Event.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "framework/settings/ASetting.h"
#include "framework/values/RangeInt.h"
#include "rewards/wheel/WheelOfFortuneAnimation.h"

struct RemoteConfigDto;

// The look of the wheel of fortune, which is content, and what is on it, which the balance replaces.
// All the enumerations are stored and configured by number.
class WheelOfFortuneConfig : public ASetting {
    REFLECTED(WheelOfFortuneConfig);

    // Regular is the wheel without the VIP wheel and the piggy bank.
    enum class WheelMode { None, Regular, All };
    enum class WheelType { Regular, VIP };
    enum class RewardType {
        HardCurrency,
        LegendaryCard,
        CommonCard,
        EpicCard,
        TimeWarp_15min,
        TimeWarp_1h,
        TimeWarp_4h,
        TimeWarp_24h,
        SilverChest,
        GoldChest,
        DiamondChest,
        Chips,
        ResearchPoints,
        VIPSPIN,
        RareCard,
    };
    enum class FieldType { Common, Rare, Epic, Mythic, Legendary, VIPSPIN };

    struct RewardData {
        REFLECTED_RECORD(RewardData);
        bool operator==(const RewardData&) const = default;

        RewardType rewardType{};
        int rewardAmount = 0;
        int piggyAmount = 0;         // gold that it adds to the piggy bank
        bool doubleRewards = false;  // a video doubles it
    };

    struct FieldData {
        REFLECTED_RECORD(FieldData);

        RewardData rewardData;
        FieldType fieldType{};
        int chanceToPick = 0;
    };

    // A prize for a number of spins.
    struct SpecialRewardData {
        REFLECTED_RECORD(SpecialRewardData);
        enum class SpecialRewardState { Locked, Unlocked, Claimed };

        void SetState(SpecialRewardState state) { rewardState = state; }
        bool operator==(const SpecialRewardData&) const = default;

        RewardData rewardData;
        int spinsRequired = 0;
        SpecialRewardState rewardState{};
    };

    struct WheelData {
        REFLECTED_RECORD(WheelData);

        std::string wheelID;
        int startRank = 0;
        int freeSpinCooldown = 0;  // seconds, for both kinds of free spin
        int piggyCapacity = 0;
        bool loopSpecialRewards = false;
        std::vector<FieldData> fieldDatas_regular;
        std::vector<FieldData> fieldDatas_vip;
        std::vector<SpecialRewardData> specialRewardDatas;
        int freeSpinsAmount = 0;
        int adSpinsAmount = 0;
    };

    struct FieldConfig {
        REFLECTED_RECORD(FieldConfig);

        FieldType fieldType{};
        // The slice that a field of this type lies on.
        Template<SceneObject> fieldMesh;
    };

    struct RewardConfig {
        REFLECTED_RECORD(RewardConfig);
        std::string RewardName() const;

        RewardType rewardType{};
        std::string rewardDefaultName;
        std::string rewardNameLocalKey;
        Sprite rewardIcon;
        // Shown on a field in place of the icon; may be empty.
        Template<SceneObject> rewardPrefab;
    };

    // Null when there is none of that type.
    const FieldConfig* GetFieldConfig(FieldType type) const;
    const RewardConfig* GetRewardConfig(RewardType type) const;
    // Takes the wheel from the balance; without a wheel in it, the one before stays.
    void LoadRemoteConfig(const RemoteConfigDto& dto);
    // Whether a balance has set CurrentWheel yet, or it still holds the shipped defaults.
    bool HasRemoteConfig() const { return _hasRemoteConfig; }
    // Raised when a balance has set CurrentWheel.
    Event<> RemoteConfigLoaded;

    WheelOfFortuneAnimation AnimationConfig;
    std::vector<Sprite> CardsGainSprites;
    float WheelSwitchAnimationDuration = 0.5f;
    // Among how many managers a prize of cards is shared; the end is excluded.
    RangeInt ManagersAmountRange;
    WheelData CurrentWheel;
    // Stands in for a VIP spin field while the mode is Regular.
    FieldData VipSpinReplacement;
    // The fields of the regular wheel on which the tutorial's spin may land.
    std::vector<int> TutorialPossibleSpins;

private:
    std::vector<FieldConfig> _fieldConfigs;
    std::vector<RewardConfig> _rewardConfigs;
    bool _hasRemoteConfig = false;
};

DESCRIBE_ENUM(WheelOfFortuneConfig::WheelMode, None, Regular, All);
DESCRIBE_ENUM(WheelOfFortuneConfig::WheelType, Regular, VIP);
DESCRIBE_ENUM(WheelOfFortuneConfig::RewardType, HardCurrency, LegendaryCard, CommonCard, EpicCard, TimeWarp_15min,
              TimeWarp_1h, TimeWarp_4h, TimeWarp_24h, SilverChest, GoldChest, DiamondChest, Chips, ResearchPoints,
              VIPSPIN, RareCard);
DESCRIBE_ENUM(WheelOfFortuneConfig::FieldType, Common, Rare, Epic, Mythic, Legendary, VIPSPIN);
DESCRIBE_ENUM(WheelOfFortuneConfig::SpecialRewardData::SpecialRewardState, Locked, Unlocked, Claimed);

using WheelMode = WheelOfFortuneConfig::WheelMode;
using WheelType = WheelOfFortuneConfig::WheelType;
using WheelRewardType = WheelOfFortuneConfig::RewardType;
using WheelRewardData = WheelOfFortuneConfig::RewardData;
using WheelFieldType = WheelOfFortuneConfig::FieldType;
using WheelFieldData = WheelOfFortuneConfig::FieldData;
using SpecialRewardData = WheelOfFortuneConfig::SpecialRewardData;
using SpecialRewardState = SpecialRewardData::SpecialRewardState;
