#pragma once

#include <memory>

#include "sdk/core/services/CoreService.h"
#include "sdk/datapoints/DataPointAliasing.h"
#include "sdk/datapoints/DataPointAuthorization.h"
#include "sdk/datapoints/DataPointClient.h"
#include "sdk/datapoints/DataPointConfigNode.h"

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

    // The provider of the container when it is one of data points; else nothing, with the error logged.
    std::shared_ptr<DataPointDataProvider> TryGetValidDataProvider(const std::string& dataContainerKey) const;

    void AssignAlias(const std::string& dataContainerKey, const std::string& aliasingServiceKey,
                     Aliasing::AssignAliasCallback callback);
    void AssignAlias(const std::string& dataContainerKey, Aliasing::AssignAliasCallback callback);
    void ClearAlias(const std::string& dataContainerKey, const std::string& aliasingServiceKey,
                    std::function<void(bool)> callback);
    void ClearAlias(const std::string& dataContainerKey, std::function<void(bool)> callback);
    bool HasAlias(const std::string& dataContainerKey, const std::string& aliasingServiceKey) const;
    bool HasAlias(const std::string& dataContainerKey) const;
    // A one-use code for the container's data point; a failure gives the error code as text.
    void GetAccessCode(const std::string& dataContainerKey, std::function<void(bool, std::string)> callback);

    // The provider's document, with its token; a token renewed on the way becomes the provider's. `contents` is the
    // document's JSON text. `atOnce` packs the call on the main thread.
    void UpdateDataPoint(DataPointDataProvider& provider, const DataPointResponseData& document,
                         std::shared_ptr<const std::string> contents, DataPointCallback callback, bool atOnce = false);

private:
    void OnInitialize() override;
    void OnDeinitialize() override;

    std::shared_ptr<Configuration::DataPointConfigNode> _configNode =
        std::make_shared<Configuration::DataPointConfigNode>();
    Ref<GameHost::GameHostClient> _backend;
    std::unique_ptr<DataPointClient> _client;
    std::unique_ptr<DataPointAuthorization> _authorization;
    std::unique_ptr<Aliasing::DataPointAliasing> _aliasing;
    // The backend's word that it no longer knows the session.
    DisposableGroup _expiry;
};

}  // namespace Helvanta::DataPoints
