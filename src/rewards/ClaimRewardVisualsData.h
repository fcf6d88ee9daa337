#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/elements/AssemblyElementId.h"
#include "rewards/BoxRarity.h"

class ManagerViewData;
class Objective;

struct GenericRewardData {
    std::string Title;  // a text key
};

// The objective that a reward was paid for. Its icon is the objective's GetMissionIcon().
struct ObjectivePanelData {
    std::shared_ptr<::Objective> Objective;
    std::string Description;
};

struct EventRankUpPanelData {
    int Rank = 0;
    std::vector<std::shared_ptr<ManagerViewData>> UnlockedManagers;
    AssemblyElementId UnlockedLine;
};

// The panels and the chest that the reward popup shows around the rewards.
struct ChestAnimationData {
    ChestAnimationData() = default;
    explicit ChestAnimationData(std::string title);
    ChestAnimationData(std::string boxId, std::optional<BoxRarity> rarity);
    ChestAnimationData(std::string title, std::string boxId, std::optional<BoxRarity> rarity);
    ChestAnimationData(::ObjectivePanelData objective, std::string boxId, std::optional<BoxRarity> rarity);
    ChestAnimationData(int rank, std::string boxId, std::optional<BoxRarity> rarity, AssemblyElementId unlockedLine,
                       std::vector<std::shared_ptr<ManagerViewData>> unlockedManagers);

    std::optional<::GenericRewardData> GenericRewardData;
    std::optional<::ObjectivePanelData> ObjectivePanelData;
    std::optional<::EventRankUpPanelData> EventRankUpPanelData;
    std::optional<BoxRarity> Rarity;
    std::string BoxId;
};

// How a claimed reward is shown.
struct ClaimRewardVisualsData {
    ClaimRewardVisualsData() = default;
    explicit ClaimRewardVisualsData(std::string title) : ChestAnimationData(std::move(title)) {}
    explicit ClaimRewardVisualsData(::ChestAnimationData data, bool showInterstitialAfterClaim = false,
                                    std::function<void()> onFinished = {}, bool enableDoubleRewards = false,
                                    bool isRankUpReward = false);

    ::ChestAnimationData ChestAnimationData;
    bool ShowInterstitialAfterClaim = false;
    // Runs when the popup has ended.
    std::function<void()> OnFinished;
    // The popup offers to double the reward for a video.
    bool EnableDoubleRewards = false;
    // Only chests heed it.
    bool IsRankUpReward = false;
};

// Without visuals a reward is granted silently.
using ClaimVisuals = std::optional<ClaimRewardVisualsData>;
