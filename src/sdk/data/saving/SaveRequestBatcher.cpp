/*
 * Collects save requests per container while a time window is open, then passes them to the
 * DataSaveController together. Requests enter one of two queues, for containers and for
 * properties, and repeated requests for the same target share one entry with joined callbacks. A
 * window ends by running out, which leads through OnBatchExpired, or by an immediate save, which
 * cancels it; both paths meet in SaveBatchedRequestsForContainer. The base class owns queues and
 * flushing, while the two derived classes supply the timer, one with a cancellable task and one
 * with a coroutine run by the update host.
 */
#include "sdk/data/saving/SaveRequestBatcher.h"

#include <algorithm>

#include "engine/core/reflection/Describe.h"
#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/data/config/DataConfigNode.h"
#include "sdk/data/containers/DataContainerControllers.h"
#include "sdk/data/saving/DataSaveController.h"

namespace Helvanta::Data {

DESCRIBE(SaveRequestBatcher) {}

namespace {

// Joins a later callback after an earlier one; an empty one changes nothing.
KeyResultCallback Joined(KeyResultCallback first, KeyResultCallback second) {
    if (!second) return first;
    if (!first) return second;
    // Joining nests: three requests with callbacks a, b and c become Joined(Joined(a, b), c), so
    // they are answered in the order they were made.
    return [first = std::move(first), second = std::move(second)](const std::string& key, const DataResult& result) {
        first(key, result);
        second(key, result);
    };
}

}  // namespace

// Prepares an entry for the containers known at this point; BatchInfoOf adds one on demand for a
// container that appears later. CreateBatchInfo comes from the derived class, so the entry has the
// type its BeginBatch expects.
void SaveRequestBatcher::Initialize() {
    for (const auto& controller : _dataContainerControllers->Controllers())
        _containerBatchInfos[controller->Key()] = CreateBatchInfo(controller->Configuration());
}

// Returns null when no controller has this key, so callers must check the result.
SaveRequestBatcher::ContainerBatchInfo* SaveRequestBatcher::BatchInfoOf(const std::string& containerKey) {
    auto& info = _containerBatchInfos[containerKey];
    if (!info) {
        if (DataContainerController* controller = _dataContainerControllers->Find(containerKey)) {
            info = CreateBatchInfo(controller->Configuration());
        } else {
            // operator[] has already inserted an empty slot. Leaving it would break
            // ChangeContainerConfiguration, which dereferences the entries it finds without a null
            // check.
            _containerBatchInfos.erase(containerKey);
            return nullptr;
        }
    }
    return info.get();
}

// Affects the next window only, because BeginBatch reads the duration when a window starts: with a
// 2 s window open, a change to 5 s still lets that one end after 2 s.
void SaveRequestBatcher::ChangeContainerConfiguration(
    const std::string& containerKey, const Configuration::DataContainerConfigurationChange& configuration) {
    Log::InfoFormat("Save Request Batcher change configuration of '{0}'", containerKey);
    const auto found = _containerBatchInfos.find(containerKey);
    if (found == _containerBatchInfos.end()) return Log::ErrorFormat("Unknown Data Container '{0}'", containerKey);
    if (found->second->batchDuration != configuration.SaveBatchingDuration)
        found->second->batchDuration = configuration.SaveBatchingDuration;
}

// Keeps at most one entry per container, in order of first request, so a repeated request adds a
// callback and not a second save.
void SaveRequestBatcher::EnqueueContainer(const std::string& containerKey, KeyResultCallback saveCallback) {
    const auto pending = std::ranges::find(_batchedSaveContainerCalls, containerKey,
                                           &decltype(_batchedSaveContainerCalls)::value_type::first);
    if (pending != _batchedSaveContainerCalls.end()) {
        pending->second = Joined(std::move(pending->second), std::move(saveCallback));
    } else {
        _batchedSaveContainerCalls.emplace_back(containerKey, std::move(saveCallback));
    }
}

// Matches by record handle, not by property key.
void SaveRequestBatcher::EnqueueProperty(const PropertyDataPtr& propertyData, KeyResultCallback saveCallback) {
    const auto pending = std::ranges::find(_batchedSavePropertyCalls, propertyData,
                                           &decltype(_batchedSavePropertyCalls)::value_type::first);
    if (pending != _batchedSavePropertyCalls.end()) {
        pending->second = Joined(std::move(pending->second), std::move(saveCallback));
    } else {
        _batchedSavePropertyCalls.emplace_back(propertyData, std::move(saveCallback));
    }
}

// The first request opens the window and later ones neither restart nor extend it: with a duration
// of 2 s, requests at 0 s and 1.5 s are both saved at 2 s. When resolveAutomatically is false no
// window opens, and the requests wait in the queue for an immediate save or Deinitialize.
void SaveRequestBatcher::OpenWindowIfDue(const std::string& containerKey) {
    ContainerBatchInfo* info = BatchInfoOf(containerKey);
    if (info && info->resolveAutomatically && !info->isBatchInProgress) BeginBatch(containerKey, *info);
}

void SaveRequestBatcher::BatchContainerSave(DataContainerController& controller, KeyResultCallback saveCallback) {
    Log::InfoFormat("Batching save container request for container '{0}'", controller.Key());
    OpenWindowIfDue(controller.Key());
    EnqueueContainer(controller.Key(), std::move(saveCallback));
}

void SaveRequestBatcher::BatchPropertySave(const PropertyDataPtr& propertyData, KeyResultCallback saveCallback) {
    Log::InfoFormat("Batching save property request for property '{0}'", propertyData->Key());
    // Windows belong to containers, so a property shares its window with the other properties and
    // the container request of the same container.
    OpenWindowIfDue(propertyData->CurrentDataContainerKey());
    EnqueueProperty(propertyData, std::move(saveCallback));
}

void SaveRequestBatcher::SaveContainerImmediate(DataContainerController& controller, KeyResultCallback saveCallback) {
    Log::InfoFormat("Saving all batched request immediately for container '{0}'", controller.Key());
    // Queued first and flushed at once, so this request merges with one already waiting and a
    // single save answers both callbacks.
    EnqueueContainer(controller.Key(), std::move(saveCallback));
    CancelAndSave(controller.Key());
}

void SaveRequestBatcher::SavePropertyImmediate(const PropertyDataPtr& propertyData, KeyResultCallback saveCallback) {
    Log::InfoFormat("Saving all batched request immediately for container of property '{0}'", propertyData->Key());
    EnqueueProperty(propertyData, std::move(saveCallback));
    // Flushes the whole container, not just this property. If a container save is already queued,
    // that save answers the property's callback too.
    CancelAndSave(propertyData->CurrentDataContainerKey());
}

void SaveRequestBatcher::CancelAndSave(const std::string& containerKey) {
    // The open window is cancelled before the flush, as it would otherwise run on and cut short
    // the batching of requests made afterwards. The flush itself happens even when no window was
    // open.
    if (ContainerBatchInfo* info = BatchInfoOf(containerKey); info && info->isBatchInProgress) info->CancelBatch();
    SaveBatchedRequestsForContainer(containerKey, true);
}

void SaveRequestBatcher::OnBatchExpired(const std::string& dataContainerKey) {
    ContainerBatchInfo* info = BatchInfoOf(dataContainerKey);
    if (!info || !info->isBatchInProgress) return;
    // Cleared before saving, so that a request made while the save runs can open a new window.
    info->isBatchInProgress = false;
    SaveBatchedRequestsForContainer(dataContainerKey, false);
}

// Removes and returns the queued requests whose property is in the given container now, which may
// differ from its container at the time of queueing. The others stay queued.
std::vector<std::pair<PropertyDataPtr, KeyResultCallback>> SaveRequestBatcher::TakePropertyRequests(
    const std::string& containerKey) {
    std::vector<std::pair<PropertyDataPtr, KeyResultCallback>> taken;
    std::erase_if(_batchedSavePropertyCalls, [&](auto& request) {
        if (request.first->CurrentDataContainerKey() != containerKey) return false;
        taken.push_back(std::move(request));
        return true;
    });
    return taken;
}

// A queued container save takes the container's queued properties with it: with container A and
// its properties p1 and p2 waiting, one container save answers all three. Without the container
// request, p1 and p2 go out as one property save. With nothing queued, nothing is saved.
void SaveRequestBatcher::SaveBatchedRequestsForContainer(const std::string& dataContainerKey, bool isImmediate) {
    const auto pending = std::ranges::find(_batchedSaveContainerCalls, dataContainerKey,
                                           &decltype(_batchedSaveContainerCalls)::value_type::first);
    if (pending != _batchedSaveContainerCalls.end()) {
        // The entry leaves the queue before the save starts, since callbacks may queue new
        // requests and invalidate the iterator.
        KeyResultCallback callback = std::move(pending->second);
        _batchedSaveContainerCalls.erase(pending);
        Log::InfoFormat("Executing batched save call for container '{0}'", dataContainerKey);
        return ExecuteContainerRequest(dataContainerKey, std::move(callback), TakePropertyRequests(dataContainerKey),
                                       isImmediate);
    }
    if (auto properties = TakePropertyRequests(dataContainerKey); !properties.empty())
        ExecutePropertyRequests(std::move(properties), isImmediate);
}

void SaveRequestBatcher::ExecuteContainerRequest(const std::string& containerKey, KeyResultCallback callback,
                                                 std::vector<std::pair<PropertyDataPtr, KeyResultCallback>> properties,
                                                 bool isImmediate) {
    DataContainerController* controller = _dataContainerControllers->Find(containerKey);
    // The closure owns the callbacks and records until the save is answered. Property callbacks
    // run before the container's own, all with the same result.
    auto answer = [callback = std::move(callback), properties = std::move(properties)](const std::string& key,
                                                                                       const DataResult& result) {
        for (const auto& [record, propertyCallback] : properties) Report(propertyCallback, record->Key(), result);
        Report(callback, key, result);
    };
    // A container without a controller still gets its waiting callbacks answered, with a failure.
    if (!controller) return answer(containerKey, Failed(DataErrorCodes::ContainerNotFound));
    _dataSaveController->SaveContainerExplicit(*controller, isImmediate, std::move(answer));
}

void SaveRequestBatcher::ExecutePropertyRequests(std::vector<std::pair<PropertyDataPtr, KeyResultCallback>> properties,
                                                 bool isImmediate) {
    std::vector<PropertyDataPtr> records;
    for (const auto& request : properties) records.push_back(request.first);
    // Captured by value because the answer may come after this function has returned.
    _dataSaveController->SavePropertiesExplicit(records, isImmediate, [properties](const DataResult& result) {
        for (const auto& [record, callback] : properties) Report(callback, record->Key(), result);
    });
}

// Container requests go first so that each takes its own properties along; the properties left
// over, possibly from several containers, go out in one call. Each queue is emptied by the
// exchange before its callbacks run, so a callback that queues something cannot disturb the loop.
void SaveRequestBatcher::Deinitialize() {
    for (auto& [key, callback] : std::exchange(_batchedSaveContainerCalls, {}))
        ExecuteContainerRequest(key, std::move(callback), TakePropertyRequests(key), true);
    if (auto properties = std::exchange(_batchedSavePropertyCalls, {}); !properties.empty())
        ExecutePropertyRequests(std::move(properties), true);
}

}  // namespace Helvanta::Data

using namespace Helvanta;
using namespace Helvanta::Data;

DESCRIBE(TaskSaveRequestBatcher) { type.Base<SaveRequestBatcher>(); }
DESCRIBE(CoroutineSaveRequestBatcher) { type.Base<SaveRequestBatcher>(); }

std::unique_ptr<SaveRequestBatcher::ContainerBatchInfo> TaskSaveRequestBatcher::CreateBatchInfo(
    const Configuration::DataContainerConfiguration& configuration) {
    // BeginBatch casts to this type without a check, so the two must stay in step.
    auto info = std::make_unique<TaskContainerBatchInfo>();
    info->resolveAutomatically = configuration.enableSaveBatching;
    info->batchDuration = configuration.saveBatchingDuration;
    return info;
}

void TaskSaveRequestBatcher::BeginBatch(const std::string& dataContainerKey, ContainerBatchInfo& batchInfo) {
    auto& info = static_cast<TaskContainerBatchInfo&>(batchInfo);
    info.isBatchInProgress = true;
    // A fresh source per window keeps the cancellation of an earlier window from reaching this
    // one.
    info.cancellationTokenSource = CancellationSource();
    // Whole milliseconds, as the window was always measured: 0.0333 s waits 33 ms.
    const double seconds = static_cast<int>(info.batchDuration * 1000) / 1000.0;
    // Nobody awaits the window; it reports back through OnBatchExpired.
    Window(dataContainerKey, seconds, info.cancellationTokenSource.Token()).Forget();
}

// The key is taken by value because the coroutine goes on after the caller's reference may have
// ended.
Task<> TaskSaveRequestBatcher::Window(std::string dataContainerKey, double seconds, CancellationToken token) {
    // Cancellation arrives as a true result instead of an exception. Returning here skips the
    // expiry, as CancelAndSave flushes the queue itself.
    if (co_await Delay(seconds, TimeKind::Real, token).SuppressCancellation()) {
        Log::WarningFormat("The batching task cancellation exception occured: '{0}'", "the window was cancelled");
        co_return;
    }
    OnBatchExpired(dataContainerKey);
}

std::unique_ptr<SaveRequestBatcher::ContainerBatchInfo> CoroutineSaveRequestBatcher::CreateBatchInfo(
    const Configuration::DataContainerConfiguration& configuration) {
    auto info = std::make_unique<CoroutineContainerBatchInfo>();
    info->resolveAutomatically = configuration.enableSaveBatching;
    info->batchDuration = configuration.saveBatchingDuration;
    return info;
}

// Stops the running routine first, then lets the base class do its part, which also happens when
// there is no host.
void CoroutineSaveRequestBatcher::CoroutineContainerBatchInfo::CancelBatch() {
    if (const auto host = Core::UpdateHost()) host->StopCoroutine(routine);
    ContainerBatchInfo::CancelBatch();
}

void CoroutineSaveRequestBatcher::BeginBatch(const std::string& dataContainerKey, ContainerBatchInfo& batchInfo) {
    auto& info = static_cast<CoroutineContainerBatchInfo&>(batchInfo);
    info.isBatchInProgress = true;
    info.routine = Window(dataContainerKey, info.batchDuration, &info);
    // The handle from the host replaces the stored one, so CancelBatch stops the routine the host
    // is actually running.
    if (const auto host = Core::UpdateHost()) info.routine = host->StartCoroutine(info.routine);
}

// batchInfo points to an entry held by unique_ptr, so its address survives changes to the map as
// long as the entry itself remains.
Task<> CoroutineSaveRequestBatcher::Window(std::string dataContainerKey, double seconds,
                                           CoroutineContainerBatchInfo* batchInfo) {
    co_await Delay(seconds, TimeKind::Real);
    if (batchInfo->isBatchInProgress) OnBatchExpired(dataContainerKey);
}
