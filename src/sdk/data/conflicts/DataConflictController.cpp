/*
 * Turns the events of separate container controllers into one conflict and one final status. A
 * semaphore is raised when a check begins and released when it ends; conflicts reported in between
 * collect in _pendingDataConflict. When the semaphore unlocks, chosen containers are initialized,
 * the pending conflict is swapped for a status object, and the game is told. The providers' later
 * reports are counted into that status, which is published and dropped after the last one. The
 * callbacks capture this object by raw pointer, so it must outlive a running initialization.
 */
#include "sdk/data/conflicts/DataConflictController.h"

#include "sdk/core/log/Log.h"
#include "sdk/data/containers/DataContainerController.h"
#include "sdk/data/containers/DataContainerUtility.h"

namespace Helvanta::Data {

namespace {

// {0} and {1} name the place that raises the event; {2} is the event's name and is used twice.
constexpr const char* Unsubscribed =
    "{0} {1} Data Conflict occured, but {2} event is not subscribed to. This will cause unexpected behaviour of data. "
    "Make sure you subscribe to {2} event at initialization.";
constexpr const char* ResolutionFinished = "DataContainerControllerOnDataConflictResolutionFinished";

}  // namespace

// Clearing the group first makes a repeated call harmless: with doubled handlers one check would
// raise and release the semaphore twice, and one resolution report would be counted twice.
void DataConflictController::InitializeConflictResolution(DataContainerController& controller) {
    DisposableGroup& group = _subscriptions[&controller];
    group.Clear();
    group += controller.WillCheckDataConflict.Subscribe([this] { _dataConflictCheck.Raise(); });
    group += controller.DataConflictChecked.Subscribe([this] { OnChecked(); });
    group += controller.DataConflict.Subscribe(
        [this](const std::string& key, const ConflictingContainersByProfile& containers,
               const ConflictActions& actions) { OnConflict(key, containers, actions); });
    group += controller.DataConflictResolutionFinished.Subscribe(
        [this](const std::string& key, bool requiresCoreRestart, const std::string& error) {
            OnResolutionFinished(key, requiresCoreRestart, error);
        });
}

// Subscriptions are filed under the controller's address, so call this before the controller is
// destroyed, or the entry stays behind. For a controller that was not registered it does nothing.
void DataConflictController::DeinitializeConflictResolution(DataContainerController& controller) {
    _subscriptions.erase(&controller);
}

// With two containers checking, the first to finish leaves the semaphore locked and the second
// opens it. A container has to report its conflict before it reports its check as done; otherwise
// the last release finds nothing pending and signals nothing.
void DataConflictController::OnChecked() {
    _dataConflictCheck.Release();
    if (_dataConflictCheck.IsUnlocked() && _pendingDataConflict) SignalPendingDataConflict();
}

// The first conflict of a round creates the shared object and later ones join it. A second report
// for the same key replaces the earlier one.
void DataConflictController::OnConflict(const std::string& key, const ConflictingContainersByProfile& containers,
                                        const ConflictActions& actions) {
    if (!_pendingDataConflict) _pendingDataConflict = std::make_shared<DataConflict>();
    _pendingDataConflict->DataContainersConflicts().insert_or_assign(
        key, std::make_shared<DataContainerConflict>(_profiles, containers, actions));
}

void DataConflictController::SignalPendingDataConflict() {
    std::vector<std::shared_ptr<DataContainer>> toInitialize;
    for (const auto* configuration : _dataContainerConfigurations) {
        // Containers without this setting are still part of the conflict; they are just not
        // initialized here before the game hears of it.
        if (!configuration->initializeConflictingContainers) continue;
        const auto& conflicts = _pendingDataConflict->DataContainersConflicts();
        const auto found = conflicts.find(configuration->key);
        if (found == conflicts.end()) continue;
        for (auto& container : DataContainerUtility::SelectUninitializedDataContainers(found->second->Containers()))
            toInitialize.push_back(std::move(container));
    }
    // The pending conflict stays in its member while the containers initialize, so IsConflictOpen
    // remains true and conflicts reported meanwhile still join it.
    DataContainerUtility::InitializeContainersSequentially(
        std::move(toInitialize), true, [this](const DataResult& result) {
            // Another round of checks may end during the initialization and start a second one.
            // Whichever finishes first takes the conflict, and the other stops here.
            if (!_pendingDataConflict) return;
            // The status must exist before a decision can be made, because a provider may report
            // its outcome from within the action and OnResolutionFinished needs something to count
            // into. Moving the conflict out of the member lets one reported from a handler start a
            // new object.
            _pendingDataConflictResolutionStatus =
                std::make_shared<DataConflictResolutionStatus>(*_pendingDataConflict);
            const std::shared_ptr<DataConflict> conflict = std::exchange(_pendingDataConflict, nullptr);
            if (!result->IsSuccess()) {
                Log::Error("Failed to initialize container during conflict resolution.");
                // The game gets no conflict event in this case; the failed actions run instead,
                // and the status waits for the providers' reports.
                return conflict->ConflictResolutionFailed();
            }
            // Both forms of the event share the same conflict object. A game that listens to both
            // can still decide a container only once, because the first decision wins.
            if (DataConflictLegacy.HasSubscribers()) SignalDataConflictLegacy(conflict);
            if (!DataConflictRaised.HasSubscribers())
                Log::ErrorFormat(Unsubscribed, "DataService", "SignalPendingDataConflict", "DataConflict");
            DataConflictRaised(conflict);
        });
}

void DataConflictController::SignalDataConflictLegacy(const std::shared_ptr<DataConflict>& conflict) {
    Log::Info("SignalDataConflictLegacy");
    const std::string profileKey = _currentProfileKey ? _currentProfileKey() : std::string();
    // Checks all containers before reporting one, so the older form delivers either the whole
    // conflict or nothing. Returning here leaves the conflict undecided, and the newer event still
    // carries it.
    for (const auto& [key, containerConflict] : conflict->DataContainersConflicts()) {
        if (!containerConflict->ProfileConflictExists(profileKey)) {
            Log::Error(
                "Unable to resolve conflict. DataConflictLegacy does not support projects with multiple "
                "profiles. Use DataConflict instead.");
            return;
        }
    }
    std::vector<std::shared_ptr<DataContainer>> toInitialize;
    // Unlike SignalPendingDataConflict, this does not look at initializeConflictingContainers.
    for (const auto& [key, containerConflict] : conflict->DataContainersConflicts()) {
        for (auto& container : DataContainerUtility::SelectUninitializedDataContainers(containerConflict->Containers()))
            toInitialize.push_back(std::move(container));
    }
    Log::InfoFormat("{0} initialize '{1}' before signaling DataConflictLegacy.", "SignalDataConflictLegacy",
                    toInitialize.size());
    // The callback holds the conflict by shared pointer, which keeps it alive until the
    // initialization ends. The profile key is captured too, so the sides reported belong to the
    // profile checked above even if the current one changes meanwhile.
    DataContainerUtility::InitializeContainersSequentially(
        std::move(toInitialize), true, [this, conflict, profileKey](const DataResult& result) {
            Log::InfoFormat("{0} initialize result is '{1}'.", "SignalDataConflictLegacy", result->IsSuccess());
            if (!result->IsSuccess()) conflict->ConflictResolutionFailed();
            for (const auto& [key, containerConflict] : conflict->DataContainersConflicts()) {
                const std::weak_ptr<DataContainerConflict> bound = containerConflict;
                DataConflictLegacy(
                    key, containerConflict->GetCurrentReadOnlyDataContainer(profileKey),
                    containerConflict->GetAlternativeReadOnlyDataContainer(profileKey),
                    [bound] {
                        if (const auto c = bound.lock()) c->UseCurrentData();
                    },
                    [bound] {
                        if (const auto c = bound.lock()) c->UseAlternativeData();
                    });
            }
        });
}

void DataConflictController::OnResolutionFinished(const std::string& key, bool requiresCoreRestart,
                                                  const std::string& error) {
    Log::InfoFormat("{0} called for data container '{1}' with error = '{2}'", ResolutionFinished, key, error);
    if (!_pendingDataConflictResolutionStatus) {
        // A late report has no status to count into; ignoring it keeps the counting of later conflicts right.
        Log::ErrorFormat("{0} status object is null. This should never happen", ResolutionFinished);
        return;
    }
    // Reports before the last one end here.
    if (!_pendingDataConflictResolutionStatus->Count(key, requiresCoreRestart, error)) return;
    // The member is emptied before the event is raised, so handlers already see
    // IsResolvingConflict as false, and a status created from within a handler is not overwritten.
    const auto status = std::exchange(_pendingDataConflictResolutionStatus, nullptr);
    if (!DataConflictResolutionFinished.HasSubscribers())
        Log::ErrorFormat(Unsubscribed, "DataService", ResolutionFinished, "DataConflictResolutionFinished");
    DataConflictResolutionFinished(status);
}

}  // namespace Helvanta::Data
