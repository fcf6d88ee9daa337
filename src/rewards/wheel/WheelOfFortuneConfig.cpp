/*
 * Turns the balance's wheel section into CurrentWheel and looks up how a field or prize is shown.
 * LoadRemoteConfig converts the rows through Fields and SpecialRewards, replaces CurrentWheel as a
 * whole, and then tells its listeners. A load leaves the look tables _fieldConfigs and
 * _rewardConfigs alone; they are matched to the loaded data by enum value.
 */
#include "rewards/wheel/WheelOfFortuneConfig.h"

#include <algorithm>

#include "config/RemoteConfigDto.h"
#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "ui/localization/Localize.h"

using Self = WheelOfFortuneConfig;

DESCRIBE(WheelOfFortuneConfig::RewardData) {
    type.Field("rewardType", &RewardData::rewardType)
        .Field("rewardAmount", &RewardData::rewardAmount)
        .Field("piggyAmount", &RewardData::piggyAmount)
        .Field("doubleRewards", &RewardData::doubleRewards);
}

DESCRIBE(WheelOfFortuneConfig::FieldData) {
    type.Field("rewardData", &FieldData::rewardData)
        .Field("fieldType", &FieldData::fieldType)
        .Field("chanceToPick", &FieldData::chanceToPick);
}

DESCRIBE(WheelOfFortuneConfig::SpecialRewardData) {
    type.Field("rewardData", &SpecialRewardData::rewardData)
        .Field("spinsRequired", &SpecialRewardData::spinsRequired)
        .Field("rewardState", &SpecialRewardData::rewardState);
}

DESCRIBE(WheelOfFortuneConfig::WheelData) {
    type.Field("wheelID", &WheelData::wheelID)
        .Field("startRank", &WheelData::startRank)
        .Field("freeSpinCooldown", &WheelData::freeSpinCooldown)
        .Field("piggyCapacity", &WheelData::piggyCapacity)
        .Field("loopSpecialRewards", &WheelData::loopSpecialRewards)
        .Field("fieldDatas_regular", &WheelData::fieldDatas_regular)
        .Field("fieldDatas_vip", &WheelData::fieldDatas_vip)
        .Field("specialRewardDatas", &WheelData::specialRewardDatas)
        .Field("freeSpinsAmount", &WheelData::freeSpinsAmount)
        .Field("adSpinsAmount", &WheelData::adSpinsAmount);
}

DESCRIBE(WheelOfFortuneConfig::FieldConfig) {
    type.Field("fieldType", &FieldConfig::fieldType).Field("fieldMesh", &FieldConfig::fieldMesh);
}

DESCRIBE(WheelOfFortuneConfig::RewardConfig) {
    type.Field("rewardType", &RewardConfig::rewardType)
        .Field("rewardDefaultName", &RewardConfig::rewardDefaultName)
        .Field("rewardNameLocalKey", &RewardConfig::rewardNameLocalKey)
        .Field("rewardIcon", &RewardConfig::rewardIcon)
        .Field("rewardPrefab", &RewardConfig::rewardPrefab);
}

// _hasRemoteConfig and RemoteConfigLoaded are left out, since they belong to the running object
// and not to its content.
DESCRIBE(WheelOfFortuneConfig) {
    type.Base<ASetting>()
        .Field("AnimationConfig", &Self::AnimationConfig)
        .Field("CardsGainSprites", &Self::CardsGainSprites)
        .Field("WheelSwitchAnimationDuration", &Self::WheelSwitchAnimationDuration)
        .Field("ManagersAmountRange", &Self::ManagersAmountRange)
        .Field("fieldConfigs", &Self::_fieldConfigs)
        .Field("rewardConfigs", &Self::_rewardConfigs)
        .Field("CurrentWheel", &Self::CurrentWheel)
        .Field("VipSpinReplacement", &Self::VipSpinReplacement)
        .Field("TutorialPossibleSpins", &Self::TutorialPossibleSpins);
}

std::string WheelOfFortuneConfig::RewardConfig::RewardName() const {
    // The default name serves only entries without a localization key.
    return rewardNameLocalKey.empty() ? rewardDefaultName : Localize::Text(rewardNameLocalKey);
}

const WheelOfFortuneConfig::FieldConfig* WheelOfFortuneConfig::GetFieldConfig(FieldType type) const {
    // If two entries share a type, the first wins. The result points into the vector, so it holds
    // only while the vector is unchanged.
    const auto found = std::ranges::find(_fieldConfigs, type, &FieldConfig::fieldType);
    return found != _fieldConfigs.end() ? &*found : nullptr;
}

const WheelOfFortuneConfig::RewardConfig* WheelOfFortuneConfig::GetRewardConfig(RewardType type) const {
    // The same search over the prizes. Callers must handle null, because the balance may name a
    // prize that has no entry here.
    const auto found = std::ranges::find(_rewardConfigs, type, &RewardConfig::rewardType);
    return found != _rewardConfigs.end() ? &*found : nullptr;
}

namespace {

// The balance names every kind by its number, and only 1 switches a flag on.
std::vector<WheelFieldData> Fields(const std::vector<WheelFieldDto>& rewards) {
    std::vector<WheelFieldData> fields;
    for (const WheelFieldDto& reward : rewards) {
        // The cast goes by the enumerator's position: RewardId 3 becomes EpicCard and 13 becomes
        // VIPSPIN. New kinds therefore belong at the end of the enum, or the balance's existing
        // numbers would change meaning.
        const WheelRewardData data{static_cast<WheelRewardType>(reward.RewardId), reward.RewardAmount,
                                   reward.PiggyAmount, reward.DoubleRewards == 1};
        // FieldId has a numbering of its own, in which VIPSPIN is 5. The rows keep their order,
        // which is the order the wheel is laid out in, and the weight is copied unscaled.
        fields.push_back({data, static_cast<WheelFieldType>(reward.FieldId), reward.Weight});
    }
    return fields;
}

std::vector<SpecialRewardData> SpecialRewards(const std::vector<WheelSpecialRewardDto>& rewards) {
    std::vector<SpecialRewardData> special;
    for (const WheelSpecialRewardDto& reward : rewards) {
        // A prize for a number of spins adds nothing to the piggy bank and is never doubled.
        const WheelRewardData data{static_cast<WheelRewardType>(reward.RewardId), reward.RewardAmount, 0, false};
        // Each prize starts Locked, so a load discards any state set on the previous
        // CurrentWheel's prizes.
        special.push_back({data, reward.SpinsRequired, SpecialRewardState::Locked});
    }
    return special;
}

}  // namespace

void WheelOfFortuneConfig::LoadRemoteConfig(const RemoteConfigDto& dto) {
    // Returns before anything is touched: the flag keeps its value and no event is raised.
    if (!dto.LuckyWheelConfig)
        return BridgeLog::LogError("Missing Lucky Wheel Config in remote config dto", LogMessageType::FILELOADING);
    const LuckyWheelConfigDto& wheel = *dto.LuckyWheelConfig;
    const WheelGeneralSettingsDto& general = wheel.GeneralSettings;
    // The values are matched to WheelData's members by position. Several of them are plain ints,
    // so swapping two would still compile; keep this list in the order of the declaration.
    CurrentWheel = WheelData{general.WheelId,
                             general.StartRank,
                             general.FreeSpinCooldown,
                             general.PiggyCapacity,
                             general.LoopSpecialRewards == 1,
                             Fields(wheel.RewardsRegular),
                             Fields(wheel.RewardsVip),
                             SpecialRewards(wheel.SpecialRewards),
                             general.FreeSpinsAmount,
                             general.AdSpinsAmount};
    _hasRemoteConfig = true;
    // Raised last, so that handlers already see the new wheel and HasRemoteConfig() as true. It is
    // raised on every successful load, not just the first.
    RemoteConfigLoaded();
}
