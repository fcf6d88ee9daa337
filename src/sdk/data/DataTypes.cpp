/*
 * Makes the data layer known to the rest of the program in one call: first the classes that a
 * configuration picks by name, then the value types of stored properties, and last the service
 * with its place in the start order.
 */
#include "sdk/data/DataTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/cloudsave/ICloudSaveService.h"
#include "sdk/core/log/LoggerConfigurator.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/data/DataService.h"
#include "sdk/data/containers/DictionaryDataContainer.h"
#include "sdk/data/containers/StringSerializedDataContainer.h"
#include "sdk/data/providers/PlayerPrefsDataProvider.h"
#include "sdk/data/saving/SaveRequestBatcher.h"
#include "sdk/data/serialization/DataSerializers.h"

using namespace Helvanta;
using namespace Helvanta::Data;

void RegisterSdkDataTypes(TypeRegistry& types) {
    // Configuration refers to these classes by text, as DataConfigNode.cpp does with
    // "Helvanta.Data.PlayerPrefsDataProvider". A new provider, formatter, serializer or batcher
    // that is to be chosen that way belongs in this list.
    types.Add<PlayerPrefsDataProvider>();
    types.Add<DictionaryProviderFormatter>();
    types.Add<DictionaryContainerFormatter>();
    types.Add<StringContainerToDictionaryProviderFormatter>();
    types.Add<DictionaryDataContainer>();
    types.Add<StringSerializedDataContainer>();
    types.Add<Serialization::BinaryDataSerializer>();
    types.Add<Serialization::JsonDataSerializer>();
    types.Add<TaskSaveRequestBatcher>();
    types.Add<CoroutineSaveRequestBatcher>();

    // The value types that stored properties are read back as before anybody asks for them.
    PropertyValueType::Of<bool>();
    // Called for their effect alone, the result being dropped. These lines look idle, but without
    // one its type would stay unknown until other code first asked for it.
    PropertyValueType::Of<int>();
    PropertyValueType::Of<unsigned>();
    PropertyValueType::Of<std::int64_t>();
    PropertyValueType::Of<float>();
    PropertyValueType::Of<double>();
    PropertyValueType::Of<std::string>();

    ServiceCatalog& services = ServiceCatalog::Current();
    services.AddContract<IDataService>(
        {.typeKey = "dataServiceType", .defaultType = "Helvanta.Data.DataService", .failsCore = true});
    // The update host is listed as required; the logger configurator and cloud save appear only
    // under after.
    services.AddService<DataService>({.required = ServicesOf<IUpdateHostService>(),
                                      .after = ServicesOf<FilteredLoggerConfigurator::ILoggerConfiguratorService,
                                                          CloudSaveInterface::ICloudSaveService>()});
}
