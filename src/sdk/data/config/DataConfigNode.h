#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/reflection/Enum.h"
#include "sdk/core/config/ConfigNode.h"

namespace Helvanta::Data::Configuration {

// When a container is saved without being asked. `Aggresive` is spelled as stored configurations have it.
enum class SavingMode { Minimal = 0, Aggresive = 1, ManualOnly = 2 };
// Only the version upgrade reads it; the serializer's type name decides the format.
enum class SerializationFormat { Binary = 0, Json = 1 };
DESCRIBE_ENUM(SavingMode, Minimal, Aggresive, ManualOnly);
DESCRIBE_ENUM(SerializationFormat, Binary, Json);

// Places a property in its container. The converters are its format history: entry i turns format i into i + 1.
struct PropertyDefinition {
    REFLECTED_RECORD(PropertyDefinition);
    std::string key;
    std::vector<std::string> converters;
};

struct GeneratedPropertyDefinition : PropertyDefinition {
    REFLECTED_RECORD(GeneratedPropertyDefinition);
};

struct GeneratedPropertiesDefinition {
    REFLECTED_RECORD(GeneratedPropertiesDefinition);
    std::string generatorId;
    std::vector<GeneratedPropertyDefinition> propertiesDefinitions;
};

// One way of storing a container: where, laid out how, and in which text.
struct DataContainerDefinition {
    REFLECTED_RECORD(DataContainerDefinition);
    std::string providerTypeName;
    std::string formatterTypeName;
    SerializationFormat serializationFormat = SerializationFormat::Binary;
    std::string dataSerializerTypeName = "Helvanta.Data.Serialization.BinaryDataSerializer";
    bool enableProfileSupport = true;
    bool ignoreEmptyPropertiesWhenLoading = false;
};

struct DataContainerConfiguration {
    REFLECTED_RECORD(DataContainerConfiguration);

    // The last definition of the history: where the data lives now.
    const DataContainerDefinition* CurrentDataContainerDefinition() const {
        return dataContainerDefinitionHistory.empty() ? nullptr : &dataContainerDefinitionHistory.back();
    }
    // Finds the definition of a property among its own and its generated groups.
    const PropertyDefinition* FindPropertyDefinition(std::string_view propertyKey) const;

    std::string key;
    bool initializeAutomatically = true;
    std::string uniqueDataIdentifier;
    SavingMode savingMode = SavingMode::Minimal;
    bool enableSaveBatching = false;
    float saveBatchingDuration = 0.0333f;
    bool serializeOnThread = true;
    bool initializeConflictingContainers = false;
    std::vector<PropertyDefinition> propertiesDefinitions;
    std::vector<GeneratedPropertiesDefinition> generatedPropertiesDefinitions;
    // Oldest first. When the current storage is empty, the older ones are searched for data to carry over.
    std::vector<DataContainerDefinition> dataContainerDefinitionHistory;
};

struct GeneratedDataContainerConfiguration : DataContainerConfiguration {
    REFLECTED_RECORD(GeneratedDataContainerConfiguration);
    std::string generatorId;
};

struct ProfileDefinition {
    REFLECTED_RECORD(ProfileDefinition);
    const std::string& Key() const { return key; }
    const std::string& UniqueIdentifier() const { return uniqueIdentifier; }

    std::string key;
    std::string uniqueIdentifier;
};

struct FormerTypeNameDefinition {
    REFLECTED_RECORD(FormerTypeNameDefinition);
    std::string typeName;
    std::string formerTypeName;
};

// A change of one container's batching while the game runs.
struct DataContainerConfigurationChange {
    float SaveBatchingDuration = 0.0333f;
};

// The data layer's configuration: its containers, the internal one, profiles and switches.
class DataConfigNode : public ConfigNode {
    REFLECTED(DataConfigNode);
    static constexpr int CurrentVersion = 2;
    static constexpr std::string_view Key = "data";
    static constexpr std::string_view DefaultNodeFileName = "Data Config Node";

    DataConfigNode();

    bool SupportsGoogleSheets() const { return false; }
    // False, with an error, when two configured containers share a key.
    bool Validate() const;
    // Brings a node of an older version to the current one; true when it changed anything.
    bool UpgradeVersion();
    bool HasInternalContainer() const { return !internalDataContainer.key.empty(); }

    int version = CurrentVersion;
    bool allowClear = true;
    std::string defaultDataContainerKey;
    std::string defaultLocalDataContainerKey;
    std::string defaultCloudDataContainerKey;
    std::vector<DataContainerConfiguration> dataContainers;
    std::vector<GeneratedDataContainerConfiguration> generatedDataContainers;
    DataContainerConfiguration internalDataContainer;
    bool reinitializeCoreOnProfileSwitch = true;
    std::vector<ProfileDefinition> profiles;
    bool saveAllDataOnDeinitialization = false;
    std::vector<FormerTypeNameDefinition> formerTypeNameDefinitions;
    std::string saveRequestBatcherTypeName = "TaskSaveRequestBatcher";
};

// Every container of the node: the internal one first, then the configured, then the generated. Which containers
// there are is decided by the first call of the process and kept; containers added to the node later are left out
// until the game starts again.
std::vector<DataContainerConfiguration*> GetAllDataContainers(DataConfigNode* node);

}  // namespace Helvanta::Data::Configuration
