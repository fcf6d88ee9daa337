#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/async/Cancellation.h"
#include "engine/core/async/Task.h"
#include "sdk/data/DataOperationResult.h"
#include "sdk/data/properties/PropertyData.h"

namespace Helvanta::Data {

namespace Configuration {
struct DataContainerConfiguration;
struct DataContainerConfigurationChange;
}  // namespace Configuration

class DataContainerController;
class DataContainerControllers;
class DataSaveController;

// Collects save requests per container: one container request and one per property, their callbacks joined; a
// container request takes in the property requests of its container. With batching on, a request opens a window,
// and what it gathered is saved when the window ends.
class SaveRequestBatcher : public Object {
    REFLECTED(SaveRequestBatcher);

    struct ContainerBatchInfo {
        virtual ~ContainerBatchInfo() = default;
        virtual void CancelBatch() { isBatchInProgress = false; }

        bool resolveAutomatically = false;
        float batchDuration = 0.0333f;
        bool isBatchInProgress = false;
    };

    void Attach(DataContainerControllers* controllers, DataSaveController* owner) {
        _dataContainerControllers = controllers;
        _dataSaveController = owner;
    }
    void Initialize();
    // Saves everything that waits, at once.
    void Deinitialize();
    void ChangeContainerConfiguration(const std::string& containerKey,
                                      const Configuration::DataContainerConfigurationChange& configuration);
    void BatchContainerSave(DataContainerController& controller, KeyResultCallback saveCallback);
    void BatchPropertySave(const PropertyDataPtr& propertyData, KeyResultCallback saveCallback);
    void SaveContainerImmediate(DataContainerController& controller, KeyResultCallback saveCallback);
    void SavePropertyImmediate(const PropertyDataPtr& propertyData, KeyResultCallback saveCallback);
    void SaveBatchedRequestsForContainer(const std::string& dataContainerKey, bool isImmediate);

protected:
    virtual void BeginBatch(const std::string& dataContainerKey, ContainerBatchInfo& batchInfo) = 0;
    virtual std::unique_ptr<ContainerBatchInfo> CreateBatchInfo(
        const Configuration::DataContainerConfiguration& configuration) = 0;
    // The end of a window that nobody cancelled.
    void OnBatchExpired(const std::string& dataContainerKey);

private:
    // Made on demand for containers that came after Initialize.
    ContainerBatchInfo* BatchInfoOf(const std::string& containerKey);
    void EnqueueContainer(const std::string& containerKey, KeyResultCallback saveCallback);
    void EnqueueProperty(const PropertyDataPtr& propertyData, KeyResultCallback saveCallback);
    void OpenWindowIfDue(const std::string& containerKey);
    void CancelAndSave(const std::string& containerKey);
    // Takes the waiting property requests of a container, in the order they came.
    std::vector<std::pair<PropertyDataPtr, KeyResultCallback>> TakePropertyRequests(const std::string& containerKey);
    void ExecuteContainerRequest(const std::string& containerKey, KeyResultCallback callback,
                                 std::vector<std::pair<PropertyDataPtr, KeyResultCallback>> properties,
                                 bool isImmediate);
    void ExecutePropertyRequests(std::vector<std::pair<PropertyDataPtr, KeyResultCallback>> properties,
                                 bool isImmediate);

    DataContainerControllers* _dataContainerControllers = nullptr;
    DataSaveController* _dataSaveController = nullptr;
    std::map<std::string, std::unique_ptr<ContainerBatchInfo>> _containerBatchInfos;
    std::vector<std::pair<std::string, KeyResultCallback>> _batchedSaveContainerCalls;
    std::vector<std::pair<PropertyDataPtr, KeyResultCallback>> _batchedSavePropertyCalls;
};

}  // namespace Helvanta::Data

// The default: a window is a cancellable delay.
class TaskSaveRequestBatcher final : public Helvanta::Data::SaveRequestBatcher {
    REFLECTED(TaskSaveRequestBatcher);

    struct TaskContainerBatchInfo final : ContainerBatchInfo {
        void CancelBatch() override {
            cancellationTokenSource.Cancel();
            ContainerBatchInfo::CancelBatch();
        }
        CancellationSource cancellationTokenSource;
    };

protected:
    void BeginBatch(const std::string& dataContainerKey, ContainerBatchInfo& batchInfo) override;
    std::unique_ptr<ContainerBatchInfo> CreateBatchInfo(
        const Helvanta::Data::Configuration::DataContainerConfiguration& configuration) override;

private:
    Task<> Window(std::string dataContainerKey, double seconds, CancellationToken token);
};

// A window is a routine on the frame loop, which waits in real time.
class CoroutineSaveRequestBatcher final : public Helvanta::Data::SaveRequestBatcher {
    REFLECTED(CoroutineSaveRequestBatcher);

    struct CoroutineContainerBatchInfo final : ContainerBatchInfo {
        void CancelBatch() override;
        Task<> routine;
    };

protected:
    void BeginBatch(const std::string& dataContainerKey, ContainerBatchInfo& batchInfo) override;
    std::unique_ptr<ContainerBatchInfo> CreateBatchInfo(
        const Helvanta::Data::Configuration::DataContainerConfiguration& configuration) override;

private:
    Task<> Window(std::string dataContainerKey, double seconds, CoroutineContainerBatchInfo* batchInfo);
};
