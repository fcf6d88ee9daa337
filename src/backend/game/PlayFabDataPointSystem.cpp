/*
 * Sets how long the cloud container gathers saves, and starts and saves the data point container.
 * The batch period is chosen from the device count when the system awakes, while Initialize turns
 * the data service's success and failure events into one awaitable result.
 */
#include "backend/game/PlayFabDataPointSystem.h"

#include "engine/core/reflection/Describe.h"
#include "flow/GameFlowErrors.h"
#include "flow/saving/UserDeviceInspector.h"
#include "framework/log/BridgeLog.h"
#include "sdk/core/Core.h"
#include "sdk/data/DataService.h"

using namespace Helvanta;

DESCRIBE(PlayFabDataPointSystem) {
    type.Base<GameSystem>()
        .Field("OneDeviceSaveBatchPeriodInSeconds", &PlayFabDataPointSystem::OneDeviceSaveBatchPeriodInSeconds)
        .Field("MultiDeviceSaveBatchPeriodInSeconds", &PlayFabDataPointSystem::MultiDeviceSaveBatchPeriodInSeconds);
}

void PlayFabDataPointSystem::UpdatePlayfabDataContainerConfig() {
    const int devices = UserDeviceInspector::GetLastTimeLoggedDeviceCount();
    const int period = devices > 1 ? MultiDeviceSaveBatchPeriodInSeconds : OneDeviceSaveBatchPeriodInSeconds;
    const Ref<Data::DataService> data = Core::Data().As<Data::DataService>();
    // Leaving here keeps _saveBatchPeriod empty, and SaveBatchPeriod then answers with the
    // one-device period.
    if (!data) return;
    data->ChangeDataContainerConfiguration(data->DefaultCloudContainerKey(),
                                           {.SaveBatchingDuration = static_cast<float>(period)});
    _saveBatchPeriod = period;
}

void PlayFabDataPointSystem::SaveDataPoint() {
    if (const Ref<Data::IDataService> data = Core::Data()) data->Save(DATA_POINT_CONTAINER_NAME);
}

Task<> PlayFabDataPointSystem::Initialize() {
    const Ref<Data::IDataService> data = Core::Data();
    if (!data) throw GameFlowErrorException(GameFlowErrors::DataPointInitError);
    // A second call ends here; waiting on would hang if no further report came for a container
    // that is already up.
    if (data->IsContainerInitialized(DATA_POINT_CONTAINER_NAME)) co_return;
    // Both listeners share this source. The Try calls let the first report win and ignore a later
    // one.
    const TaskCompletionSource<bool> initialized;
    DisposableGroup events;
    // Only this container's report settles the start; the listeners end with it.
    events += data->ContainerInitializationSucceeded().Subscribe([initialized](const std::string& key) {
        if (key == DATA_POINT_CONTAINER_NAME) initialized.TrySetResult(true);
    });
    events += data->ContainerInitializationFailed().Subscribe([initialized](const std::string& key) {
        if (key == DATA_POINT_CONTAINER_NAME) initialized.TrySetResult(false);
    });
    // Comes after both subscriptions, because a report raised during this very call would
    // otherwise be missed and the wait below would not end.
    data->InitializeDataContainer(DATA_POINT_CONTAINER_NAME);
    const bool succeeded = co_await initialized.GetTask();
    events.Clear();
    if (!succeeded) {
        BridgeLog::LogError("PlayFabDataPointSystem init failed", LogMessageType::NETWORK);
        throw GameFlowErrorException(GameFlowErrors::DataPointInitError);
    }
    BridgeLog::Log("PlayFabDataPointSystem init success", LogMessageType::NETWORK);
}
