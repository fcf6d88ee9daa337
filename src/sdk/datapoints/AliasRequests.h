#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "sdk/datapoints/AliasParameters.h"

namespace Helvanta::DataPoints {
class DataPointDataProvider;
class CachedDataPointDataProvider;
}  // namespace Helvanta::DataPoints

namespace Helvanta::DataPoints::Aliasing {

// Whether an alias assignment succeeded, and whether the SDK core must restart to load the data it switched to.
using AssignAliasCallback = std::function<void(bool isSuccessful, bool requiresCoreRestart)>;
// The plain form: whether it succeeded. A restart that it needs is told by the data service's
// conflict-resolution-finished event.
using AliasCallback = std::function<void(bool isSuccessful)>;

// One data container taking part in an assignment or a removal. The entries made for the other side of a conflict
// carry no container key.
struct AliasArgs {
    std::string dataContainerKey;
    Ref<DataPointDataProvider> dataPointDataProvider;
    // The identity already led to another data point.
    bool dataConflict = false;
};

// One (container, profile) pair of an assignment: the alias with this device's data point and token.
struct AssignAliasArgs {
    // The container's entry in the request's list, by its place there.
    std::size_t aliasArgs = 0;
    std::string profileIdentifier;
    DataPointAliasParameters dataPointAliasParameters;
    // Where the device's copy takes the other data point's contents once its id is stored.
    std::optional<std::pair<std::shared_ptr<CachedDataPointDataProvider>, std::shared_ptr<DataPointDataProvider>>>
        conflictingProviders;
};

// The one assignment in progress.
struct AssignAliasRequest {
    std::vector<AliasArgs> aliasArgs;
    std::string aliasingServiceKey;
    AssignAliasCallback callbackLegacy;
    AliasCallback callback;
    // The pairs whose stored data point id is rewritten once the request succeeded.
    std::vector<AssignAliasArgs> assignAliasArgsForDataPointIdsSave;
    // The providers whose alias list gains the alias once the request succeeded.
    std::set<const DataPointDataProvider*> providersToUpdateCache;
};

// One alias removal that the server has not confirmed yet, kept for the next start.
struct AssignAliasData {
    std::string dataContainerKey;
    std::string aliasingServiceKey;

    bool operator==(const AssignAliasData&) const = default;
};

}  // namespace Helvanta::DataPoints::Aliasing
