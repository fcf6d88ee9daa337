#pragma once

#include "framework/systems/GameSystem.h"

// Drops this device's premium season when the player chooses the cloud's save, so that the pass follows that save.
class SeasonPassConflictResolveSystem : public GameSystem {
    REFLECTED(SeasonPassConflictResolveSystem);

    void AwakeSystem() override;
    void RemoveSystem() override { _conflicts.Dispose(); }

private:
    Subscription _conflicts;
};
