#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/datapoints/AliasingService.h"
#include "sdk/datapoints/DataPointAuthorization.h"

namespace Helvanta::DataPoints {
class DataPointDataProvider;
}

namespace Helvanta::DataPoints::Aliasing {

// Whether an alias assignment succeeded, and whether the SDK core must restart to load the data it switched to.
using AssignAliasCallback = std::function<void(bool isSuccessful, bool requiresCoreRestart)>;

// Ties data points to identities of the registered aliasing services. An alias is "<app id>-<profile>#<service>"
// and "alias_<data id>_<the identity's digest>". Assigning it on a second device finds the data point that the identity
// already leads to: then the player decides between the two, through the data layer's conflict. Removals that the
// server has not confirmed are kept in the internal container and tried again at the next start. One assignment runs
// at a time.
class DataPointAliasing {
public:
    static constexpr const char* DataPointAliasIdFormat = "alias_{0}_{1}";
    static constexpr const char* PendingClearAliasRequestsDataKey = "pendingClearRequests";
    // The error of a conflict's resolution when the assignment failed; the second where keeping the local data could
    // not move the alias because the service could not be reached, which a later assignment can still do.
    static constexpr const char* AssignFailed = "Assigning alias failed.";
    static constexpr const char* AssignFailedUnreachable = "Assigning alias failed: the service could not be reached.";

    DataPointAliasing(DataPointClient& client, DataPointAuthorization& authorization,
                      const Configuration::DataPointConfigNode& configNode)
        : _client(client), _authorization(authorization), _configNode(configNode) {}

    void Initialize(std::function<void(const std::string& containerKey, const std::string& serviceKey,
                                       std::function<void(bool)> done)>
                        retryClear);
    void Deinitialize();

    AliasingService* TryGetAliasingService(const std::string& aliasingServiceKey) const;
    bool IsDefaultAliasingServiceValid() const;
    // The service whose alias the data point carries first, for that profile; for one that asks for a token and
    // carries no alias (its alias moved on), the default service while it is signed in. None means the device's
    // identity.
    AliasingService* GetAliasingService(const DataPointResponseData& data, const std::string& profileIdentifier) const;
    std::optional<std::string> CreateProfileAliasTypeString(const std::string& serviceIdentifier,
                                                            const std::string& profileIdentifier) const;
    static std::string CreateProviderAliasIdString(const std::string& dataIdentifier, const std::string& aliasId);
    bool HasDataPointAlias(DataPointDataProvider& provider, const std::string& aliasingServiceKey) const;

    void AssignDataPointAlias(DataPointDataProvider& provider, const std::string& dataContainerKey,
                              const std::string& aliasingServiceKey, AssignAliasCallback callback);
    void ClearDataPointAlias(DataPointDataProvider& provider, const std::string& dataContainerKey,
                             const std::string& aliasingServiceKey, std::function<void(bool)> callback);
    bool IsAssigning() const { return _request != nullptr; }

private:
    struct Request;
    void Query(const std::shared_ptr<Request>& request);
    void Analyze(const std::shared_ptr<Request>& request, const DataPointResponseData& info);
    void Add(const std::shared_ptr<Request>& request);
    void Resolve(const std::shared_ptr<Request>& request, const std::string& otherDataPointId);
    void Finish(const std::shared_ptr<Request>& request, bool result, bool restart);
    std::vector<AliasParameters>& AliasList(DataPointDataProvider& provider) const;
    void RememberPendingClear(const std::string& dataContainerKey, const std::string& aliasingServiceKey, bool add);

    DataPointClient& _client;
    DataPointAuthorization& _authorization;
    const Configuration::DataPointConfigNode& _configNode;
    std::vector<std::pair<std::string, std::shared_ptr<AliasingService>>> _aliasingServices;
    std::shared_ptr<Request> _request;
};

}  // namespace Helvanta::DataPoints::Aliasing
