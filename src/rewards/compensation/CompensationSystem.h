#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/systems/GameSystem.h"

class IRewardDisplayData;

// A one-time gift that the game owes a player, after an outage for instance.
class ICompensation {
public:
    virtual ~ICompensation() = default;

    virtual bool ShouldCompensate() const = 0;
    virtual void GrantCompensation() = 0;
    virtual std::shared_ptr<IRewardDisplayData> GetReward() const = 0;
    // Its identity in the save.
    virtual std::string Key() const = 0;
    // Both are shown as they are.
    virtual std::string TextHeader() const = 0;
    virtual std::string TextToDisplay() const = 0;
};

// The keys that the player has claimed or was not owed.
struct CompensationsData {
    REFLECTED_RECORD(CompensationsData);

    std::vector<std::string> existingCompensations;
};

// Queues a popup for each compensation that the player is owed and has not claimed yet.
class CompensationSystem : public GameSystem {
    REFLECTED(CompensationSystem);

    // Only the first call of a launch does anything.
    void TryInitialize(const std::vector<std::shared_ptr<ICompensation>>& compensations);

    // For testers: the next launch shows every compensation, owed or not.
    static bool ForceCompensationPopupNextLaunch();
    static void SetForceCompensationPopupNextLaunch(bool force);

private:
    bool _initializedThisLaunch = false;
};
