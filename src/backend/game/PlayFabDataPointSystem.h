#pragma once

#include <optional>

#include "engine/core/async/Task.h"
#include "framework/systems/GameSystem.h"

// How long the data layer gathers save requests of the default cloud container before it uploads them: a minute on a
// player's only device, 15 seconds once the player was seen on another, so that the other finds a fresh save.
class PlayFabDataPointSystem final : public GameSystem {
    REFLECTED(PlayFabDataPointSystem);
    static constexpr const char* DATA_POINT_CONTAINER_NAME = "PlayFabDataPoint";

    void AwakeSystem() override { UpdatePlayfabDataContainerConfig(); }

    // Once per run, with the SDK up; without its own data service nothing changes.
    void UpdatePlayfabDataContainerConfig();
    void SaveDataPoint();
    // Fails with DataPointInitError.
    Task<> Initialize();

    // How long a save asked for now may wait before it goes up.
    int SaveBatchPeriod() const { return _saveBatchPeriod.value_or(OneDeviceSaveBatchPeriodInSeconds); }

    int OneDeviceSaveBatchPeriodInSeconds = 60;
    int MultiDeviceSaveBatchPeriodInSeconds = 15;

private:
    std::optional<int> _saveBatchPeriod;
};
