#include "sdk/data/containers/DataContainerUtility.h"

#include "engine/core/Engine.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/ReflectionUtility.h"
#include "sdk/data/containers/DictionaryDataContainer.h"
#include "sdk/data/containers/StringSerializedDataContainer.h"

namespace Helvanta::Data::DataContainerUtility {

using namespace Configuration;
namespace Reflection = Utility::ReflectionUtility;

std::shared_ptr<DataContainer> CreateDataContainer(const std::string& formatterTypeName) {
    const ClassType* type = Reflection::GetTypeIncludingFormerNames(formatterTypeName);
    if (!type) {
        Log::Error("Invalid formatter type.");
        return nullptr;
    }
    if (type->Is<IStringContainerFormatter>()) return std::make_shared<StringSerializedDataContainer>();
    if (type->Is<IDictionaryContainerFormatter>()) return std::make_shared<DictionaryDataContainer>();
    return nullptr;
}

std::shared_ptr<DataContainer> CreateAndSetupDataContainer(const std::string& dataContainerKey,
                                                           std::shared_ptr<IDataProvider> provider) {
    const auto node = Core::Config().GetConfigNode<DataConfigNode>();
    const DataContainerConfiguration* configuration = nullptr;
    for (const DataContainerConfiguration* candidate : GetAllDataContainers(node.get())) {
        if (candidate->key == dataContainerKey) {
            configuration = candidate;
            break;
        }
    }
    if (!configuration || !configuration->CurrentDataContainerDefinition()) {
        Log::ErrorFormat("Data Container Config with key '{0}' not found.", dataContainerKey);
        return nullptr;
    }
    const DataContainerDefinition& definition = *configuration->CurrentDataContainerDefinition();
    std::shared_ptr<DataContainer> container = CreateDataContainer(definition.formatterTypeName);
    if (!container) {
        Log::Error("Could not create data container from provided config.");
        return nullptr;
    }
    container->SetupProvider(std::move(provider), definition.formatterTypeName, definition.dataSerializerTypeName);
    return container;
}

namespace {

void InitializeNext(std::shared_ptr<std::vector<std::shared_ptr<DataContainer>>> containers, std::size_t next,
                    bool readOnly, ResultCallback callback) {
    while (next < containers->size() && !(*containers)[next]) ++next;
    if (next == containers->size()) return Report(callback, Succeeded());
    (*containers)[next]->Initialize(readOnly, [containers, next, readOnly, callback](const DataResult& result) {
        if (!result->IsSuccess()) return Report(callback, result);
        InitializeNext(containers, next + 1, readOnly, callback);
    });
}

}  // namespace

void InitializeContainersSequentially(std::vector<std::shared_ptr<DataContainer>> containers, bool readOnly,
                                      ResultCallback callback) {
    InitializeNext(std::make_shared<std::vector<std::shared_ptr<DataContainer>>>(std::move(containers)), 0, readOnly,
                   std::move(callback));
}

std::vector<std::shared_ptr<DataContainer>> SelectUninitializedDataContainers(
    const ConflictingContainersByProfile& containers) {
    std::vector<std::shared_ptr<DataContainer>> selected;
    for (const auto& [profile, sides] : containers) {
        const bool currentReady = sides.CurrentDataContainer && sides.CurrentDataContainer->IsInitialized();
        const bool alternativeReady = sides.AlternativeDataContainer && sides.AlternativeDataContainer->IsInitialized();
        if (!alternativeReady && sides.AlternativeDataContainer) selected.push_back(sides.AlternativeDataContainer);
        if (!currentReady && sides.CurrentDataContainer) selected.push_back(sides.CurrentDataContainer);
    }
    return selected;
}

}  // namespace Helvanta::Data::DataContainerUtility
