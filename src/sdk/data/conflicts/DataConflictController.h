#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/core/collections/Semaphore.h"
#include "sdk/data/conflicts/DataConflict.h"

namespace Helvanta::Data {

class DataContainerController;

// The older form of the conflict report, one call per container.
using DataConflictDelegate =
    std::function<void(const std::string& dataContainerKey, std::shared_ptr<IReadonlyDataContainer> current,
                       std::shared_ptr<IReadonlyDataContainer> alternative, std::function<void()> useCurrent,
                       std::function<void()> useAlternative)>;

// Gathers the conflicts of containers that check at the same time into one, hands it to the game once the last check
// is done, and counts the providers' reports of the outcome into one status.
class DataConflictController {
public:
    explicit DataConflictController(const Profiles* profiles) : _profiles(profiles) {}

    void Initialize(std::vector<Configuration::DataContainerConfiguration*> configurations) {
        _dataContainerConfigurations = std::move(configurations);
    }
    void InitializeConflictResolution(DataContainerController& controller);
    void DeinitializeConflictResolution(DataContainerController& controller);
    bool IsResolvingConflict() const { return _pendingDataConflictResolutionStatus != nullptr; }
    // From a provider's report of a conflict until the resolution has finished: the conflict may still wait for the
    // other containers' checks, or its containers be read, before the game hears of it.
    bool IsConflictOpen() const { return _pendingDataConflict != nullptr || IsResolvingConflict(); }
    // The profile key for the older form of the report.
    void SetCurrentProfileKey(std::function<std::string()> currentProfileKey) {
        _currentProfileKey = std::move(currentProfileKey);
    }

    Event<std::shared_ptr<DataConflict>> DataConflictRaised;
    Event<std::shared_ptr<DataConflictResolutionStatus>> DataConflictResolutionFinished;
    Event<std::string, std::shared_ptr<IReadonlyDataContainer>, std::shared_ptr<IReadonlyDataContainer>,
          std::function<void()>, std::function<void()>>
        DataConflictLegacy;

private:
    void OnChecked();
    void OnConflict(const std::string& key, const ConflictingContainersByProfile& containers,
                    const ConflictActions& actions);
    void OnResolutionFinished(const std::string& key, bool requiresCoreRestart, const std::string& error);
    void SignalPendingDataConflict();
    void SignalDataConflictLegacy(const std::shared_ptr<DataConflict>& conflict);

    Semaphore _dataConflictCheck;
    const Profiles* _profiles;
    std::vector<Configuration::DataContainerConfiguration*> _dataContainerConfigurations;
    std::shared_ptr<DataConflict> _pendingDataConflict;
    std::shared_ptr<DataConflictResolutionStatus> _pendingDataConflictResolutionStatus;
    std::function<std::string()> _currentProfileKey;
    std::map<const DataContainerController*, DisposableGroup> _subscriptions;
};

}  // namespace Helvanta::Data
