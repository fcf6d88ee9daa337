#pragma once

#include <string>

#include "framework/events/GameEvent.h"

namespace Analytics {

// What the season pass tells the analytics: its window, its claims and its missions.
struct SeasonPassDevToDevEvent : GameEvent {
    enum class ActionType {
        Opened = 0,
        Closed = 1,
        FreeRewardClaim = 2,
        PremiumRewardClaim = 3,
        FreeGiftClaim = 4,
        GiftForAdClaim = 5,
        SuperChestClaim = 6,
        MissionStart = 7,
        MissionEnd = 8,
        MissionSkip = 9,
    };

    explicit SeasonPassDevToDevEvent(ActionType actionType, int rewardIndex = -1, std::string objective = "-")
        : action(actionType), rewardId(rewardIndex), objectiveId(std::move(objective)) {}

    // Empty for an action outside the list.
    std::string GetActionString() const;
    // "-" for none.
    std::string GetRewardIdString() const;
    const std::string& GetObjectiveIdString() const { return objectiveId; }

    ActionType action;
    int rewardId;
    std::string objectiveId;
};

}  // namespace Analytics
