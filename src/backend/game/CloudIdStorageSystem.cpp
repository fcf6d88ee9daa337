/*
 * Brings up one cloud data container and lets the caller await it, turning the data service's
 * success and failure events into one result. InitCloudDataContainer ends at once if the container
 * is up and fails if there is no data service or the start fails. Otherwise it waits on a
 * completion source kept in the member, which overlapping calls share while the container is
 * starting.
 */
#include "backend/game/CloudIdStorageSystem.h"

#include "engine/core/reflection/Describe.h"
#include "flow/GameFlowErrors.h"
#include "framework/log/BridgeLog.h"
#include "sdk/core/Core.h"
#include "sdk/data/IDataService.h"

DESCRIBE(CloudIdStorageSystem) { type.Base<GameSystem>(); }

namespace {
void Trace(std::string_view message) { BridgeLog::Log(message, LogMessageType::GAME_FLOW); }
}  // namespace

Task<> CloudIdStorageSystem::InitCloudDataContainer() {
    Trace("Cloud Data - Init");
    // Ends the listeners of an earlier call; while the container is still starting, those added
    // below complete the same source, so that call still gets its answer.
    _cloudDataInitDisposable.Clear();
    const Ref<Helvanta::Data::IDataService> data = Core::Data();
    if (!data) throw GameFlowErrorException(GameFlowErrors::DataCloudInitError);
    if (data->IsContainerInitialized(IOS_CLOUD_DATA_CONTAINER)) {
        Trace("Cloud Data Init - DONE");
        co_return;
    }
    // Shared by every call still waiting, so that an overlapping call's outcome ends them all.
    if (!_pending || _pending->GetTask().IsCompleted() || !data->IsContainerInitializing(IOS_CLOUD_DATA_CONTAINER))
        _pending.emplace();
    // A copy that shares its state with the member, and stays valid if a later call replaces the
    // member during the wait.
    const TaskCompletionSource<bool> initialized = *_pending;
    _cloudDataInitDisposable += data->ContainerInitializationFailed().Subscribe([initialized](const std::string& key) {
        // The event names the container by key, so reports about another one must be passed over.
        if (key == IOS_CLOUD_DATA_CONTAINER) initialized.TrySetResult(false);
    });
    _cloudDataInitDisposable +=
        data->ContainerInitializationSucceeded().Subscribe([initialized](const std::string& key) {
            if (key == IOS_CLOUD_DATA_CONTAINER) initialized.TrySetResult(true);
        });
    // Started only after the listeners are in place, so that an outcome reported at once is not
    // missed.
    if (!data->IsContainerInitializing(IOS_CLOUD_DATA_CONTAINER))
        data->InitializeDataContainer(IOS_CLOUD_DATA_CONTAINER);
    const bool succeeded = co_await initialized.GetTask();
    _cloudDataInitDisposable.Clear();
    Trace(succeeded ? "Cloud Data Init - DONE" : "Cloud Data Init - FAIL");
    if (!succeeded) throw GameFlowErrorException(GameFlowErrors::DataCloudInitError);
}
