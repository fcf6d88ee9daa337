#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "economy/managers/ManagerBonuses.h"
#include "economy/managers/ManagerConfig.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

// All that a window shows of one manager, as of its last refresh. Two are equal when they are of the same manager.
class ManagerViewData {
public:
    // Without `fullRefresh` the bonuses are left out, which lists do not need.
    explicit ManagerViewData(std::shared_ptr<::ManagerConfig> config, bool fullRefresh = true);
    // For a manager of the current company; null if it has none such.
    static std::shared_ptr<ManagerViewData> Of(const ManagerId& id);

    void TryRefreshMinimumDataFromConfig();
    void TryRefreshDataFromConfig();
    // Runs the promotion, with its animation and its offer of gold for research, and refreshes.
    void Promote();

    bool ReadyForUpgradeCards() const { return CardsForUpgrade.first >= CardsForUpgrade.second; }
    bool ReadyForUpgradeResearch() const { return ResearchPointsForUpgrade.first >= ResearchPointsForUpgrade.second; }
    // Enough cards, and a level left to go.
    bool CanBePromoted() const { return ReadyForUpgradeCards() && Level < MaxLevel; }
    // A hired dancer, who runs a stage without taps.
    bool AutomatesLine() const;
    // These two need a full refresh.
    std::string CurrentBonusText() const;
    std::string NextBonusText() const;
    bool operator==(const ManagerViewData& other) const { return ID == other.ID; }

    Sprite Avatar, CardIconSprite, TypeIconSprite, BonusIconSprite, FactoryIconSprite;
    Sprite StatsFrameSprite, StatsFrameSprite2, NormalFrameSprite;
    Color RarityColor;
    // 0 until hired.
    int Level = 0;
    int DisplayedLevel = 0;
    int MaxLevel = 0;
    int RequiredRank = 0;
    ManagerId ID;
    ManagerBonuses CurrentLevelBonusMultiplier;
    ManagerBonuses NextLevelBonusMultiplier;
    // Held, and needed for the next level.
    std::pair<int, int> CardsForUpgrade;
    std::pair<int, int> ResearchPointsForUpgrade;
    std::function<void(int)> SetLevelAction;
    std::shared_ptr<::ManagerConfig> ManagerConfig;
};

using ManagerViewDataPtr = std::shared_ptr<ManagerViewData>;

enum class ManagerUpgradePlacement { None, ProductionLineWindow, ManagerWindow };

struct OpenManagerDetailsClickGameEvent {
    ManagerViewDataPtr ManagerViewData;
};

struct UpgradeManagerClickGameEvent {
    ManagerViewDataPtr ManagerViewData;
    // The window around the button has run the upgrade already.
    bool Handled = false;
};

struct DebugUpgradeManagerClickGameEvent {
    ManagerViewDataPtr ManagerViewData;
};

struct AnalyticsUpgradeManagerGameEvent {
    ManagerViewDataPtr ManagerViewData;
    ManagerUpgradePlacement Placement = ManagerUpgradePlacement::None;
};
