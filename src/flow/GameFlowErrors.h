#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/async/Cancellation.h"
#include "engine/core/reflection/Enum.h"

enum class GameFlowErrors {
    NetworkInitError,
    NetworkInitNoDataPointError,
    CoreInitError,
    PMInitError,
    DataPointInitError,
    DataPointSaveError,
    DataCloudInitError,
    DataCloudSaveError,
    DataPointAliasError,
    GameCenterLoginError,
    DateTimeError,
    DataPointAliasRestart,
};
DESCRIBE_ENUM(GameFlowErrors, NetworkInitError, NetworkInitNoDataPointError, CoreInitError, PMInitError,
              DataPointInitError, DataPointSaveError, DataCloudInitError, DataCloudSaveError, DataPointAliasError,
              GameCenterLoginError, DateTimeError, DataPointAliasRestart);

// A failed start-up step that the player can try again.
class GameFlowErrorException : public std::runtime_error {
public:
    explicit GameFlowErrorException(GameFlowErrors error, std::optional<CancellationSource> cts = {});

    GameFlowErrors Error;
    // Cancelled when the error is handled, to stop whatever the step left running.
    std::optional<CancellationSource> Cts;
};

namespace GameFlowErrorsExtensions {

// Whether the cause may be maintenance of our servers.
bool IsMaintenanceError(GameFlowErrors error);
// What to tell the player. Choosing the maintenance text also sends MaintenanceErrorOccured.
std::string GetErrorDescription(GameFlowErrors error, bool networkReachable);

}  // namespace GameFlowErrorsExtensions
