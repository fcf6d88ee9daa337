#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/datapoints/AliasRequests.h"
#include "sdk/datapoints/AliasingService.h"
#include "sdk/datapoints/DataPointAuthorization.h"

namespace Helvanta::DataPoints::Aliasing {

// Ties data points to identities of the registered aliasing services. An alias is "<app id>-<profile>#<service>"
// and "alias_<data id>_<the identity's digest>". Assigning it on a second device finds the data point that the identity
// already leads to: then the player decides between the two, through the data layer's conflict. Assignments and
// removals go over every profile of the data service. Removals that the server has not confirmed are kept in the
// internal container and tried again at the next start. One assignment runs at a time.
class DataPointAliasing {
public:
    static constexpr const char* DataPointAliasIdFormat = "alias_{0}_{1}";
    static constexpr const char* PendingClearAliasRequestsDataKey = "pendingClearRequests";
    // Where an older game kept the same list.
    static constexpr const char* LegacyPendingClearAliasRequestsDataKey = "pendingClearAliasRequests";
    // The error of a conflict's resolution when the assignment failed; the second where keeping the local data could
    // not move the alias because the service could not be reached, which a later assignment can still do.
    static constexpr const char* AssignFailed = "Assigning alias failed.";
    static constexpr const char* AssignFailedUnreachable = "Assigning alias failed: the service could not be reached.";

    // Removes the aliases of one service from the named containers (the retry of remembered removals at the start).
    using ClearAliases = std::function<void(const std::vector<std::string>& containerKeys,
                                            const std::string& serviceKey, AliasCallback done)>;

    DataPointAliasing(DataPointClient& client, DataPointAuthorization& authorization,
                      const Configuration::DataPointConfigNode& configNode)
        : _client(client), _authorization(authorization), _configNode(configNode) {}

    void Initialize(ClearAliases retryClear);
    void Deinitialize();

    AliasingService* TryGetAliasingService(const std::string& aliasingServiceKey) const;
    bool IsDefaultAliasingServiceValid() const;
    // Whether the key names a registered service; logs the error otherwise.
    bool AliasRequestParametersValid(const std::string& aliasingServiceKey) const;
    // The service whose alias the data point carries first, for that profile; for one that asks for a token and
    // carries no alias (its alias moved on), the default service while it is signed in. None means the device's
    // identity.
    AliasingService* GetAliasingService(const DataPointResponseData& data, const std::string& profileIdentifier) const;
    std::optional<std::string> CreateProfileAliasTypeString(const std::string& serviceIdentifier,
                                                            const std::string& profileIdentifier) const;
    static std::string CreateProviderAliasIdString(const std::string& dataIdentifier, const std::string& aliasId);
    // The alias of the service for that data identifier and profile, bound to the given data point and token.
    DataPointAliasParameters CreateDataPointAliasParameters(const std::string& dataPointId,
                                                            const std::string& uniqueDataIdentifier,
                                                            const std::string& profileUniqueIdentifier,
                                                            const std::string& accessToken,
                                                            const AliasingService& service) const;
    // The same with the data point id stored for the provider's data and that profile, and the provider's token.
    DataPointAliasParameters CreateDataPointAliasParameters(const DataPointDataProvider& provider,
                                                            const std::string& profileUniqueIdentifier,
                                                            const AliasingService& service) const;

    // The aliases of the provider's last reply (an empty list attached to a reply without any); none without a reply.
    static std::vector<AliasParameters>* GetAliasList(const DataPointDataProvider* provider);
    static std::vector<AliasParameters>* GetAliasList(DataPointResponseData* responseData);
    bool ContainsAlias(const std::string& serviceIdentifier, const std::string& serviceUniqueIdentifier,
                       const std::string& dataIdentifier, const std::string& profileIdentifier,
                       const std::vector<AliasParameters>* aliasList) const;
    bool ContainsAlias(const AliasingService& service, const std::string& dataIdentifier,
                       const std::string& profileIdentifier, const std::vector<AliasParameters>* aliasList) const;
    // An empty unique identifier means the service's current one.
    bool HasDataPointAlias(const DataPointDataProvider& provider, const std::string& aliasingServiceKey,
                           const std::string& uniqueServiceIdentifier) const;
    bool HasDataPointAlias(const DataPointDataProvider& provider, const std::string& aliasingServiceKey) const;
    bool HasDataPointAlias(const DataPointDataProvider& provider) const;
    // Without the sign-in check.
    bool HasDataPointAlias(const DataPointDataProvider& provider, const AliasingService& service) const;

    void AssignDataPointAlias(DataPointDataProvider& provider, const std::string& dataContainerKey,
                              const std::string& aliasingServiceKey, AssignAliasCallback callback);
    void AssignDataPointAlias(DataPointDataProvider& provider, const std::string& dataContainerKey,
                              AssignAliasCallback callback);
    void AssignDataPointsAliases(std::vector<AliasArgs> aliasArgs, const std::string& aliasingServiceKey,
                                 AssignAliasCallback callback);
    void AssignDataPointAlias(DataPointDataProvider& provider, const std::string& dataContainerKey,
                              const std::string& aliasingServiceKey, AliasCallback callback);
    void AssignDataPointAlias(DataPointDataProvider& provider, const std::string& dataContainerKey,
                              AliasCallback callback);
    void AssignDataPointsAliases(std::vector<AliasArgs> aliasArgs, const std::string& aliasingServiceKey,
                                 AliasCallback callback);

    void ClearDataPointAlias(DataPointDataProvider& provider, const std::string& dataContainerKey,
                             const std::string& aliasingServiceKey, AliasCallback callback);
    void ClearDataPointAlias(DataPointDataProvider& provider, const std::string& dataContainerKey,
                             AliasCallback callback);
    void ClearDataPointsAliases(std::vector<AliasArgs> aliasArgs, const std::string& aliasingServiceKey,
                                AliasCallback callback);
    bool IsAssigning() const { return _request != nullptr; }

private:
    struct Request;
    void Assign(std::vector<AliasArgs> aliasArgs, const std::string& aliasingServiceKey,
                AssignAliasCallback callbackLegacy, AliasCallback callback);
    void WaitForRunningConflicts(const std::shared_ptr<Request>& request);
    void SignIn(const std::shared_ptr<Request>& request);
    void Query(const std::shared_ptr<Request>& request);
    void Analyze(const std::shared_ptr<Request>& request);
    void SwitchProvidersOnline(const std::shared_ptr<Request>& request, std::function<void(bool)> done);
    void AfterAnalysis(const std::shared_ptr<Request>& request);
    void Add(const std::shared_ptr<Request>& request);
    void ResolveConflicts(const std::shared_ptr<Request>& request);
    void KeepLocalData(const std::shared_ptr<Request>& request, std::size_t conflict, std::function<void(bool)> done);
    // Whether every profile of the conflict has a data point of this device to bind the alias to.
    bool ReplaceData(const std::shared_ptr<Request>& request, std::size_t conflict);
    void TakeOtherData(const std::shared_ptr<Request>& request, std::size_t conflict);
    void FinishConflictResolution(const std::shared_ptr<Request>& request);
    void Finish(const std::shared_ptr<Request>& request, bool result, bool restart);
    void SaveIds(const std::shared_ptr<Request>& request, bool restart);
    void OverrideCaches(const std::shared_ptr<Request>& request, bool restart);
    void End(const std::shared_ptr<Request>& request, bool result, bool restart);
    std::vector<AssignAliasData> LoadPending() const;
    void StorePending(const std::vector<AssignAliasData>& pending, std::function<void()> then) const;
    void MoveLegacyPending() const;

    DataPointClient& _client;
    DataPointAuthorization& _authorization;
    const Configuration::DataPointConfigNode& _configNode;
    std::vector<std::pair<std::string, std::shared_ptr<AliasingService>>> _aliasingServices;
    std::shared_ptr<Request> _request;
};

}  // namespace Helvanta::DataPoints::Aliasing
