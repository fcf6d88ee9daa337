#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "sdk/core/services/CoreService.h"
#include "sdk/datapoints/DataPointAliasing.h"
#include "sdk/datapoints/DataPointAuthorization.h"
#include "sdk/datapoints/DataPointClient.h"
#include "sdk/datapoints/DataPointConfigNode.h"

namespace Helvanta::Data {
class IDataProvider;
class IReadonlyDataContainer;
}  // namespace Helvanta::Data

namespace Helvanta::GameHost {
class GameHostClient;
}

namespace Helvanta::DataPoints {

class DataPointDataProvider;

// What the data-point providers share: the "dataPointService" settings, one client, one authorization and the
// aliasing. The game reaches the alias operations of its cloud container through it.
class DataPointService final : public CoreService {
    REFLECTED(DataPointService);

    const Configuration::DataPointConfigNode& ConfigNode() const { return *_configNode; }
    DataPointClient& Client() { return *_client; }
    DataPointAuthorization& Authorization() { return *_authorization; }
    Aliasing::DataPointAliasing& Aliasing() { return *_aliasing; }
    Ref<GameHost::GameHostClient> Backend() const { return _backend; }

    // The provider of the container when it is of that kind; else nothing. An absent data service is logged.
    template <class T>
    std::shared_ptr<T> GetDataProvider(const std::string& dataContainerKey) const {
        return std::dynamic_pointer_cast<T>(GetAnyDataProvider(dataContainerKey));
    }
    // The provider of the container when it is one of data points; else nothing, with the error logged.
    std::shared_ptr<DataPointDataProvider> TryGetValidDataProvider(const std::string& dataContainerKey) const;

    void AssignAlias(const std::string& dataContainerKey, const std::string& aliasingServiceKey,
                     Aliasing::AssignAliasCallback callback);
    void AssignAlias(const std::string& dataContainerKey, Aliasing::AssignAliasCallback callback);
    void AssignAlias(const std::string& dataContainerKey, const std::string& aliasingServiceKey,
                     Aliasing::AliasCallback callback);
    void AssignAlias(const std::string& dataContainerKey, Aliasing::AliasCallback callback);
    // One request for all the containers; a container that is not one of data points fails it before it is sent.
    void AssignAliases(const std::vector<std::string>& dataContainersKeys, const std::string& aliasingServiceKey,
                       Aliasing::AssignAliasCallback callback);
    void AssignAliases(const std::vector<std::string>& dataContainersKeys, Aliasing::AssignAliasCallback callback);
    void AssignAliases(const std::vector<std::string>& dataContainersKeys, const std::string& aliasingServiceKey,
                       Aliasing::AliasCallback callback);
    void AssignAliases(const std::vector<std::string>& dataContainersKeys, Aliasing::AliasCallback callback);
    void ClearAlias(const std::string& dataContainerKey, const std::string& aliasingServiceKey,
                    Aliasing::AliasCallback callback);
    void ClearAlias(const std::string& dataContainerKey, Aliasing::AliasCallback callback);
    void ClearAliases(const std::vector<std::string>& dataContainersKeys, const std::string& aliasingServiceKey,
                      Aliasing::AliasCallback callback);
    void ClearAliases(const std::vector<std::string>& dataContainersKeys, Aliasing::AliasCallback callback);
    // An empty unique identifier means the service's current one.
    bool HasAlias(const std::string& dataContainerKey, const std::string& aliasingServiceKey,
                  const std::string& aliasingServiceUniqueIdentifier) const;
    bool HasAlias(const std::string& dataContainerKey, const std::string& aliasingServiceKey) const;
    bool HasAlias(const std::string& dataContainerKey) const;
    bool AllHaveAlias(const std::vector<std::string>& dataContainersKeys, const std::string& aliasingServiceKey) const;
    bool AllHaveAlias(const std::vector<std::string>& dataContainersKeys) const;
    // A copy of the aliases that the container's data point carries; none before its first reply.
    std::optional<std::vector<AliasParameters>> GetAliases(const std::string& dataContainerKey) const;
    // Nothing before the aliasing is initialised and after it is deinitialised.
    Aliasing::AliasingService* TryGetAliasingService(const std::string& aliasingServiceKey) const;
    Aliasing::AliasingService* GetAliasingService(const DataPointResponseData& data,
                                                  const std::string& profileIdentifier) const;
    // A one-use code for the container's data point; a failure gives the error code as text.
    void GetAccessCode(const std::string& dataContainerKey, std::function<void(bool, std::string)> callback);
    // The data point that holds an alias given as it stands, outside the aliasing rules.
    void GetDataPointWithAlias(const std::string& dataContainerKey, const std::string& aliasType,
                               const std::string& aliasId, std::function<void(bool, std::string)> callback);
    // The data point id stored for the container and a profile; may be empty, none for an unknown profile.
    std::optional<std::string> GetDataPointId(const std::string& dataContainerKey, const std::string& profileKey) const;
    // Another data point read into a container laid out as the named one, for looking at; nothing when the data layer
    // configures no such container.
    void CreateReadOnlyDataContainer(const std::string& dataPointId, const std::string& dataContainerKey,
                                     std::function<void(std::shared_ptr<Data::IReadonlyDataContainer>)> callback);
    // A token of the service's identity for the provider's data point, which becomes the provider's.
    void AuthorizeUser(const std::shared_ptr<DataPointDataProvider>& dataProvider,
                       const std::string& aliasingServiceKey, DataPointCallback callback);
    void AuthorizeUser(const std::shared_ptr<DataPointDataProvider>& dataProvider, DataPointCallback callback);

    // The provider's document, with its token; a token renewed on the way becomes the provider's. `contents` is the
    // document's JSON text. `atOnce` packs the call on the main thread; without `retries` it goes once.
    void UpdateDataPoint(DataPointDataProvider& provider, const DataPointResponseData& document,
                         std::shared_ptr<const std::string> contents, DataPointCallback callback, bool atOnce = false,
                         bool retries = true);

private:
    std::shared_ptr<Data::IDataProvider> GetAnyDataProvider(const std::string& dataContainerKey) const;
    // One entry per container, in order; nothing at the first that is not one of data points.
    std::optional<std::vector<Aliasing::AliasArgs>> AliasArgsOf(
        const std::vector<std::string>& dataContainersKeys) const;
    // Without a service key: the default one.
    template <class Callback>
    void AssignOne(const std::string& dataContainerKey, const std::string* aliasingServiceKey, Callback callback);
    template <class Callback>
    void AssignMany(const std::vector<std::string>& dataContainersKeys, const std::string& aliasingServiceKey,
                    Callback callback);
    void OnInitialize() override;
    void OnDeinitialize() override;

    std::shared_ptr<Configuration::DataPointConfigNode> _configNode =
        std::make_shared<Configuration::DataPointConfigNode>();
    Ref<GameHost::GameHostClient> _backend;
    std::unique_ptr<DataPointClient> _client;
    std::unique_ptr<DataPointAuthorization> _authorization;
    std::unique_ptr<Aliasing::DataPointAliasing> _aliasing;
    bool _isAliasingInitialized = false;
    // The backend's word that it no longer knows the session.
    DisposableGroup _expiry;
};

}  // namespace Helvanta::DataPoints
