#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/data/containers/DataContainer.h"

namespace Helvanta::Data {

class Profiles;

// One container's conflict: per profile, the data in use and the other copy, and the provider's three ways out.
// Only the first decision counts.
class DataContainerConflict {
public:
    DataContainerConflict(const Profiles* profiles, ConflictingContainersByProfile containers, ConflictActions actions);

    bool IsResolved() const { return _isResolved; }
    void UseCurrentData() { Resolve(_actions.useCurrent); }
    void UseAlternativeData() { Resolve(_actions.useAlternative); }
    void ConflictResolutionFailed() { Resolve(_actions.failed); }

    // The forms without a profile give the sides of a container without profile support.
    std::shared_ptr<IReadonlyDataContainer> GetCurrentReadOnlyDataContainer() const;
    std::shared_ptr<IReadonlyDataContainer> GetCurrentReadOnlyDataContainer(const std::string& profileKey) const;
    std::shared_ptr<IReadonlyDataContainer> GetAlternativeReadOnlyDataContainer() const;
    std::shared_ptr<IReadonlyDataContainer> GetAlternativeReadOnlyDataContainer(const std::string& profileKey) const;
    bool ProfileConflictExists(const std::string& profileKey) const;
    const ConflictingContainersByProfile& Containers() const { return _containers; }

private:
    void Resolve(const std::function<void()>& action);
    const ConflictingDataContainers* SidesOf(const std::string& profileKey) const;

    const Profiles* _profiles;
    ConflictActions _actions;
    ConflictingContainersByProfile _containers;
    bool _isResolved = false;
};

// The conflicts of all the containers that checked at the same time, handed to the game together.
class DataConflict {
public:
    bool IsResolved() const;
    std::map<std::string, std::shared_ptr<DataContainerConflict>>& DataContainersConflicts() { return _conflicts; }
    const std::map<std::string, std::shared_ptr<DataContainerConflict>>& DataContainersConflicts() const {
        return _conflicts;
    }
    void UseCurrentData();
    void UseAlternativeData();
    void ConflictResolutionFailed();

    std::shared_ptr<IReadonlyDataContainer> GetCurrentReadOnlyDataContainer(const std::string& dataContainerKey) const;
    std::shared_ptr<IReadonlyDataContainer> GetCurrentReadOnlyDataContainer(const std::string& dataContainerKey,
                                                                            const std::string& profileKey) const;
    std::shared_ptr<IReadonlyDataContainer> GetAlternativeReadOnlyDataContainer(
        const std::string& dataContainerKey) const;
    std::shared_ptr<IReadonlyDataContainer> GetAlternativeReadOnlyDataContainer(const std::string& dataContainerKey,
                                                                                const std::string& profileKey) const;

private:
    DataContainerConflict* Find(const std::string& key) const;

    std::map<std::string, std::shared_ptr<DataContainerConflict>> _conflicts;
};

// How the resolution of one conflict ended, counted from the providers' reports.
class DataConflictResolutionStatus {
public:
    explicit DataConflictResolutionStatus(const DataConflict& conflict);

    bool IsCoreRestartRequired() const { return _isCoreRestartRequired; }
    bool IsSuccessful() const {
        return _conflictResolutionErrors.empty() && _resolvedConflictsCount == static_cast<int>(_keys.size());
    }
    const std::vector<std::string>& ConflictingDataContainersKeys() const { return _keys; }
    bool IsDataContainerConflictResolutionSuccessful(const std::string& key) const {
        return !_conflictResolutionErrors.contains(key);
    }
    // Null when the container reported no error.
    const std::string* GetDataContainerConflictResolutionError(const std::string& key) const;
    int ResolvedConflictsCount() const { return _resolvedConflictsCount; }

    // One container's report; true once every container has reported.
    bool Count(const std::string& key, bool requiresCoreRestart, const std::string& error);

private:
    std::map<std::string, std::string> _conflictResolutionErrors;
    int _resolvedConflictsCount = 0;
    bool _isCoreRestartRequired = false;
    std::vector<std::string> _keys;
};

}  // namespace Helvanta::Data
