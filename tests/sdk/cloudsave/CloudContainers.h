#pragma once

#include <string>
#include <string_view>

// A player with the device's container "Local" and the container "iOSCloud" over the saved game of the game-services
// account. `services` goes into the services' configuration, `extra` beside "data".
inline std::string CloudContainersConfig(std::string_view services, std::string_view extra = "") {
    return std::string(R"({
    "servicesFacade": {"servicesConfig": {"updateHostServiceType": "Helvanta.UpdateHostService")") +
           std::string(services) + R"(}},
    "core_time": {"useNtpServerDateTimeRequest": false, "httpsRequestProcessor": "Helvanta.ServerTime.SystemClockTimeRequest"},
    "data": {"dataContainers": [
        {"key": "Local", "uniqueDataIdentifier": "0", "serializeOnThread": false, "dataContainerDefinitionHistory": [
            {"providerTypeName": "Helvanta.Data.PlayerPrefsDataProvider",
             "formatterTypeName": "Helvanta.Data.DictionaryContainerFormatter"}]},
        {"key": "iOSCloud", "uniqueDataIdentifier": "3", "initializeAutomatically": false, "serializeOnThread": false,
         "dataContainerDefinitionHistory": [
            {"providerTypeName": "Helvanta.CloudDataProvider.CloudSaveDataProvider",
             "formatterTypeName": "Helvanta.Data.DictionaryContainerFormatter",
             "dataSerializerTypeName": "Helvanta.Data.Serialization.JsonDataSerializer"}]}]})" +
           std::string(extra) + "}";
}

// The saved-game store of the game-services account, as the configuration names it.
inline constexpr std::string_view WithCloudSaveService =
    R"(, "cloudSaveServiceType": "Helvanta.CloudSave.Android.AndroidCloudSaveService")";
