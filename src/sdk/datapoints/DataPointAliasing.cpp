#include "sdk/datapoints/DataPointAliasing.h"

#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/ReflectionUtility.h"
#include "sdk/data/IDataService.h"
#include "sdk/data/conflicts/DataConflict.h"
#include "sdk/datapoints/CachedDataPointDataProvider.h"

namespace Helvanta::DataPoints::Aliasing {

namespace {

constexpr const char* Class = "DataPointAliasing";

// Whether a failed reply came from the service (a refusal of the request or of its session) rather than from a
// service that could not be reached.
bool IsAnswerOfTheService(int code) { return (code >= 100 && code < 200) || (code >= 800 && code < 900); }

struct PendingClear {
    std::string dataContainerKey;
    std::string aliasingServiceKey;
};

std::shared_ptr<SmartProperty<std::string>> PendingProperty() {
    const Ref<Data::IDataService> data = Core::Data();
    if (!data) return nullptr;
    return data->GetProperty<std::string>(DataPointAliasing::PendingClearAliasRequestsDataKey, "",
                                          data->InternalContainerKey());
}

std::vector<PendingClear> LoadPending() {
    std::vector<PendingClear> pending;
    const auto property = PendingProperty();
    if (!property) return pending;
    const nlohmann::json stored = nlohmann::json::parse(property->Value(), nullptr, false);
    if (!stored.is_array()) return pending;
    for (const nlohmann::json& record : stored)
        if (record.is_object())
            pending.push_back({record.value("dataContainerKey", ""), record.value("aliasingServiceKey", "")});
    return pending;
}

void StorePending(const std::vector<PendingClear>& pending) {
    const auto property = PendingProperty();
    if (!property) return;
    nlohmann::json stored = nlohmann::json::array();
    for (const PendingClear& record : pending)
        stored.push_back(
            {{"dataContainerKey", record.dataContainerKey}, {"aliasingServiceKey", record.aliasingServiceKey}});
    property->SetValue(stored.dump());
    Core::Data()->SaveProperty(DataPointAliasing::PendingClearAliasRequestsDataKey,
                               [](const std::string&, const Data::DataResult& result) {
                                   if (!result->IsSuccess())
                                       Log::Info("Data point aliasing: Failed to save pending clear requests.");
                               });
}

}  // namespace

struct DataPointAliasing::Request {
    Ref<DataPointDataProvider> provider;
    std::string dataContainerKey;
    std::string aliasingServiceKey;
    AliasingService* service = nullptr;
    AssignAliasCallback callback;
    DataPointAliasParameters alias;
    bool dataConflict = false;
    // Keeping the local data could not move the alias, since the service could not be reached.
    bool unreachable = false;
    bool isChecking = false;
    Subscription wait;

    void EndCheck() {
        if (isChecking && provider) provider->FinishDataConflictCheck();
        isChecking = false;
    }
};

void DataPointAliasing::Initialize(
    std::function<void(const std::string&, const std::string&, std::function<void(bool)>)> retryClear) {
    _aliasingServices.clear();
    for (const Configuration::AliasingServiceDefinition& definition : _configNode.aliasingServices) {
        auto service =
            Utility::ReflectionUtility::CreateInstance<AliasingService>(definition.dataPointAliasingServiceType);
        if (!service) {
            Log::WarningFormat("Invalid type for aliasing services '{0}'", definition.key);
            continue;
        }
        service->SetDefinition(definition);
        _aliasingServices.emplace_back(definition.key, std::move(service));
    }
    const Ref<Data::IDataService> data = Core::Data();
    if (!data || data->InternalContainerKey().empty())
        return Log::Error(
            "Core.Data.InternalContainerKey is undefined. It is required that it is defined for "
            "DataPointAliasing to work.");
    if (!retryClear) return;
    for (const PendingClear& record : LoadPending())
        retryClear(record.dataContainerKey, record.aliasingServiceKey, [](bool) {});
}

void DataPointAliasing::Deinitialize() {
    _aliasingServices.clear();
    if (const std::shared_ptr<Request> request = std::exchange(_request, nullptr))
        if (request->provider) request->provider->AbortRequest();
}

AliasingService* DataPointAliasing::TryGetAliasingService(const std::string& aliasingServiceKey) const {
    for (const auto& [key, service] : _aliasingServices)
        if (key == aliasingServiceKey) return service.get();
    return nullptr;
}

bool DataPointAliasing::IsDefaultAliasingServiceValid() const {
    for (const auto& definition : _configNode.aliasingServices)
        if (definition.key == _configNode.defaultAliasingServiceKey) return true;
    Log::ErrorFormat(
        "Default aliasing service is not configured correctly. '{0}' is not valid aliasing service. "
        "Check 'Data Point Data Provider ConfigNode'.",
        _configNode.defaultAliasingServiceKey);
    return false;
}

std::optional<std::string> DataPointAliasing::CreateProfileAliasTypeString(const std::string& serviceIdentifier,
                                                                           const std::string& profileIdentifier) const {
    const std::string type = Data::DictionaryDataProvider::CreateProfileString(serviceIdentifier, profileIdentifier);
    const auto& client = _configNode.dataPointClientConfiguration;
    if (!client.requireUniqueAppId) return type;
    if (client.uniqueAppId.empty()) {
        Log::Error("UniqueAppId is required but not configured. Check DataPointDataProvider configNode.");
        return std::nullopt;
    }
    return client.uniqueAppId + "-" + type;
}

std::string DataPointAliasing::CreateProviderAliasIdString(const std::string& dataIdentifier,
                                                           const std::string& aliasId) {
    return "alias_" + dataIdentifier + "_" + aliasId;
}

AliasingService* DataPointAliasing::GetAliasingService(const DataPointResponseData& data,
                                                       const std::string& profileIdentifier) const {
    if (data.aliases)
        for (const AliasParameters& alias : *data.aliases)
            for (const auto& [key, service] : _aliasingServices)
                if (CreateProfileAliasTypeString(service->ServiceIdentifier(), profileIdentifier) == alias.aliasType)
                    return service.get();
    // A data point that asks for a token but carries no alias had one that moved on to another device's data point.
    // It is still its player's, whom the device's identity does not prove: the signed-in player asks for it.
    if (!data.requiresAuthorization) return nullptr;
    AliasingService* player = TryGetAliasingService(_configNode.defaultAliasingServiceKey);
    return player && player->IsLoggedIn() ? player : nullptr;
}

std::vector<AliasParameters>& DataPointAliasing::AliasList(DataPointDataProvider& provider) const {
    static std::vector<AliasParameters> none;
    const auto& data = provider.ResponseData();
    if (!data) return none = {};
    if (!data->aliases) data->aliases.emplace();
    return *data->aliases;
}

bool DataPointAliasing::HasDataPointAlias(DataPointDataProvider& provider,
                                          const std::string& aliasingServiceKey) const {
    AliasingService* service = TryGetAliasingService(aliasingServiceKey);
    if (!service) return false;
    if (!service->IsLoggedIn()) {
        Log::WarningFormat(
            "HasAlias was called for aliasing services '{0}', but this service is not signed in. Has "
            "alias will always return false in this case.",
            aliasingServiceKey);
        return false;
    }
    const std::optional<std::string> unique = service->UniqueIdentifier();
    const std::optional<std::string> type =
        CreateProfileAliasTypeString(service->ServiceIdentifier(), provider.ProfileIdentifier());
    if (!unique || !type) return false;
    const AliasParameters wanted{*type, CreateProviderAliasIdString(provider.DataIdentifier(), *unique)};
    return std::ranges::find(AliasList(provider), wanted) != AliasList(provider).end();
}

void DataPointAliasing::AssignDataPointAlias(DataPointDataProvider& provider, const std::string& dataContainerKey,
                                             const std::string& aliasingServiceKey, AssignAliasCallback callback) {
    const auto refuse = [&callback] {
        if (callback) callback(false, false);
    };
    if (_request) {
        Log::WarningFormat("Cannot assign alias to by '{0}' while another alias assignment request is in progress.",
                           aliasingServiceKey);
        return refuse();
    }
    AliasingService* service = TryGetAliasingService(aliasingServiceKey);
    if (!service) {
        Log::ErrorFormat("Invalid aliasing service key '{0}'", aliasingServiceKey);
        return refuse();
    }
    if (!provider.IsInitialized()) {
        Log::Error("Cannot assign alias on provider that is not yet initialized.");
        return refuse();
    }
    auto request = std::make_shared<Request>();
    request->provider = Ref<DataPointDataProvider>(&provider);
    request->dataContainerKey = dataContainerKey;
    request->aliasingServiceKey = aliasingServiceKey;
    request->service = service;
    request->callback = std::move(callback);
    _request = request;

    const auto signIn = [this, request] {
        request->provider->StartDataConflictCheck();
        request->isChecking = true;
        if (request->service->IsLoggedIn()) return Query(request);
        request->service->Login([this, request](bool success) {
            if (success) return Query(request);
            request->EndCheck();
            Finish(request, false, false);
        });
    };
    if (!provider.IsResolvingConflict()) return signIn();
    // A conflict of the provider's own comes first; a restart that it asks for ends this request.
    request->wait =
        provider.DataConflictResolutionFinished().Subscribe([this, request, signIn](bool restart, const std::string&) {
            request->wait = {};
            if (restart) return Finish(request, false, false);
            signIn();
        });
}

void DataPointAliasing::Query(const std::shared_ptr<Request>& request) {
    if (!request->provider) return Finish(request, false, false);
    DataPointDataProvider& provider = *request->provider;
    const std::optional<std::string> unique = request->service->UniqueIdentifier();
    const std::optional<std::string> type =
        CreateProfileAliasTypeString(request->service->ServiceIdentifier(), provider.ProfileIdentifier());
    if (!unique || unique->empty() || !type) {
        Log::ErrorFormat("Unique identifier of service '{0}' is empty. Check service availability.",
                         request->aliasingServiceKey);
        request->EndCheck();
        return Finish(request, false, false);
    }
    Log::InfoFormat("DataPointAliasing AssignDataPointAlias using '{0}' service to Data Containers:\n{1}",
                    request->aliasingServiceKey, request->dataContainerKey);
    request->alias.aliasType = *type;
    request->alias.aliasId = CreateProviderAliasIdString(provider.DataIdentifier(), *unique);
    request->alias.dataPointId = provider.DataPointId();
    request->alias.accessToken = provider.AccessToken();
    _client.GetDataPointsInfo({AliasParameters(request->alias)},
                              [this, request](std::shared_ptr<DataPointResponse> reply) {
                                  if (!reply->isSuccessful) {
                                      Log::Info("DataPointAliasing AssignDataPointAlias GetDataPointsInfo failed.");
                                      request->EndCheck();
                                      return Finish(request, false, false);
                                  }
                                  Analyze(request, *reply->data);
                              });
}

void DataPointAliasing::Analyze(const std::shared_ptr<Request>& request, const DataPointResponseData& info) {
    Log::InfoFormat("{0} {1}", Class, "AnalyzeGetDataPointsInfoResponse");
    const auto entry = std::ranges::find_if(info.aliasParameters, [&](const DataPointAliasParameters& record) {
        return static_cast<const AliasParameters&>(record) == static_cast<const AliasParameters&>(request->alias);
    });
    const std::string held = entry == info.aliasParameters.end() ? std::string() : entry->dataPointId;
    if (!held.empty() && held == request->alias.dataPointId) {
        // Already ours: the local list learns of it.
        request->EndCheck();
        Log::Info("DataPointAliasing AssignDataPointAlias alias already assigned to all data points.");
        return Finish(request, true, false);
    }
    if (!held.empty()) {
        request->dataConflict = true;
        const Ref<Data::IDataService> data = Core::Data();
        if (!data || !data->IsResolvingConflict()) {
            Resolve(request, held);
            return request->EndCheck();
        }
        request->EndCheck();
        request->wait = data->DataConflictResolutionFinished().Subscribe(
            [this, request, other = held](const std::shared_ptr<Data::DataConflictResolutionStatus>& status) {
                request->wait = {};
                // The coming restart drops this request.
                if (status->IsCoreRestartRequired()) return;
                if (!request->provider) return Finish(request, false, false);
                request->provider->StartDataConflictCheck();
                request->isChecking = true;
                Resolve(request, other);
                request->EndCheck();
            });
        return;
    }
    Log::InfoFormat("{0} {1} no conflicts to resolve. Assigning aliases.", Class, "AssignAliasInternal");
    auto* cached = dynamic_cast<CachedDataPointDataProvider*>(request->provider.Get());
    if (!request->alias.dataPointId.empty() || !cached || !cached->IsOffline()) {
        request->EndCheck();
        if (request->alias.dataPointId.empty()) return Finish(request, true, false);
        return Add(request);
    }
    // An offline provider that never had a data point gets one first.
    Log::InfoFormat("{0} {1} switching '{2}' provider(s) to online mode.", Class, "AnalyzeGetDataPointsInfoResponse",
                    1);
    const bool saveToServer = cached->SaveToServer();
    cached->SetSaveToServer(true);
    cached->GoOnline([this, request, cached, saveToServer](bool online) {
        if (!request->provider) return Finish(request, false, false);
        cached->SetSaveToServer(saveToServer);
        Log::InfoFormat("{0} {1} switching provider(s) to online mode success = '{2}'.", Class,
                        "AnalyzeGetDataPointsInfoResponse", online);
        request->alias.dataPointId = cached->DataPointId();
        request->alias.accessToken = cached->AccessToken();
        cached->GoOffline();
        request->EndCheck();
        if (!online || request->alias.dataPointId.empty()) {
            Log::Info("DataPointAliasing AssignDataPointAlias AnalyzeGetDataPointsInfoResponse failed.");
            return Finish(request, false, false);
        }
        Add(request);
    });
}

void DataPointAliasing::Add(const std::shared_ptr<Request>& request) {
    Log::InfoFormat("DataPointAliasing AssignDataPointAlias using '{0}' service to Data Points:\n{1}",
                    request->aliasingServiceKey, request->alias.dataPointId);
    const Ref<DataPointDataProvider> provider = request->provider;
    AliasingService* authorizing = provider && provider->ResponseData()
                                       ? GetAliasingService(*provider->ResponseData(), provider->ProfileIdentifier())
                                       : nullptr;
    // An alias is bound only for whoever proves to be its identity: a data point that carries none yet is authorised
    // by the service whose alias it is to get, never by the device, which proves no one.
    if (!authorizing) authorizing = TryGetAliasingService(request->aliasingServiceKey);
    _authorization.SendAuthorizedRequest(
        {request->alias.dataPointId}, authorizing,
        [this, request](DataPointCallback completion) { _client.AssignAliases({request->alias}, completion); },
        [request](const std::string& id, const std::string& token) {
            if (id != request->alias.dataPointId) return;
            request->alias.accessToken = token;
            if (request->provider && request->provider->DataPointId() == id)
                request->provider->UpdateAccessToken(token);
        },
        [this, request](std::shared_ptr<DataPointResponse> reply) {
            Log::InfoFormat("DataPointAliasing AssignDataPointAlias AssignAliases success = '{0}'.",
                            reply->isSuccessful);
            Finish(request, reply->isSuccessful, false);
        });
}

void DataPointAliasing::Resolve(const std::shared_ptr<Request>& request, const std::string& otherDataPointId) {
    DataPointDataProvider& provider = *request->provider;
    Log::InfoFormat("{0} {1} for providers:\n{2} with unique data id '{3}'. Has '1' conflicting profiles", Class,
                    "ResolveDataProvidersConflicts", provider.GetType().FullName(), provider.DataIdentifier());
    auto alternative = std::make_shared<DataPointDataProvider>();
    alternative->ForceUseCurrentSession = true;
    alternative->SetDataPointId(otherDataPointId);
    alternative->SetDataIdentifier(provider.DataIdentifier());
    alternative->SetProfileIdentifier(provider.ProfileIdentifier());
    alternative->SetSerializationFormat(provider.SerializationFormat());
    Data::ConflictingProvidersByProfile providers;
    providers[provider.ProfileIdentifier()] = {provider.Shared<DataPointDataProvider>(), alternative};

    Data::ConflictActions actions;
    actions.useCurrent = [this, request] {
        // The identity moves to this device's data point; the other devices read before they write again.
        Log::InfoFormat("{0} {1} provider '{2}' use current provider. Finished '1/1' conflicts.", Class,
                        "ResolveDataProvidersConflicts", request->provider ? request->provider->DataIdentifier() : "");
        if (!request->provider) return Finish(request, false, false);
        request->alias.dataPointId = request->provider->DataPointId();
        request->alias.accessToken = request->provider->AccessToken();
        Log::InfoFormat(
            "DataPointAliasing ReplaceAliasesOnSuccessfulConflictResolution using '{0}' service to Data "
            "Points:\n{1}",
            request->aliasingServiceKey, request->alias.dataPointId);
        _authorization.SendAuthorizedRequest(
            {request->alias.dataPointId}, request->service,
            [this, request](DataPointCallback completion) { _client.ReplaceAliases({request->alias}, completion); },
            [request](const std::string& id, const std::string& token) {
                if (id != request->alias.dataPointId) return;
                request->alias.accessToken = token;
                if (request->provider) request->provider->UpdateAccessToken(token);
            },
            [this, request](std::shared_ptr<DataPointResponse> reply) {
                Log::InfoFormat("DataPointAliasing FinishConflictResolution ReplaceAliases success = '{0}'.",
                                reply->isSuccessful);
                request->unreachable = !reply->isSuccessful && !IsAnswerOfTheService(reply->error);
                Finish(request, reply->isSuccessful, false);
            });
    };
    actions.useAlternative = [this, request, alternative, otherDataPointId] {
        Log::InfoFormat("{0} {1} provider '{2}' use alternative provider. Finished '1/1' conflicts.", Class,
                        "ResolveDataProvidersConflicts", request->provider ? request->provider->DataIdentifier() : "");
        if (!request->provider) return Finish(request, false, false);
        DataPointDataProvider& provider = *request->provider;
        // From now on this device's container is the other data point, and its cache holds that data point's save.
        ContainerDataPointParametersProvider::GetProfileDataPointIdProperty(provider.DataIdentifier(),
                                                                            provider.ProfileIdentifier())
            ->SetValue(otherDataPointId);
        const std::string key = ContainerDataPointParametersProvider::CreatePropertyKey(
            provider.DataIdentifier(), provider.ProfileIdentifier(),
            ContainerDataPointParametersProvider::DataPointIdKeyFormat);
        Core::Data()->SaveProperty(
            key, [this, request, alternative](const std::string&, const Data::DataResult& saved) {
                auto* cached =
                    request->provider ? dynamic_cast<CachedDataPointDataProvider*>(request->provider.Get()) : nullptr;
                if (!saved->IsSuccess() || !cached) return Finish(request, saved->IsSuccess(), true);
                const auto overwrite = [this, request, cached, alternative] {
                    cached->OverrideCacheWithDataPointDataProviderContent(
                        *alternative, [this, request](bool overridden) { Finish(request, overridden, overridden); });
                };
                if (alternative->IsInitialized()) return overwrite();
                alternative->Initialize(true, [this, request, overwrite](const Data::DataResult& read) {
                    if (!read->IsSuccess()) return Finish(request, false, false);
                    overwrite();
                });
            });
    };
    actions.failed = [this, request] {
        Log::InfoFormat("{0} {1} provider '{2}' conflict resolution failed. Finished '1/1' conflicts.", Class,
                        "ResolveDataProvidersConflicts", request->provider ? request->provider->DataIdentifier() : "");
        Log::Info("Data Point Aliasing failed to resolve conflicts. Failing assign alias request.");
        Finish(request, false, false);
    };
    provider.ResolveDataPointConflict(providers, actions);
}

void DataPointAliasing::Finish(const std::shared_ptr<Request>& request, bool result, bool restart) {
    if (_request != request) return;
    _request = nullptr;
    if (result && request->provider && !request->alias.dataPointId.empty()) {
        std::vector<AliasParameters>& aliases = AliasList(*request->provider);
        const AliasParameters alias(request->alias);
        if (std::ranges::find(aliases, alias) == aliases.end()) aliases.push_back(alias);
    }
    if (request->callback) request->callback(result, result && restart);
    if (request->dataConflict && request->provider)
        request->provider->FinishDataConflictResolution(
            result && restart, result ? "" : (request->unreachable ? AssignFailedUnreachable : AssignFailed));
}

void DataPointAliasing::ClearDataPointAlias(DataPointDataProvider& provider, const std::string& dataContainerKey,
                                            const std::string& aliasingServiceKey, std::function<void(bool)> callback) {
    AliasingService* service = TryGetAliasingService(aliasingServiceKey);
    if (!service) {
        Log::ErrorFormat("Invalid aliasing service key '{0}'", aliasingServiceKey);
        if (callback) callback(false);
        return;
    }
    if (!service->IsLoggedIn()) {
        Log::WarningFormat("Cannot clear alias when aliasing service '{0}' is logged out.", aliasingServiceKey);
        if (callback) callback(false);
        return;
    }
    if (!provider.IsInitialized()) {
        Log::Warning("Cannot clear alias when data container is not initialized.");
        if (callback) callback(false);
        return;
    }
    std::vector<DataPointAliasParameters> removals;
    const std::string id = provider.DataPointId();
    const std::optional<std::string> unique = service->UniqueIdentifier();
    const std::optional<std::string> type =
        CreateProfileAliasTypeString(service->ServiceIdentifier(), provider.ProfileIdentifier());
    if (!id.empty() && unique && type) {
        DataPointAliasParameters alias;
        alias.aliasType = *type;
        alias.aliasId = CreateProviderAliasIdString(provider.DataIdentifier(), *unique);
        alias.dataPointId = id;
        alias.accessToken = provider.AccessToken();
        removals.push_back(std::move(alias));
    }
    const Ref<DataPointDataProvider> self(&provider);
    _authorization.SendAuthorizedRequest(
        {id}, service,
        [this, removals](DataPointCallback completion) mutable { _client.RemoveAliases(removals, completion); },
        [self](const std::string& dataPointId, const std::string& token) {
            if (self && self->DataPointId() == dataPointId) self->UpdateAccessToken(token);
        },
        [this, self, type, dataContainerKey, aliasingServiceKey, callback](std::shared_ptr<DataPointResponse> reply) {
            if (reply->isSuccessful && self && type)
                std::erase_if(AliasList(*self), [&](const AliasParameters& alias) { return alias.aliasType == *type; });
            RememberPendingClear(dataContainerKey, aliasingServiceKey, !reply->isSuccessful);
            if (callback) callback(reply->isSuccessful);
        });
}

void DataPointAliasing::RememberPendingClear(const std::string& dataContainerKey, const std::string& aliasingServiceKey,
                                             bool add) {
    std::vector<PendingClear> pending = LoadPending();
    const auto same = [&](const PendingClear& record) {
        return record.dataContainerKey == dataContainerKey && record.aliasingServiceKey == aliasingServiceKey;
    };
    const bool present = std::ranges::any_of(pending, same);
    if (add == present) return;
    if (add) {
        pending.push_back({dataContainerKey, aliasingServiceKey});
    } else {
        std::erase_if(pending, same);
    }
    StorePending(pending);
}

}  // namespace Helvanta::DataPoints::Aliasing
