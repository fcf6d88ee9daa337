/*
 * Keeps both copies of conflicting data for each container and runs the decision taken about them.
 * DataConflict passes a decision on to its per-container conflicts, which run one of the three
 * callbacks they were built with. Lookups go by container key first, then by profile, and give
 * null when nothing matches. DataConflictResolutionStatus stands apart from the decision: it
 * copies the container keys when it is built and then counts the reports passed to Count, so build
 * it once the conflict has all its containers.
 */
#include "sdk/data/conflicts/DataConflict.h"

#include <algorithm>

#include "sdk/core/log/Log.h"
#include "sdk/data/Profiles.h"

namespace Helvanta::Data {

DataContainerConflict::DataContainerConflict(const Profiles* profiles, ConflictingContainersByProfile containers,
                                             ConflictActions actions)
    : _profiles(profiles), _actions(std::move(actions)), _containers(std::move(containers)) {}

// The flag is set before the action runs, so an action that comes back here, directly or through
// DataConflict, finds the conflict decided and does nothing. An empty action still uses up the
// decision.
void DataContainerConflict::Resolve(const std::function<void()>& action) {
    if (_isResolved) return;
    _isResolved = true;
    if (action) action();
}

// The map is keyed by the profile's unique identifier, not by its key, so the key is translated
// through Profiles first. An unknown profile, or no Profiles at all, logs an error; a known
// profile without a conflict gives null silently. The pointer leads into _containers and lives no
// longer than this object.
const ConflictingDataContainers* DataContainerConflict::SidesOf(const std::string& profileKey) const {
    const IProfile* profile = _profiles ? _profiles->GetProfile(profileKey) : nullptr;
    if (!profile) {
        Log::ErrorFormat("Profile with id '{0}' not found. Unable to get container.", profileKey);
        return nullptr;
    }
    const auto found = _containers.find(profile->uniqueIdentifier);
    return found == _containers.end() ? nullptr : &found->second;
}

// Reads the map directly instead of through SidesOf, so it needs no Profiles and a miss logs
// nothing.
std::shared_ptr<IReadonlyDataContainer> DataContainerConflict::GetCurrentReadOnlyDataContainer() const {
    const auto found = _containers.find("");
    return found == _containers.end() ? nullptr : found->second.CurrentDataContainer;
}

std::shared_ptr<IReadonlyDataContainer> DataContainerConflict::GetCurrentReadOnlyDataContainer(
    const std::string& profileKey) const {
    const ConflictingDataContainers* sides = SidesOf(profileKey);
    return sides ? sides->CurrentDataContainer : nullptr;
}

std::shared_ptr<IReadonlyDataContainer> DataContainerConflict::GetAlternativeReadOnlyDataContainer() const {
    const auto found = _containers.find("");
    return found == _containers.end() ? nullptr : found->second.AlternativeDataContainer;
}

std::shared_ptr<IReadonlyDataContainer> DataContainerConflict::GetAlternativeReadOnlyDataContainer(
    const std::string& profileKey) const {
    const ConflictingDataContainers* sides = SidesOf(profileKey);
    return sides ? sides->AlternativeDataContainer : nullptr;
}

// Asking about an unknown profile also logs the error from SidesOf, so this is not a silent probe.
bool DataContainerConflict::ProfileConflictExists(const std::string& profileKey) const {
    return SidesOf(profileKey) != nullptr;
}

// True for a conflict without containers as well, since all_of holds on an empty map.
bool DataConflict::IsResolved() const {
    return std::ranges::all_of(_conflicts, [](const auto& entry) { return entry.second->IsResolved(); });
}

// Containers decided earlier keep their decision: if one of three already took the alternative,
// this reaches only the other two. The actions run inside the loop, so they must not remove
// entries from the map.
void DataConflict::UseCurrentData() {
    for (const auto& [key, conflict] : _conflicts) conflict->UseCurrentData();
}

void DataConflict::UseAlternativeData() {
    for (const auto& [key, conflict] : _conflicts) conflict->UseAlternativeData();
}

void DataConflict::ConflictResolutionFailed() {
    for (const auto& [key, conflict] : _conflicts) conflict->ConflictResolutionFailed();
}

// The map keeps ownership; the pointer is for immediate use. An unknown key gives null without a
// log entry.
DataContainerConflict* DataConflict::Find(const std::string& key) const {
    const auto found = _conflicts.find(key);
    return found == _conflicts.end() ? nullptr : found->second.get();
}

std::shared_ptr<IReadonlyDataContainer> DataConflict::GetCurrentReadOnlyDataContainer(const std::string& key) const {
    const DataContainerConflict* conflict = Find(key);
    return conflict ? conflict->GetCurrentReadOnlyDataContainer() : nullptr;
}

std::shared_ptr<IReadonlyDataContainer> DataConflict::GetCurrentReadOnlyDataContainer(
    const std::string& key, const std::string& profileKey) const {
    const DataContainerConflict* conflict = Find(key);
    return conflict ? conflict->GetCurrentReadOnlyDataContainer(profileKey) : nullptr;
}

std::shared_ptr<IReadonlyDataContainer> DataConflict::GetAlternativeReadOnlyDataContainer(
    const std::string& key) const {
    const DataContainerConflict* conflict = Find(key);
    return conflict ? conflict->GetAlternativeReadOnlyDataContainer() : nullptr;
}

std::shared_ptr<IReadonlyDataContainer> DataConflict::GetAlternativeReadOnlyDataContainer(
    const std::string& key, const std::string& profileKey) const {
    const DataContainerConflict* conflict = Find(key);
    return conflict ? conflict->GetAlternativeReadOnlyDataContainer(profileKey) : nullptr;
}

DataConflictResolutionStatus::DataConflictResolutionStatus(const DataConflict& conflict) {
    for (const auto& [key, containerConflict] : conflict.DataContainersConflicts()) _keys.push_back(key);
}

const std::string* DataConflictResolutionStatus::GetDataContainerConflictResolutionError(const std::string& key) const {
    const auto found = _conflictResolutionErrors.find(key);
    return found == _conflictResolutionErrors.end() ? nullptr : &found->second;
}

// Counts calls and does not compare keys, so it relies on one report per container. With two keys
// the first call compares 1 with 2 and returns false, the second compares 2 with 2 and returns
// true.
bool DataConflictResolutionStatus::Count(const std::string& key, bool requiresCoreRestart, const std::string& error) {
    ++_resolvedConflictsCount;
    Log::InfoFormat("{0} status object updated. Resolution status is '{1}/{2}'.",
                    "DataContainerControllerOnDataConflictResolutionFinished", _resolvedConflictsCount, _keys.size());
    // Only failures are stored, which lets IsSuccessful test for an empty map.
    if (!error.empty()) _conflictResolutionErrors.insert_or_assign(key, error);
    // Once one container has asked for a restart, later reports cannot take it back.
    _isCoreRestartRequired = _isCoreRestartRequired || requiresCoreRestart;
    return _resolvedConflictsCount == static_cast<int>(_keys.size());
}

}  // namespace Helvanta::Data
