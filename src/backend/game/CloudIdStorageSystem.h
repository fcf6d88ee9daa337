#pragma once

#include <optional>

#include "engine/core/Subscription.h"
#include "engine/core/async/Task.h"
#include "framework/systems/GameSystem.h"

// Starts the second cloud container, "iOSCloud", whose provider the SDK configuration chooses, in the way the cloud
// save's own container is started: a task that ends once the container is up, or fails with DataCloudInitError.
class CloudIdStorageSystem final : public GameSystem {
    REFLECTED(CloudIdStorageSystem);
    static constexpr const char* DATA_POINT_ID_KEY = "DataPointId";
    static constexpr const char* IOS_CLOUD_DATA_CONTAINER = "iOSCloud";

    void RemoveSystem() override { _cloudDataInitDisposable.Clear(); }

    // A second call drops the first one's wait, which then ends with the second's outcome.
    Task<> InitCloudDataContainer();

private:
    DisposableGroup _cloudDataInitDisposable;
    std::optional<TaskCompletionSource<bool>> _pending;
};
