/*
 * Describes the data configuration to reflection and the JSON schema, supplies the containers that
 * a fresh node starts with, and keeps nodes usable over time. Field names, selectors and schema
 * limits are tied together by text. A node can be checked for duplicate container keys and brought
 * up to the current version in place. GetAllDataContainers then turns a node into one flat list,
 * the internal container first, whose set of keys is fixed by the first node it is given, so that
 * a later node can change settings but not add containers.
 */
#include "sdk/data/config/DataConfigNode.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/core/json/JsonSchemaAttributes.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/ReflectionUtility.h"
#include "sdk/core/system/SelectorAttribute.h"
#include "sdk/data/providers/DictionaryProviderFormatter.h"
#include "sdk/data/providers/IDataProvider.h"
#include "sdk/data/serialization/DataSerializers.h"

namespace Helvanta::Data::Configuration {

DESCRIBE(PropertyDefinition) {
    type.Field("key", &PropertyDefinition::key).Field("converters", &PropertyDefinition::converters);
}
// Adds no field of its own: key and converters come from the base description.
DESCRIBE(GeneratedPropertyDefinition) { type.Base<PropertyDefinition>(); }
DESCRIBE(GeneratedPropertiesDefinition) {
    type.Field("generatorId", &GeneratedPropertiesDefinition::generatorId)
        .Field("propertiesDefinitions", &GeneratedPropertiesDefinition::propertiesDefinitions);
}

DESCRIBE(DataContainerDefinition) {
    using D = DataContainerDefinition;
    // The Annotate calls below refer to fields by these same texts, so a renamed field has to be
    // changed in both places.
    type.Field("providerTypeName", &D::providerTypeName)
        .Field("formatterTypeName", &D::formatterTypeName)
        .Field("serializationFormat", &D::serializationFormat)
        .Field("dataSerializerTypeName", &D::dataSerializerTypeName)
        .Field("enableProfileSupport", &D::enableProfileSupport)
        .Field("ignoreEmptyPropertiesWhenLoading", &D::ignoreEmptyPropertiesWhenLoading);

    // Each names the class that the container is made with.
    const auto implementationsOf = [](const std::type_info& base) {
        auto selector = std::make_shared<TypeSelectorAttribute>(base);
        selector->ShortenTypeNames = true;
        return selector;
    };
    // The base type differs for each field, so that a formatter is not offered where a provider is
    // needed.
    SelectorAttribute::Annotate<D>("providerTypeName", implementationsOf(typeid(IDataProvider)));
    SelectorAttribute::Annotate<D>("formatterTypeName", implementationsOf(typeid(IFormatter)));
    SelectorAttribute::Annotate<D>("dataSerializerTypeName", implementationsOf(typeid(Serialization::IDataSerializer)));
}

DESCRIBE(DataContainerConfiguration) {
    using C = DataContainerConfiguration;
    type.Field("key", &C::key)
        .Field("initializeAutomatically", &C::initializeAutomatically)
        .Field("uniqueDataIdentifier", &C::uniqueDataIdentifier)
        .Field("savingMode", &C::savingMode)
        .Field("enableSaveBatching", &C::enableSaveBatching)
        .Field("saveBatchingDuration", &C::saveBatchingDuration)
        .Field("serializeOnThread", &C::serializeOnThread)
        .Field("initializeConflictingContainers", &C::initializeConflictingContainers)
        .Field("propertiesDefinitions", &C::propertiesDefinitions)
        .Field("generatedPropertiesDefinitions", &C::generatedPropertiesDefinitions)
        .Field("dataContainerDefinitionHistory", &C::dataContainerDefinitionHistory);

    using namespace Helvanta::Serialization::JsonSchema;
    // Validate and GetAllDataContainers tell containers apart by this key, hence at least one
    // character. The pattern for the data identifier below refuses two underscores in a row:
    // "save_1" fits, "save__1" does not.
    JsonSchemaAnnotations::Add<C>("key", {JsonTitleAttribute{"Key"}, JsonMinLengthAttribute{1}});
    // Stored data is found under the identifier: a patch that changed it would lose the container's data.
    JsonSchemaAnnotations::Add<C>("uniqueDataIdentifier",
                                  {JsonTitleAttribute{"Data identifier"}, JsonMinLengthAttribute{1},
                                   JsonPatternAttribute{"^((?!__).)*$"}, JsonDisableRemoteChangesAttribute{}});
    // Zero is accepted, a negative duration is not.
    JsonSchemaAnnotations::Add<C>("saveBatchingDuration",
                                  {JsonTitleAttribute{"Save batching duration"},
                                   JsonDescriptionAttribute{"Seconds that save requests are gathered for one save."},
                                   JsonMinimumAttribute{.Value = 0}});
    JsonSchemaAnnotations::Add<C>("dataContainerDefinitionHistory",
                                  {JsonDescriptionAttribute{"Oldest first; the last one is where the data lives now."},
                                   JsonDisplayFidelityAttribute{DisplayFidelityLevel::Advanced}});
}
// Has all the fields of an ordinary container besides its generatorId, which lets
// GetAllDataContainers return both kinds in one list.
DESCRIBE(GeneratedDataContainerConfiguration) {
    type.Base<DataContainerConfiguration>().Field("generatorId", &GeneratedDataContainerConfiguration::generatorId);
}

DESCRIBE(ProfileDefinition) {
    type.Field("key", &ProfileDefinition::key).Field("uniqueIdentifier", &ProfileDefinition::uniqueIdentifier);
}
DESCRIBE(FormerTypeNameDefinition) {
    type.Field("typeName", &FormerTypeNameDefinition::typeName)
        .Field("formerTypeName", &FormerTypeNameDefinition::formerTypeName);
}

DESCRIBE(DataConfigNode) {
    using N = DataConfigNode;
    type.Base<ConfigNode>()
        .Field("version", &N::version)
        .Field("allowClear", &N::allowClear)
        .Field("defaultDataContainerKey", &N::defaultDataContainerKey)
        .Field("defaultLocalDataContainerKey", &N::defaultLocalDataContainerKey)
        .Field("defaultCloudDataContainerKey", &N::defaultCloudDataContainerKey)
        .Field("dataContainers", &N::dataContainers)
        .Field("generatedDataContainers", &N::generatedDataContainers)
        .Field("internalDataContainer", &N::internalDataContainer)
        .Field("reinitializeCoreOnProfileSwitch", &N::reinitializeCoreOnProfileSwitch)
        .Field("profiles", &N::profiles)
        .Field("saveAllDataOnDeinitialization", &N::saveAllDataOnDeinitialization)
        .Field("formerTypeNameDefinitions", &N::formerTypeNameDefinitions)
        .Field("saveRequestBatcherTypeName", &N::saveRequestBatcherTypeName);
}

namespace {

// These texts must match the full names of classes registered in DataTypes.cpp; the compiler does
// not check them. The two serializer names are also written into older nodes by UpgradeVersion.
constexpr const char* LocalProvider = "Helvanta.Data.PlayerPrefsDataProvider";
constexpr const char* BinarySerializerName = "Helvanta.Data.Serialization.BinaryDataSerializer";
constexpr const char* JsonSerializerName = "Helvanta.Data.Serialization.JsonDataSerializer";

DataContainerConfiguration LocalContainer() {
    DataContainerConfiguration local;
    // The constructor of DataConfigNode uses the same "Local" for its default keys. Changing it
    // here alone would leave those defaults naming a container that does not exist.
    local.key = "Local";
    // Both built-in containers use the same provider, so their identifiers, "0" here and "-1" for
    // the internal one, have to differ to keep their data apart.
    local.uniqueDataIdentifier = "0";
    local.dataContainerDefinitionHistory.push_back(
        {.providerTypeName = LocalProvider,
         .formatterTypeName = "Helvanta.Data.StringContainerToDictionaryProviderFormatter",
         .dataSerializerTypeName = BinarySerializerName});
    return local;
}

DataContainerConfiguration InternalContainer() {
    DataContainerConfiguration internal;
    internal.key = "Internal";
    internal.uniqueDataIdentifier = "-1";
    internal.savingMode = SavingMode::ManualOnly;
    // Its few values are written where they are saved.
    internal.serializeOnThread = false;
    // Profile support is off, so this data is not split by profile. The service starts this
    // container before the others, which it opens for the current profile.
    internal.dataContainerDefinitionHistory.push_back(
        {.providerTypeName = LocalProvider,
         .formatterTypeName = "Helvanta.Data.DictionaryContainerFormatter",
         .dataSerializerTypeName = JsonSerializerName,
         .enableProfileSupport = false});
    return internal;
}

// Which containers this run of the game has: decided once, by the first node asked about.
struct KnownContainers {
    // Kept apart from the list because a first node without containers also counts: an empty list
    // would otherwise be taken for one not yet decided.
    bool isKnown = false;
    std::vector<std::pair<std::string, bool>> keys;  // key, and whether it is a generated container
};

}  // namespace

// Looks through the container's own definitions first and the generated groups after them, and
// stops at the first match, so an own definition wins over a generated one with the same key. Null
// when there is none. The pointer refers into this configuration and lasts only as long as its
// lists stay unchanged.
const PropertyDefinition* DataContainerConfiguration::FindPropertyDefinition(std::string_view propertyKey) const {
    for (const PropertyDefinition& definition : propertiesDefinitions) {
        if (definition.key == propertyKey) return &definition;
    }
    for (const GeneratedPropertiesDefinition& group : generatedPropertiesDefinitions) {
        for (const PropertyDefinition& definition : group.propertiesDefinitions) {
            if (definition.key == propertyKey) return &definition;
        }
    }
    return nullptr;
}

// Makes a node that can be used without any configuration: one local container, which is also the
// default, and the internal one. No default cloud container is named.
DataConfigNode::DataConfigNode()
    : defaultDataContainerKey("Local"),
      defaultLocalDataContainerKey("Local"),
      dataContainers{LocalContainer()},
      internalDataContainer(InternalContainer()) {}

// Compares the keys of dataContainers only. A key is noted once however often it repeats: for
// Local, Cloud, Local, Local, seen ends as Local and Cloud, duplicated as Local alone, and the
// error names Local one time.
bool DataConfigNode::Validate() const {
    std::vector<std::string> seen, duplicated;
    for (const DataContainerConfiguration& container : dataContainers) {
        if ((std::ranges::find(seen, container.key) != std::ranges::end(seen))) {
            if (!(std::ranges::find(duplicated, container.key) != std::ranges::end(duplicated)))
                duplicated.push_back(container.key);
        } else {
            seen.push_back(container.key);
        }
    }
    if (duplicated.empty()) return true;
    Log::Error("DataConfigNode: Data Container keys must be unique. Found duplicated Data Container keys: " +
               Strings::Join(", ", duplicated));
    return false;
}

// Changes the node in place and returns true if it did so; false means that it was current
// already.
bool DataConfigNode::UpgradeVersion() {
    if (version >= CurrentVersion) return false;
    // Pointers into the node's own list, so that the edits below reach it. They stay valid because
    // nothing is added to or removed from dataContainers during the upgrade.
    std::vector<DataContainerConfiguration*> containers;
    for (DataContainerConfiguration& container : dataContainers) containers.push_back(&container);
    containers.push_back(&internalDataContainer);

    // Only nodes at version 0 or below go through this step; the serializer step after it runs for
    // every node older than the current version.
    if (version <= 0) {
        for (DataContainerConfiguration* container : containers) {
            for (DataContainerDefinition& definition : container->dataContainerDefinitionHistory) {
                // A provider name that still resolves is left alone. One known only as a former
                // name is replaced by the full name of today's class, and one that resolves in
                // neither way stays as it is.
                if (Utility::ReflectionUtility::GetType(definition.providerTypeName)) continue;
                if (const ClassType* renamed =
                        Utility::ReflectionUtility::GetTypeIncludingFormerNames(definition.providerTypeName))
                    definition.providerTypeName = renamed->FullName();
            }
        }
    }
    // Goes through the whole history, not just the last entry, since the older entries describe
    // how earlier data was written.
    for (DataContainerConfiguration* container : containers) {
        for (DataContainerDefinition& definition : container->dataContainerDefinitionHistory) {
            Log::InfoFormat("Changing serialization format for Data Container '{0}'", container->key);
            // The older format value decides, and any serializer name already in the definition is
            // overwritten. Everything that is not Binary becomes JSON.
            if (definition.serializationFormat == SerializationFormat::Binary) {
                definition.dataSerializerTypeName = BinarySerializerName;
                Log::InfoFormat("Found current format to be Binary. Changing serializer type to '{0}'",
                                definition.dataSerializerTypeName);
            } else {
                definition.dataSerializerTypeName = JsonSerializerName;
                Log::InfoFormat("Found current format to be JSON. Changing serializer type to '{0}'",
                                definition.dataSerializerTypeName);
            }
        }
    }
    // Set last; from now on the check at the top ends a repeated call before it touches anything.
    version = CurrentVersion;
    return true;
}

// Returns pointers to the entries of the given node, which stays their owner; a null node gives an
// empty list. If the first call saw Internal and Local, and a later node has Internal, Local and
// Cloud, that later call still returns just Internal and Local. A known key that the node no
// longer has is skipped.
std::vector<DataContainerConfiguration*> GetAllDataContainers(DataConfigNode* node) {
    if (!node) return {};
    KnownContainers& known = Engine::Get<KnownContainers>();
    if (!known.isKnown) {
        known.isKnown = true;
        // Recorded before the others, which also puts the internal container first in the result.
        if (node->HasInternalContainer()) known.keys.emplace_back(node->internalDataContainer.key, false);
        for (const auto& container : node->dataContainers) known.keys.emplace_back(container.key, false);
        for (const auto& container : node->generatedDataContainers) known.keys.emplace_back(container.key, true);
    }
    // The node's own entries, so that a remote patch of their settings reaches whoever holds them.
    std::vector<DataContainerConfiguration*> all;
    // An ordinary container may share the internal one's key. The flag gives the internal
    // container to the first such entry and lets the next one go on to dataContainers.
    bool internalTaken = false;
    for (const auto& [key, isGenerated] : known.keys) {
        DataContainerConfiguration* found = nullptr;
        if (!isGenerated && !internalTaken && node->HasInternalContainer() && node->internalDataContainer.key == key) {
            found = &node->internalDataContainer;
            internalTaken = true;
        } else if (!isGenerated) {
            // Entries already in the result are passed over, so duplicate keys still give separate
            // containers: with two entries called Local, the first round takes the first and the
            // second round the second, instead of the same one twice.
            const auto entry = std::ranges::find_if(node->dataContainers, [&](const auto& c) {
                return c.key == key && std::ranges::none_of(all, [&](const auto* taken) { return taken == &c; });
            });
            if (entry != node->dataContainers.end()) found = &*entry;
        } else {
            // Generated containers are searched in their own list, so one that shares its key with
            // an ordinary container is not mistaken for it.
            const auto entry = std::ranges::find_if(node->generatedDataContainers, [&](const auto& c) {
                return c.key == key && std::ranges::none_of(all, [&](const auto* taken) {
                           // The result holds base pointers, so the entry's address is converted
                           // to the base type before the two are compared.
                           return taken == static_cast<const DataContainerConfiguration*>(&c);
                       });
            });
            if (entry != node->generatedDataContainers.end()) found = &*entry;
        }
        if (found) all.push_back(found);
    }
    return all;
}

}  // namespace Helvanta::Data::Configuration
