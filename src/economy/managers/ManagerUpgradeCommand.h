#pragma once

#include <functional>
#include <string>

#include "economy/managers/ManagerId.h"
#include "framework/events/GameEvent.h"

class ManagerConfig;

// A manager was hired or went up a level. The research points have not been taken yet.
struct ManagerUpgradeGameEvent : GameEvent {
    ManagerId ID;
    int NewLevel = 0;
    int ResearchCost = 0;
    bool Unlocked = false;
    std::string Name;
};

// Hires a manager or raises them by one level, for cards and research points; it may offer gold for missing points.
// Built for one use. It can be a temporary: an open exchange popup keeps a copy.
class ManagerUpgradeCommand {
public:
    ManagerUpgradeCommand(int currentLevel, std::function<void(int)> setLevelAction, bool offerExchange,
                          bool playAnimation);

    void Execute(ManagerConfig& config);

private:
    void OfferExchange(int missingResearch) const;
    // The exchange popup's answer; it has taken the research points itself.
    void UpgradeResultCallback(bool result);
    // Takes the cards and raises the level.
    void Upgrade();

    int _currentLevel;
    std::function<void(int)> _setLevelAction;
    bool _offerExchange;
    bool _playAnimation;

    Ref<ManagerConfig> _contextManagerConfig;
    int _desiredLevel = 0;
    int _researchPointsRequired = 0;
    int _requiredCards = 0;
    int _minimumLevel = 0;
};
