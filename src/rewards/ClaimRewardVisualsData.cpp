/*
 * Fills in the panels and the chest that surround a claimed reward. The longer ChestAnimationData
 * constructors delegate to the one with a box id and a rarity, then add the panel their other
 * arguments describe; a panel that was not asked for stays an empty optional.
 * ClaimRewardVisualsData wraps the result with the options of the claim.
 */
#include "rewards/ClaimRewardVisualsData.h"

// The leading :: picks the struct, since inside the class the plain name means the member.
ChestAnimationData::ChestAnimationData(std::string title) : GenericRewardData(::GenericRewardData{std::move(title)}) {}

ChestAnimationData::ChestAnimationData(std::string boxId, std::optional<BoxRarity> rarity)
    : Rarity(rarity), BoxId(std::move(boxId)) {}

ChestAnimationData::ChestAnimationData(std::string title, std::string boxId, std::optional<BoxRarity> rarity)
    : ChestAnimationData(std::move(boxId), rarity) {
    // Assigned in the body because a delegating constructor cannot initialise members as well.
    GenericRewardData = ::GenericRewardData{std::move(title)};
}

ChestAnimationData::ChestAnimationData(::ObjectivePanelData objective, std::string boxId,
                                       std::optional<BoxRarity> rarity)
    : ChestAnimationData(std::move(boxId), rarity) {
    ObjectivePanelData = std::move(objective);
}

ChestAnimationData::ChestAnimationData(int rank, std::string boxId, std::optional<BoxRarity> rarity,
                                       AssemblyElementId unlockedLine,
                                       std::vector<std::shared_ptr<ManagerViewData>> unlockedManagers)
    : ChestAnimationData("rankup_reward", std::move(boxId), rarity) {
    // The title panel is already set by now. The braces follow the struct's field order, managers
    // before line, unlike the parameters.
    EventRankUpPanelData = ::EventRankUpPanelData{rank, std::move(unlockedManagers), std::move(unlockedLine)};
}

ClaimRewardVisualsData::ClaimRewardVisualsData(::ChestAnimationData data, bool showInterstitialAfterClaim,
                                               std::function<void()> onFinished, bool enableDoubleRewards,
                                               bool isRankUpReward)
    : ChestAnimationData(std::move(data)),
      ShowInterstitialAfterClaim(showInterstitialAfterClaim),
      OnFinished(std::move(onFinished)),
      EnableDoubleRewards(enableDoubleRewards),
      IsRankUpReward(isRankUpReward) {}
