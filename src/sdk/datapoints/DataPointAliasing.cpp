/*
 * Binds the player's sign-in identity, as an alias, to the data points of containers for each
 * profile, and takes such aliases away again. An assignment is one shared request held in
 * _request: it waits for running conflicts, signs in, asks the server where each alias leads, then
 * adds the free aliases or lets conflicts be decided first, and End answers it. Every step hands
 * on to the next, mostly from a callback, and most callbacks first compare their request with
 * _request, so that an answer for a dropped request does nothing. Removal runs beside this without
 * a request object. Removals that failed are kept as a list in the internal container, which
 * Initialize tries again at the next start.
 */
#include "sdk/datapoints/DataPointAliasing.h"

#include <stdexcept>

#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/Exceptions.h"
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

// Null when there is no data service yet, which LoadPending reads as an empty list and
// StorePending as nothing to write to. The default value is the empty text.
std::shared_ptr<SmartProperty<std::string>> PendingProperty(const char* key) {
    const Ref<Data::IDataService> data = Core::Data();
    if (!data) return nullptr;
    return data->GetProperty<std::string>(key, "", data->InternalContainerKey());
}

// Parses without exceptions: text that is empty or not valid JSON comes back as a discarded value,
// which is no array, and so reads as nothing pending. Entries that are not objects are passed over
// and a missing field becomes an empty string: a list of one full record and the number 5 yields
// one record.
std::vector<AssignAliasData> ParsePending(const std::string& text) {
    std::vector<AssignAliasData> pending;
    const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    if (!stored.is_array()) return pending;
    for (const nlohmann::json& record : stored)
        if (record.is_object())
            pending.push_back({record.value("dataContainerKey", ""), record.value("aliasingServiceKey", "")});
    return pending;
}

std::string WritePending(const std::vector<AssignAliasData>& pending) {
    // Started as an array so that an empty list is written as "[]"; a default JSON value would be
    // written as "null".
    nlohmann::json stored = nlohmann::json::array();
    for (const AssignAliasData& record : pending)
        stored.push_back(
            {{"dataContainerKey", record.dataContainerKey}, {"aliasingServiceKey", record.aliasingServiceKey}});
    return stored.dump();
}

// Whether a provider's start reached the server: a start without it succeeds offline, with the reason as its code.
bool ReachedTheServer(const Data::DataResult& result) {
    // A missing result counts as not reached, the same as a failed one.
    if (!result || !result->IsSuccess()) return false;
    const auto* detailed = dynamic_cast<const DataPointOperationResult*>(result.get());
    // A successful result of another type has no code to look at and counts as reached. With the
    // detailed type, success with code 0 is true, while success with any other code is an offline
    // start and gives false.
    return !detailed || detailed->DataPointErrorCode == 0;
}

std::string IdLines(const std::vector<DataPointAliasParameters>& aliases) {
    std::string lines;
    for (const DataPointAliasParameters& alias : aliases) lines += "\n" + alias.dataPointId;
    return lines;
}

// Keeps the order and any repeats, so the ids stand in step with the aliases they were taken from.
std::vector<std::string> IdsOf(const std::vector<DataPointAliasParameters>& aliases) {
    std::vector<std::string> ids;
    for (const DataPointAliasParameters& alias : aliases) ids.push_back(alias.dataPointId);
    return ids;
}

}  // namespace

// The request with its working state. Providers are held weakly: a container that goes away fails the request.
struct DataPointAliasing::Request : AssignAliasRequest {
    // One for each container in conflict, however many of its profiles are: aliasArgs is the
    // container's index in the request's list, and `providers` holds the two sides under each
    // profile's identifier. These shared pointers are what keeps the sides made in Analyze alive
    // until the request is gone.
    struct Conflict {
        std::size_t aliasArgs = 0;
        Data::ConflictingProvidersByProfile providers;
        // The pair behind each profile's sides.
        std::map<std::string, std::size_t> pairOfProfile;
    };
    // A cached provider that must get a data point first, with the indexes of the pairs that were
    // built while it had none and have to be filled in afterwards.
    struct SwitchOnline {
        Ref<CachedDataPointDataProvider> provider;
        std::vector<std::size_t> pairs;
    };

    // Borrowed from _aliasingServices, which owns it; Initialize and Deinitialize empty that list.
    // WaitForRunningConflicts sets it before any other step reads it.
    AliasingService* service = nullptr;
    // Taken once in Query, so that ReplaceData later walks the same profiles that the server was
    // asked about.
    std::vector<Data::IProfile> profiles;
    // One entry for each container and profile together, container by container. Other steps refer
    // to entries by their index here, so the list must not be reordered once Analyze has run.
    std::vector<AssignAliasArgs> pairs;
    // Indexes into `pairs` of aliases that lead to no data point yet.
    std::vector<std::size_t> aliasesToAssign;
    std::vector<Conflict> conflicts;
    std::vector<SwitchOnline> providersToSwitchOnline;
    // What the server said of each alias asked.
    std::vector<DataPointAliasParameters> info;
    // What one ReplaceAliases call sends: the free aliases, put in by ResolveConflicts, and the
    // aliases moved to this device's data, put in by ReplaceData.
    std::vector<DataPointAliasParameters> parametersToReplace;
    // Counts the conflicts that were answered in whatever way. The one that brings it to the
    // number of conflicts runs FinishConflictResolution, so each conflict must be counted once and
    // no more.
    std::size_t finishedConflicts = 0;
    // While conflicts are being resolved this goes from true to false and not back; a single
    // failure fails the request for all its containers.
    bool success = true;
    bool coreRestart = false;
    // Keeping the local data could not move the alias, since the service could not be reached.
    bool unreachable = false;
    // Lets EndCheck be called on any way out, whether or not a check is open.
    bool isChecking = false;
    // Subscriptions to the end of other conflicts. Their handlers clear the group before they go
    // on, and End clears it again.
    DisposableGroup waits;

    DataPointDataProvider* Provider(std::size_t index) const { return aliasArgs[index].dataPointDataProvider.Get(); }
    // An entry with an empty container key is not asked for its provider: TakeOtherData adds such
    // entries for the other side of a conflict. For the rest, one provider gone is enough for
    // false.
    bool ProvidersAlive() const {
        return std::ranges::all_of(aliasArgs, [](const AliasArgs& args) {
            return args.dataContainerKey.empty() || args.dataPointDataProvider;
        });
    }
    // Each start needs an EndCheck on every way out, or the providers would go on in their
    // checking state after the request has ended.
    void StartCheck() {
        for (const AliasArgs& args : aliasArgs)
            if (DataPointDataProvider* provider = args.dataPointDataProvider.Get()) provider->StartDataConflictCheck();
        isChecking = true;
    }
    void EndCheck() {
        if (!isChecking) return;
        // Cleared before the providers are told, so that a call which comes back here from one of
        // them returns at once instead of ending the check twice.
        isChecking = false;
        for (const AliasArgs& args : aliasArgs)
            if (DataPointDataProvider* provider = args.dataPointDataProvider.Get()) provider->FinishDataConflictCheck();
    }
};

// Builds the services from the configuration again and then repeats the removals that failed
// earlier. Without `retryClear` the services are still set up and the pending list stays as it is.
void DataPointAliasing::Initialize(ClearAliases retryClear) {
    _aliasingServices.clear();
    for (const Configuration::AliasingServiceDefinition& definition : _configNode.aliasingServices) {
        auto service =
            Utility::ReflectionUtility::CreateInstance<AliasingService>(definition.dataPointAliasingServiceType);
        // A definition whose type cannot be created is left out, so its key is later refused like
        // an unknown one; the other services are not affected.
        if (!service) {
            Log::WarningFormat("Invalid type for aliasing services '{0}'", definition.key);
            continue;
        }
        service->SetDefinition(definition);
        _aliasingServices.emplace_back(definition.key, std::move(service));
    }
    const Ref<Data::IDataService> data = Core::Data();
    if (!data) return;
    if (data->InternalContainerKey().empty())
        Log::Error(
            "Core.Data.InternalContainerKey is undefined. It is required that it is defined for "
            "DataPointAliasing to work.");
    // Comes before LoadPending, so that records still under the older key take part in the retry
    // of this very start.
    MoveLegacyPending();
    const std::vector<AssignAliasData> pending = LoadPending();
    if (pending.empty() || !retryClear) return;

    // One removal per service, with its containers in the order they were kept.
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    // Finds the group by a plain search, which keeps both the services and their containers in
    // stored order. Records (player, a), (shop, b), (bag, a) become a: player, bag and b: shop,
    // which makes two removals instead of three.
    for (const AssignAliasData& record : pending) {
        auto group =
            std::ranges::find(groups, record.aliasingServiceKey, [](const auto& entry) { return entry.first; });
        if (group == groups.end()) group = groups.insert(groups.end(), {record.aliasingServiceKey, {}});
        group->second.push_back(record.dataContainerKey);
    }
    struct Retry {
        std::size_t left = 0;
        bool changed = false;
    };
    // The count holds all groups before the first call goes out. If it grew inside the loop, a
    // removal that answers at once would bring it to zero while others were still to be started.
    const auto retry = std::make_shared<Retry>(Retry{groups.size()});
    for (const auto& [serviceKey, containers] : groups)
        retryClear(containers, serviceKey, [this, retry, serviceKey](bool success) {
            // Read afresh instead of reusing `pending`: ClearDataPointsAliases rewrites the stored
            // list before it answers, and a copy from before the calls could bring back records
            // that are settled by now.
            std::vector<AssignAliasData> left = LoadPending();
            if (success) {
                std::erase_if(left,
                              [&](const AssignAliasData& record) { return record.aliasingServiceKey == serviceKey; });
                retry->changed = true;
            }
            if (--retry->left == 0 && retry->changed) StorePending(left, {});
        });
}

// Carries the list from an older key over to the present one. With nothing under the old key that
// property is just removed, and the present list is not touched.
void DataPointAliasing::MoveLegacyPending() const {
    const Ref<Data::IDataService> data = Core::Data();
    const auto legacy = PendingProperty(LegacyPendingClearAliasRequestsDataKey);
    if (!data || !legacy) return;
    if (legacy->Value().empty()) {
        data->RemoveProperty(LegacyPendingClearAliasRequestsDataKey);
        return;
    }
    const std::vector<AssignAliasData> moved = ParsePending(legacy->Value());
    // The records stand under the new key before the old one is deleted, so there is no point
    // between the two steps at which neither key has them.
    StorePending(moved, {});
    data->DeletePropertyAndSaveImmediately(LegacyPendingClearAliasRequestsDataKey, Data::ResultCallback{});
}

// No data service and an empty list look the same to the caller.
std::vector<AssignAliasData> DataPointAliasing::LoadPending() const {
    const auto property = PendingProperty(PendingClearAliasRequestsDataKey);
    return property ? ParsePending(property->Value()) : std::vector<AssignAliasData>{};
}

// `then` runs on every way out: at once when there is no property to write to, otherwise after the
// save, whether it succeeded or not. Callers put their own answer there and so do not hear of a
// failed save.
void DataPointAliasing::StorePending(const std::vector<AssignAliasData>& pending, std::function<void()> then) const {
    const auto property = PendingProperty(PendingClearAliasRequestsDataKey);
    if (!property) {
        if (then) then();
        return;
    }
    // Set before the save is asked for, so that LoadPending sees the new list from here on, even
    // while the save is under way.
    property->SetValue(WritePending(pending));
    Core::Data()->SaveProperty(PendingClearAliasRequestsDataKey,
                               [then = std::move(then)](const std::string&, const Data::DataResult& result) {
                                   if (!result->IsSuccess())
                                       Log::Info("Data point aliasing: Failed to save pending clear requests.");
                                   if (then) then();
                               });
}

// The running request is dropped without calling its callbacks. It is taken out of _request before
// any provider is aborted, so a step that an abort sets off finds that its request is no longer
// the current one and stops.
void DataPointAliasing::Deinitialize() {
    _aliasingServices.clear();
    if (const std::shared_ptr<Request> request = std::exchange(_request, nullptr))
        for (const AliasArgs& args : request->aliasArgs)
            if (DataPointDataProvider* provider = args.dataPointDataProvider.Get()) provider->AbortRequest();
}

// Null for an unknown key. The pointer belongs to _aliasingServices and must not be kept past the
// next Initialize or Deinitialize. If a key is there twice, the first one counts.
AliasingService* DataPointAliasing::TryGetAliasingService(const std::string& aliasingServiceKey) const {
    for (const auto& [key, service] : _aliasingServices)
        if (key == aliasingServiceKey) return service.get();
    return nullptr;
}

// Goes by the configuration and not by the services that were created: a default key whose type
// could not be created passes here, and is turned away afterwards by the lookup in Assign or
// ClearDataPointsAliases.
bool DataPointAliasing::IsDefaultAliasingServiceValid() const {
    for (const auto& definition : _configNode.aliasingServices)
        if (definition.key == _configNode.defaultAliasingServiceKey) return true;
    Log::ErrorFormat(
        "Default aliasing service is not configured correctly. '{0}' is not valid aliasing service. "
        "Check 'Data Point Data Provider ConfigNode'.",
        _configNode.defaultAliasingServiceKey);
    return false;
}

bool DataPointAliasing::AliasRequestParametersValid(const std::string& aliasingServiceKey) const {
    if (TryGetAliasingService(aliasingServiceKey)) return true;
    Log::ErrorFormat("Invalid aliasing service key '{0}'", aliasingServiceKey);
    return false;
}

// The type names the service and the profile, with the app's id in front where the configuration
// asks for one: id "game1" puts "game1-" before the type. When the id is asked for but empty the
// result is nullopt, so that no alias goes out without it; nullopt compares unequal to every alias
// type.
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

// Data identifier "player" and alias id "42" give "alias_player_42". The data identifier is part
// of it so that one identity can have a separate alias for each kind of data.
std::string DataPointAliasing::CreateProviderAliasIdString(const std::string& dataIdentifier,
                                                           const std::string& aliasId) {
    return "alias_" + dataIdentifier + "_" + aliasId;
}

DataPointAliasParameters DataPointAliasing::CreateDataPointAliasParameters(const std::string& dataPointId,
                                                                           const std::string& uniqueDataIdentifier,
                                                                           const std::string& profileUniqueIdentifier,
                                                                           const std::string& accessToken,
                                                                           const AliasingService& service) const {
    // A type or unique identifier that cannot be had becomes an empty string here instead of an
    // error, so the caller has to check both beforehand, as Query does.
    DataPointAliasParameters alias;
    alias.aliasType = CreateProfileAliasTypeString(service.ServiceIdentifier(), profileUniqueIdentifier).value_or("");
    alias.aliasId = CreateProviderAliasIdString(uniqueDataIdentifier, service.UniqueIdentifier().value_or(""));
    alias.dataPointId = dataPointId;
    alias.accessToken = accessToken;
    return alias;
}

DataPointAliasParameters DataPointAliasing::CreateDataPointAliasParameters(const DataPointDataProvider& provider,
                                                                           const std::string& profileUniqueIdentifier,
                                                                           const AliasingService& service) const {
    // Looks up the id stored for the given profile, which need not be the profile that the
    // provider is running under. Without a stored id it stays empty, and callers read that as a
    // profile without a data point. The access token is the provider's own in either case.
    const auto stored = ContainerDataPointParametersProvider::GetProfileDataPointIdProperty(provider.DataIdentifier(),
                                                                                            profileUniqueIdentifier);
    return CreateDataPointAliasParameters(stored ? stored->Value() : std::string(), provider.DataIdentifier(),
                                          profileUniqueIdentifier, provider.AccessToken(), service);
}

// Finds who can prove a right to the data point. An alias is matched by its type alone, since the
// type already names service and profile; the order of the aliases comes first, then that of the
// services. Null means that no service here can, and the caller decides what to do then.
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

std::vector<AliasParameters>* DataPointAliasing::GetAliasList(const DataPointDataProvider* provider) {
    if (!provider) {
        Exceptions::Throw(std::invalid_argument("provider"));
        return nullptr;
    }
    return GetAliasList(provider->ResponseData().get());
}

// Returns a pointer into the response data itself, so what is written through it is what the
// provider then holds. It makes an empty list where there was none, and is null when there is no
// response. Do not keep it: it dies with the response data, and growing the list moves its
// elements.
std::vector<AliasParameters>* DataPointAliasing::GetAliasList(DataPointResponseData* responseData) {
    if (!responseData) return nullptr;
    if (!responseData->aliases) responseData->aliases.emplace();
    return &*responseData->aliases;
}

bool DataPointAliasing::ContainsAlias(const std::string& serviceIdentifier, const std::string& serviceUniqueIdentifier,
                                      const std::string& dataIdentifier, const std::string& profileIdentifier,
                                      const std::vector<AliasParameters>* aliasList) const {
    // Both type and id must be equal: the same service and profile under another player's identity
    // does not count. No list, an empty list or a type that cannot be built all give false.
    if (!aliasList || aliasList->empty()) return false;
    const std::optional<std::string> type = CreateProfileAliasTypeString(serviceIdentifier, profileIdentifier);
    if (!type) return false;
    const AliasParameters wanted{*type, CreateProviderAliasIdString(dataIdentifier, serviceUniqueIdentifier)};
    return std::ranges::find(*aliasList, wanted) != aliasList->end();
}

bool DataPointAliasing::ContainsAlias(const AliasingService& service, const std::string& dataIdentifier,
                                      const std::string& profileIdentifier,
                                      const std::vector<AliasParameters>* aliasList) const {
    // A service that knows no unique identifier cannot own an alias, so the answer is false
    // without a look at the list.
    const std::optional<std::string> unique = service.UniqueIdentifier();
    return unique && ContainsAlias(service.ServiceIdentifier(), *unique, dataIdentifier, profileIdentifier, aliasList);
}

// Answers from the provider's last response without asking the server. An empty
// `uniqueServiceIdentifier` stands for the identity now signed in; another value asks about that
// identity instead, though the service must be signed in for this too.
bool DataPointAliasing::HasDataPointAlias(const DataPointDataProvider& provider, const std::string& aliasingServiceKey,
                                          const std::string& uniqueServiceIdentifier) const {
    AliasingService* service = TryGetAliasingService(aliasingServiceKey);
    if (!service) return false;
    if (!service->IsLoggedIn()) {
        Log::WarningFormat(
            "HasAlias was called for aliasing services '{0}', but this service is not signed in. Has "
            "alias will always return false in this case.",
            aliasingServiceKey);
        return false;
    }
    const std::vector<AliasParameters>* aliases = GetAliasList(&provider);
    if (!uniqueServiceIdentifier.empty())
        return ContainsAlias(service->ServiceIdentifier(), uniqueServiceIdentifier, provider.DataIdentifier(),
                             provider.ProfileIdentifier(), aliases);
    return ContainsAlias(*service, provider.DataIdentifier(), provider.ProfileIdentifier(), aliases);
}

bool DataPointAliasing::HasDataPointAlias(const DataPointDataProvider& provider,
                                          const std::string& aliasingServiceKey) const {
    return HasDataPointAlias(provider, aliasingServiceKey, std::string());
}

// An invalid default service gives false before its key is looked up.
bool DataPointAliasing::HasDataPointAlias(const DataPointDataProvider& provider) const {
    return IsDefaultAliasingServiceValid() && HasDataPointAlias(provider, _configNode.defaultAliasingServiceKey);
}

// Unlike the overloads with a key, this one does not ask whether the service is signed in. Analyze
// uses it after SignIn has seen to that.
bool DataPointAliasing::HasDataPointAlias(const DataPointDataProvider& provider, const AliasingService& service) const {
    return ContainsAlias(service, provider.DataIdentifier(), provider.ProfileIdentifier(), GetAliasList(&provider));
}

// Assignment.

void DataPointAliasing::AssignDataPointAlias(DataPointDataProvider& provider, const std::string& dataContainerKey,
                                             const std::string& aliasingServiceKey, AssignAliasCallback callback) {
    Assign({AliasArgs{dataContainerKey, Ref<DataPointDataProvider>(&provider)}}, aliasingServiceKey,
           std::move(callback), {});
}

void DataPointAliasing::AssignDataPointAlias(DataPointDataProvider& provider, const std::string& dataContainerKey,
                                             AssignAliasCallback callback) {
    // Refused before a request exists, so the callback runs inside this call.
    if (!IsDefaultAliasingServiceValid()) {
        if (callback) callback(false, false);
        return;
    }
    AssignDataPointAlias(provider, dataContainerKey, _configNode.defaultAliasingServiceKey, std::move(callback));
}

void DataPointAliasing::AssignDataPointsAliases(std::vector<AliasArgs> aliasArgs, const std::string& aliasingServiceKey,
                                                AssignAliasCallback callback) {
    Assign(std::move(aliasArgs), aliasingServiceKey, std::move(callback), {});
}

void DataPointAliasing::AssignDataPointAlias(DataPointDataProvider& provider, const std::string& dataContainerKey,
                                             const std::string& aliasingServiceKey, AliasCallback callback) {
    // This callback hears about success alone. Whether a restart is needed reaches such a caller
    // through the providers, which End tells of the finished conflict.
    Assign({AliasArgs{dataContainerKey, Ref<DataPointDataProvider>(&provider)}}, aliasingServiceKey, {},
           std::move(callback));
}

void DataPointAliasing::AssignDataPointAlias(DataPointDataProvider& provider, const std::string& dataContainerKey,
                                             AliasCallback callback) {
    if (!IsDefaultAliasingServiceValid()) {
        if (callback) callback(false);
        return;
    }
    AssignDataPointAlias(provider, dataContainerKey, _configNode.defaultAliasingServiceKey, std::move(callback));
}

void DataPointAliasing::AssignDataPointsAliases(std::vector<AliasArgs> aliasArgs, const std::string& aliasingServiceKey,
                                                AliasCallback callback) {
    Assign(std::move(aliasArgs), aliasingServiceKey, {}, std::move(callback));
}

void DataPointAliasing::Assign(std::vector<AliasArgs> aliasArgs, const std::string& aliasingServiceKey,
                               AssignAliasCallback callbackLegacy, AliasCallback callback) {
    // Answers whichever callback was given, within the call. It refers to the parameters
    // themselves, so it may be used only before they are moved into the request.
    const auto refuse = [&] {
        if (callbackLegacy) callbackLegacy(false, false);
        if (callback) callback(false);
    };
    // A second assignment is refused and not queued, since all steps share the one _request slot.
    if (_request) {
        Log::WarningFormat("Cannot assign alias to by '{0}' while another alias assignment request is in progress.",
                           aliasingServiceKey);
        return refuse();
    }
    if (!TryGetAliasingService(aliasingServiceKey)) {
        Log::ErrorFormat("Invalid aliasing service key '{0}'", aliasingServiceKey);
        return refuse();
    }
    // A provider that is gone is refused in the same way as one not yet initialised; one such
    // entry turns the whole list away.
    if (std::ranges::any_of(aliasArgs, [](const AliasArgs& args) {
            return !args.dataPointDataProvider || !args.dataPointDataProvider->IsInitialized();
        })) {
        Log::Error("Cannot assign alias on provider that is not yet initialized.");
        return refuse();
    }
    auto request = std::make_shared<Request>();
    request->aliasArgs = std::move(aliasArgs);
    request->aliasingServiceKey = aliasingServiceKey;
    request->callbackLegacy = std::move(callbackLegacy);
    request->callback = std::move(callback);
    // Must stand before the first step: Finish and End ignore a request that is not the current
    // one, and a failure in that step would then never reach the callbacks.
    _request = request;
    WaitForRunningConflicts(request);
}

void DataPointAliasing::WaitForRunningConflicts(const std::shared_ptr<Request>& request) {
    request->service = TryGetAliasingService(request->aliasingServiceKey);
    if (!request->service) {
        Log::WarningFormat("Cannot find aliasing service with key '{0}'.", request->aliasingServiceKey);
        return Finish(request, false, false);
    }
    // The providers are collected before any subscription is made, so that the count below is
    // complete when the first of them answers.
    std::vector<DataPointDataProvider*> resolving;
    for (const AliasArgs& args : request->aliasArgs)
        if (DataPointDataProvider* provider = args.dataPointDataProvider.Get();
            provider && provider->IsResolvingConflict())
            resolving.push_back(provider);
    if (resolving.empty()) return SignIn(request);

    // A conflict of a provider's own comes first; a restart that one asks for ends this request.
    request->coreRestart = false;
    const auto left = std::make_shared<std::size_t>(resolving.size());
    for (DataPointDataProvider* provider : resolving)
        request->waits += provider->DataConflictResolutionFinished().Subscribe(
            [this, request, left](bool restart, const std::string&) {
                // Gathered over all the providers before anything is decided. With two of them,
                // the first asking for a restart and the second not, the count goes from 2 to 1 to
                // 0 and the request then ends because of the first.
                request->coreRestart = request->coreRestart || restart;
                if (--*left > 0) return;
                // The same event is raised again for later conflicts of these providers, this
                // request's own among them. A handler still subscribed would then count down from
                // zero, which wraps round to a huge number.
                request->waits.Clear();
                if (request->coreRestart) return End(request, false, false);
                SignIn(request);
            });
}

void DataPointAliasing::SignIn(const std::shared_ptr<Request>& request) {
    // The check is opened before the sign-in and stays open through the query and its analysis.
    // From here on every way out has to pass EndCheck.
    request->StartCheck();
    if (request->service->IsLoggedIn()) return Query(request);
    request->service->Login([this, request](bool success) {
        // The sign-in can take long, and by its end the request may have been dropped.
        if (_request != request) return;
        if (success) return Query(request);
        request->EndCheck();
        Finish(request, false, false);
    });
}

void DataPointAliasing::Query(const std::shared_ptr<Request>& request) {
    const Ref<Data::IDataService> data = Core::Data();
    const std::optional<std::string> unique = request->service->UniqueIdentifier();
    // Tests all that an alias is made of before anything is sent. The empty profile does no harm
    // here: whether the type can be built at all depends on the app's id in the configuration, not
    // on the profile.
    if (!unique || unique->empty() || !CreateProfileAliasTypeString(request->service->ServiceIdentifier(), "")) {
        Log::ErrorFormat("Unique identifier of service '{0}' is empty. Check service availability.",
                         request->aliasingServiceKey);
        request->EndCheck();
        return Finish(request, false, false);
    }
    // The sign-in may have outlived a container, and the loop below follows every provider without
    // a further test.
    if (!data || !request->ProvidersAlive()) {
        request->EndCheck();
        return Finish(request, false, false);
    }
    std::string containers;
    for (const AliasArgs& args : request->aliasArgs) containers += "\n" + args.dataContainerKey;
    Log::InfoFormat("DataPointAliasing AssignDataPointAlias using '{0}' service to Data Containers:{1}",
                    request->aliasingServiceKey, containers);

    request->profiles = data->GetProfiles();
    std::vector<AliasParameters> asked;
    // Makes the full grid: two containers and three profiles give six pairs, with indexes 0 to 2
    // for the first container and 3 to 5 for the second.
    for (std::size_t index = 0; index < request->aliasArgs.size(); ++index)
        for (const Data::IProfile& profile : request->profiles) {
            AssignAliasArgs pair;
            pair.aliasArgs = index;
            pair.profileIdentifier = profile.UniqueIdentifier();
            pair.dataPointAliasParameters =
                CreateDataPointAliasParameters(*request->Provider(index), pair.profileIdentifier, *request->service);
            // Cuts the record down to type and id. The data point and the token stay here, as the
            // question is where the alias leads, whatever this device believes. It must come
            // before the pair is moved away.
            asked.push_back(AliasParameters(pair.dataPointAliasParameters));
            request->pairs.push_back(std::move(pair));
        }
    _client.GetDataPointsInfo(asked, [this, request](std::shared_ptr<DataPointResponse> reply) {
        if (_request != request) return;
        if (!reply->isSuccessful || !reply->data) {
            Log::Info("DataPointAliasing AssignDataPointAlias GetDataPointsInfo failed.");
            request->EndCheck();
            return Finish(request, false, false);
        }
        request->info = reply->data->aliasParameters;
        Analyze(request);
    });
}

// Sorts each pair by the data point that the server holds for its alias and the one stored here.
// Held none, ours A: assign. Held B, ours A or none: conflict. Held A, ours A: done already, at
// most the local list needs the alias. None on either side: pass it over, unless an offline cached
// provider on its own profile can first be given a data point.
void DataPointAliasing::Analyze(const std::shared_ptr<Request>& request) {
    Log::InfoFormat("{0} {1}", Class, "AnalyzeGetDataPointsInfoResponse");
    if (!request->ProvidersAlive()) {
        request->EndCheck();
        return Finish(request, false, false);
    }
    for (std::size_t index = 0; index < request->pairs.size(); ++index) {
        AssignAliasArgs& pair = request->pairs[index];
        // Matched by type and id and not by position, so the order of the reply does not matter.
        const auto entry = std::ranges::find_if(request->info, [&](const DataPointAliasParameters& record) {
            return static_cast<const AliasParameters&>(record) ==
                   static_cast<const AliasParameters&>(pair.dataPointAliasParameters);
        });
        // An alias that the reply does not mention is left as it is and fails nothing.
        if (entry == request->info.end()) continue;
        DataPointDataProvider& provider = *request->Provider(pair.aliasArgs);
        const bool ownProfile = pair.profileIdentifier == provider.ProfileIdentifier();
        const std::string& held = entry->dataPointId;
        const std::string& ours = pair.dataPointAliasParameters.dataPointId;
        if (held.empty()) {
            auto* cached = dynamic_cast<CachedDataPointDataProvider*>(&provider);
            if (ownProfile && ours.empty() && cached && cached->IsOffline()) {
                // A provider that never had a data point gets one before the alias is added to it.
                auto group = std::ranges::find(request->providersToSwitchOnline, cached,
                                               [](const Request::SwitchOnline& entry) { return entry.provider.Get(); });
                if (group == request->providersToSwitchOnline.end())
                    group = request->providersToSwitchOnline.insert(request->providersToSwitchOnline.end(),
                                                                    {Ref<CachedDataPointDataProvider>(cached), {}});
                group->pairs.push_back(index);
            } else if (ours.empty()) {
                // No data point on either side: there is nothing that the alias could lead to.
                continue;
            }
            // Remembered by index, since SwitchProvidersOnline may still fill in the pair's data
            // point. The provider is noted as well, so that End adds the alias to its list once
            // the server has agreed.
            request->aliasesToAssign.push_back(index);
            request->providersToUpdateCache.insert(&provider);
        } else if (held != ours) {
            // The identity leads to another data point: the player decides between it and this device's data.
            auto conflict = std::ranges::find(request->conflicts, pair.aliasArgs, &Request::Conflict::aliasArgs);
            // All conflicting profiles of one container share one entry, so the provider gets them
            // in a single call.
            if (conflict == request->conflicts.end())
                conflict = request->conflicts.insert(request->conflicts.end(), {pair.aliasArgs});
            std::shared_ptr<DataPointDataProvider> current;
            if (ownProfile) {
                // For the profile in use, this device's side is the running provider itself, held
                // by a shared pointer for as long as the request lives.
                current = provider.Shared<DataPointDataProvider>();
            } else {
                auto* cached = dynamic_cast<CachedDataPointDataProvider*>(&provider);
                // No provider is running for another profile, so one is made for it, of the same
                // kind as the container's. KeepLocalData and TakeOtherData go by that kind: only a
                // cached side can be given a data point or have its copy replaced.
                current = cached ? std::make_shared<CachedDataPointDataProvider>()
                                 : std::make_shared<DataPointDataProvider>();
                current->SetDataIdentifier(provider.DataIdentifier());
                current->SetProfileIdentifier(pair.profileIdentifier);
                current->SetSerializationFormat(provider.SerializationFormat());
                // Without a data point of its own the profile's side keeps the one it gets under its profile.
                if (!ours.empty()) current->SetDataPointId(ours);
                // The new provider takes on the running one's switch, which is also the value that
                // KeepLocalData puts back after its start.
                if (cached) static_cast<CachedDataPointDataProvider&>(*current).SetSaveToServer(cached->SaveToServer());
            }
            // The other side is a plain provider, without a copy in the device's store. It is not
            // read here; SaveIds does that, and only if this side was chosen.
            auto alternative = std::make_shared<DataPointDataProvider>();
            alternative->ForceUseCurrentSession = true;
            alternative->SetDataPointId(held);
            alternative->SetDataIdentifier(provider.DataIdentifier());
            alternative->SetProfileIdentifier(pair.profileIdentifier);
            alternative->SetSerializationFormat(provider.SerializationFormat());
            // Stored by profile in the conflict, which owns both sides from here on; the request's
            // list of containers refers to providers weakly.
            conflict->providers[pair.profileIdentifier] = {std::move(current), std::move(alternative)};
            conflict->pairOfProfile[pair.profileIdentifier] = index;
            request->aliasArgs[pair.aliasArgs].dataConflict = true;
        } else if (!HasDataPointAlias(provider, *request->service)) {
            // The alias already leads to this device's data and only the local list lacks it. End
            // adds it there, with no request to the server.
            request->providersToUpdateCache.insert(&provider);
        }
    }
    if (request->providersToSwitchOnline.empty()) {
        Log::InfoFormat("{0} {1} finished.", Class, "AnalyzeGetDataPointsInfoResponse");
        return AfterAnalysis(request);
    }
    // The analysis is complete, but some pairs still have no data point, so Add has to wait until
    // the providers have one.
    SwitchProvidersOnline(request, [this, request](bool success) {
        if (_request != request) return;
        if (!success) {
            Log::Info("DataPointAliasing AssignDataPointAlias AnalyzeGetDataPointsInfoResponse failed.");
            request->EndCheck();
            return Finish(request, false, false);
        }
        AfterAnalysis(request);
    });
}

void DataPointAliasing::SwitchProvidersOnline(const std::shared_ptr<Request>& request, std::function<void(bool)> done) {
    Log::InfoFormat("{0} {1} switching '{2}' provider(s) to online mode.", Class, "AnalyzeGetDataPointsInfoResponse",
                    request->providersToSwitchOnline.size());
    struct Progress {
        std::size_t left = 0;
        bool success = true;
    };
    // Set to the full number before the loop, so that a provider which answers at once cannot make
    // it zero too early.
    const auto progress = std::make_shared<Progress>(Progress{request->providersToSwitchOnline.size()});
    // Runs once, after the last answer. The result is judged by what the providers hold by then:
    // each must still exist, and each pair must have got a data point id.
    const auto allReported = [request, done] {
        bool success = true;
        for (const Request::SwitchOnline& entry : request->providersToSwitchOnline) {
            CachedDataPointDataProvider* provider = entry.provider.Get();
            if (!provider) {
                success = false;
                continue;
            }
            for (const std::size_t index : entry.pairs) {
                // The pair was built in Query, before the data point existed. Without this the
                // alias would be sent with an empty id and an old token.
                DataPointAliasParameters& alias = request->pairs[index].dataPointAliasParameters;
                alias.dataPointId = provider->DataPointId();
                alias.accessToken = provider->AccessToken();
                // An alias is never added to no data point.
                if (alias.dataPointId.empty()) success = false;
            }
            // Only providers that were offline came onto this list, so each goes back to the state
            // it was found in, whatever the outcome.
            provider->GoOffline();
        }
        done(success);
    };
    for (const Request::SwitchOnline& entry : request->providersToSwitchOnline) {
        CachedDataPointDataProvider* provider = entry.provider.Get();
        if (!provider) {
            // A provider that went away still has to be counted, or the last answer would never
            // come.
            progress->success = false;
            if (--progress->left == 0) allReported();
            continue;
        }
        // The start must reach the server even where saving to it is switched off, so the switch
        // is turned on for this one step and put back in the callback, after a failure too.
        const bool saveToServer = provider->SaveToServer();
        provider->SetSaveToServer(true);
        provider->GoOnline([progress, allReported, self = entry.provider, saveToServer](bool online) {
            if (self) self->SetSaveToServer(saveToServer);
            progress->success = progress->success && online;
            if (--progress->left > 0) return;
            Log::InfoFormat("{0} {1} switching provider(s) to online mode success = '{2}'.", Class,
                            "AnalyzeGetDataPointsInfoResponse", progress->success);
            allReported();
        });
    }
}

void DataPointAliasing::AfterAnalysis(const std::shared_ptr<Request>& request) {
    if (request->conflicts.empty()) {
        Log::InfoFormat("{0} {1} no conflicts to resolve. Assigning aliases.", Class, "AssignAliasInternal");
        request->EndCheck();
        // Every alias already leads where it should. This still goes through Finish with success,
        // as End may have aliases to add to the local lists.
        if (request->aliasesToAssign.empty()) {
            Log::Info("DataPointAliasing AssignDataPointAlias alias already assigned to all data points.");
            return Finish(request, true, false);
        }
        return Add(request);
    }
    const Ref<Data::IDataService> data = Core::Data();
    if (!data || !data->IsResolvingConflict()) {
        // The conflicts are handed over before the check is closed, so that a provider does not
        // pass through a moment in which it is neither checking nor resolving.
        ResolveConflicts(request);
        return request->EndCheck();
    }
    // Another conflict is being decided, which can take as long as the player likes, so the check
    // is closed for the wait and opened again afterwards.
    request->EndCheck();
    request->waits += data->DataConflictResolutionFinished().Subscribe(
        [this, request](const std::shared_ptr<Data::DataConflictResolutionStatus>& status) {
            request->waits.Clear();
            // The coming restart drops this request.
            if (status->IsCoreRestartRequired()) return;
            // Containers may have gone away during the wait. The check is closed at this point, so
            // Finish needs no EndCheck before it.
            if (!request->ProvidersAlive()) return Finish(request, false, false);
            request->StartCheck();
            ResolveConflicts(request);
            request->EndCheck();
        });
}

// The road without conflicts: all free aliases go out in one request.
void DataPointAliasing::Add(const std::shared_ptr<Request>& request) {
    std::vector<DataPointAliasParameters> aliases;
    for (const std::size_t index : request->aliasesToAssign)
        aliases.push_back(request->pairs[index].dataPointAliasParameters);
    Log::InfoFormat("DataPointAliasing AssignDataPointAlias using '{0}' service to Data Points:{1}",
                    request->aliasingServiceKey, IdLines(aliases));
    AliasingService* authorizing = nullptr;
    // The first alias whose provider still exists settles who authorises the whole request; the
    // break keeps later ones from being asked.
    for (const std::size_t index : request->aliasesToAssign)
        if (const DataPointDataProvider* provider = request->Provider(request->pairs[index].aliasArgs)) {
            if (provider->ResponseData())
                authorizing = GetAliasingService(*provider->ResponseData(), provider->ProfileIdentifier());
            break;
        }
    // An alias is bound only for whoever proves to be its identity: a data point that carries none yet is authorised
    // by the service whose alias it is to get, never by the device, which proves no one.
    if (!authorizing) authorizing = request->service;
    _authorization.SendAuthorizedRequest(
        IdsOf(aliases), authorizing,
        [this, request](DataPointCallback completion) {
            // Built when the request is sent and not taken from `aliases` above: the token
            // callback below writes into the pairs, and the list has to carry what it wrote.
            std::vector<DataPointAliasParameters> current;
            for (const std::size_t index : request->aliasesToAssign)
                current.push_back(request->pairs[index].dataPointAliasParameters);
            _client.AssignAliases(current, std::move(completion));
        },
        [request](const std::string& id, const std::string& token) {
            // A token belongs to a data point, so all pairs with that id take it. The running
            // provider takes it only if this is its own data point, as a pair may be for another
            // profile's.
            for (const std::size_t index : request->aliasesToAssign) {
                AssignAliasArgs& pair = request->pairs[index];
                if (pair.dataPointAliasParameters.dataPointId != id) continue;
                pair.dataPointAliasParameters.accessToken = token;
                if (DataPointDataProvider* provider = request->Provider(pair.aliasArgs);
                    provider && provider->DataPointId() == id)
                    provider->UpdateAccessToken(token);
            }
        },
        [this, request](std::shared_ptr<DataPointResponse> reply) {
            Log::InfoFormat("DataPointAliasing AssignDataPointAlias AssignAliases success = '{0}'.",
                            reply->isSuccessful);
            // No data was exchanged on this road, so no restart is asked for. Finish itself drops
            // the answer if the request is no longer the current one.
            Finish(request, reply->isSuccessful, false);
        });
}

// Conflicts.

void DataPointAliasing::ResolveConflicts(const std::shared_ptr<Request>& request) {
    // With conflicts about, the free aliases are not sent through Add; they go out with the moved
    // ones in a single ReplaceAliases, so that a failed conflict leaves them unsent too.
    for (const std::size_t index : request->aliasesToAssign)
        request->parametersToReplace.push_back(request->pairs[index].dataPointAliasParameters);
    std::string providers;
    for (const Request::Conflict& conflict : request->conflicts)
        if (const DataPointDataProvider* provider = request->Provider(conflict.aliasArgs))
            providers += "\n" + provider->GetType().FullName() + " with unique data id '" + provider->DataIdentifier() +
                         "'. Has '" + std::to_string(conflict.providers.size()) + "' conflicting profiles";
    Log::InfoFormat("{0} {1} for providers:{2}", Class, "ResolveDataProvidersConflicts", providers);
    request->finishedConflicts = 0;
    request->success = true;
    request->coreRestart = false;

    // The callbacks below keep an index and this count, not a reference into the request, and the
    // list of conflicts does not grow any more.
    const std::size_t count = request->conflicts.size();
    for (std::size_t conflict = 0; conflict < count; ++conflict) {
        DataPointDataProvider* provider = request->Provider(request->conflicts[conflict].aliasArgs);
        // A container that is gone counts as a failed conflict, and as a finished one, or the
        // others would wait for it for ever.
        if (!provider) {
            request->success = false;
            if (++request->finishedConflicts == count) FinishConflictResolution(request);
            continue;
        }
        const std::string name = provider->DataIdentifier();
        const auto check = [this, request, count] {
            if (++request->finishedConflicts == count) FinishConflictResolution(request);
        };
        Data::ConflictActions actions;
        actions.useCurrent = [this, request, conflict, name, count, check] {
            Log::InfoFormat(
                "{0} {1} provider '{2}' use current provider. Finished '{3}/{4}' conflicts. Resolution successful = "
                "'{5}'",
                Class, "ResolveDataProvidersConflicts", name, request->finishedConflicts + 1, count, request->success);
            // Once one conflict has failed nothing will be sent, so this one is merely counted and
            // no data point is made for it.
            if (!request->success) return check();
            KeepLocalData(request, conflict, [request, check](bool kept) {
                request->success = request->success && kept;
                check();
            });
        };
        actions.useAlternative = [this, request, conflict, name, count, check] {
            Log::InfoFormat("{0} {1} provider '{2}' use alternative provider. Finished '{3}/{4}' conflicts.", Class,
                            "ResolveDataProvidersConflicts", name, request->finishedConflicts + 1, count);
            // One container that takes the other data is enough for a restart of the whole game.
            // The flag may be set even after a failure, because End passes a restart on only
            // together with success.
            request->coreRestart = true;
            if (request->success) TakeOtherData(request, conflict);
            check();
        };
        actions.failed = [request, name, count, check] {
            Log::InfoFormat("{0} {1} provider '{2}' conflict resolution failed. Finished '{3}/{4}' conflicts.", Class,
                            "ResolveDataProvidersConflicts", name, request->finishedConflicts + 1, count);
            // The remaining conflicts still run to their end; FinishConflictResolution then fails
            // the request as a whole.
            request->success = false;
            check();
        };
        provider->ResolveDataPointConflict(request->conflicts[conflict].providers, actions);
    }
}

// Prepares the move of this conflict's aliases to the device's data; the sending is left to
// FinishConflictResolution. `done` runs inside this call when every side has a data point, and
// otherwise after the last start has answered.
void DataPointAliasing::KeepLocalData(const std::shared_ptr<Request>& request, std::size_t conflict,
                                      std::function<void(bool)> done) {
    // A side of this device without a data point gets one first: the alias is moved to it, never to none.
    std::vector<std::shared_ptr<CachedDataPointDataProvider>> withoutDataPoint;
    for (const auto& [profile, sides] : request->conflicts[conflict].providers)
        if (auto cached = std::dynamic_pointer_cast<CachedDataPointDataProvider>(sides.CurrentDataProvider);
            cached && cached->DataPointId().empty())
            withoutDataPoint.push_back(std::move(cached));
    // Sides that are not cached are not given a data point here; if one has none, ReplaceData
    // notices and fails the conflict.
    if (withoutDataPoint.empty()) return done(ReplaceData(request, conflict));

    struct Progress {
        std::size_t left = 0;
        bool success = true;
    };
    const auto progress = std::make_shared<Progress>(Progress{withoutDataPoint.size()});
    for (const auto& provider : withoutDataPoint) {
        const bool saveToServer = provider->SaveToServer();
        provider->SetSaveToServer(true);
        // The callback holds the provider by a shared pointer, so it lives until its start has
        // answered, even if the request goes first.
        provider->Initialize(false, [this, request, conflict, done, progress, provider,
                                     saveToServer](const Data::DataResult& result) {
            // Plain success would not do: a start without the server succeeds as well, but leaves
            // no data point to which the alias could be moved.
            progress->success = progress->success && ReachedTheServer(result);
            // A service that could not be reached leaves the player's choice to be carried out later.
            if (const auto* detailed = dynamic_cast<const DataPointOperationResult*>(result.get());
                detailed && detailed->DataPointErrorCode != 0 && !IsAnswerOfTheService(detailed->DataPointErrorCode))
                request->unreachable = true;
            // Put back before the test for a dropped request, so that the switch is restored in
            // that case too.
            provider->SetSaveToServer(saveToServer);
            if (--progress->left > 0) return;
            if (_request != request) return;
            if (!progress->success) return done(false);
            done(ReplaceData(request, conflict));
        });
    }
}

// Adds one record for each conflicting profile and returns false if any of them has no data point.
// It goes on after such a profile, but the false result stops the whole list from being sent.
bool DataPointAliasing::ReplaceData(const std::shared_ptr<Request>& request, std::size_t conflict) {
    const Request::Conflict& entry = request->conflicts[conflict];
    bool bound = true;
    for (const Data::IProfile& profile : request->profiles) {
        const auto sides = entry.providers.find(profile.UniqueIdentifier());
        // A profile without a conflict keeps its alias as it is: it is free, or leads to this device's data already.
        if (sides == entry.providers.end()) continue;
        // The cast relies on Analyze, which puts only DataPointDataProvider objects, or cached
        // ones derived from it, on this side.
        const auto& current = static_cast<const DataPointDataProvider&>(*sides->second.CurrentDataProvider);
        // Built anew from the stored id and the provider's present token, because the pair's
        // values date from Query, before KeepLocalData could have started this side.
        DataPointAliasParameters alias =
            CreateDataPointAliasParameters(current, profile.UniqueIdentifier(), *request->service);
        if (alias.dataPointId.empty()) {
            Log::ErrorFormat("{0} {1} provider '{2}' has no data point to keep for profile '{3}'.", Class,
                             "ResolveDataProvidersConflicts", current.DataIdentifier(), profile.UniqueIdentifier());
            bound = false;
            continue;
        }
        request->parametersToReplace.push_back(std::move(alias));
    }
    if (DataPointDataProvider* provider = request->Provider(entry.aliasArgs))
        request->providersToUpdateCache.insert(provider);
    return bound;
}

// The alias already leads to the data that was chosen, so nothing is added for the server. What
// remains is on the device: the profile's data point id, and the cached copy if there is one.
void DataPointAliasing::TakeOtherData(const std::shared_ptr<Request>& request, std::size_t conflict) {
    for (const auto& [profile, sides] : request->conflicts[conflict].providers) {
        const auto alternative = std::dynamic_pointer_cast<DataPointDataProvider>(sides.AlternativeDataProvider);
        if (!alternative) continue;
        AssignAliasArgs entry;
        // The index that the next line's entry gets: with two containers the first added side is
        // number 2. Indexes are used because adding to the list can move its elements.
        entry.aliasArgs = request->aliasArgs.size();
        // Refers to the provider weakly; the conflict's own map keeps it alive. The empty key
        // marks it as no container of the caller's, and ProvidersAlive goes by that.
        request->aliasArgs.push_back({"", Ref<DataPointDataProvider>(alternative.get())});
        entry.profileIdentifier = alternative->ProfileIdentifier();
        entry.dataPointAliasParameters = CreateDataPointAliasParameters(
            alternative->DataPointId(), alternative->DataIdentifier(), alternative->ProfileIdentifier(),
            alternative->AccessToken(), *request->service);
        // Only a cached side has a copy to replace. Without one the entry stays without
        // `conflictingProviders`, and just its id is saved.
        if (auto cached = std::dynamic_pointer_cast<CachedDataPointDataProvider>(sides.CurrentDataProvider))
            entry.conflictingProviders.emplace(std::move(cached), alternative);
        request->assignAliasArgsForDataPointIdsSave.push_back(std::move(entry));
    }
}

void DataPointAliasing::FinishConflictResolution(const std::shared_ptr<Request>& request) {
    if (_request != request) return;
    // Nothing has been sent so far, so after a failure the aliases on the server and the ids on
    // the device are as they were.
    if (!request->success) {
        Log::Info("Data Point Aliasing failed to resolve conflicts. Failing assign alias request.");
        return Finish(request, false, false);
    }
    Log::InfoFormat(
        "DataPointAliasing ReplaceAliasesOnSuccessfulConflictResolution using '{0}' service to Data Points:{1}",
        request->aliasingServiceKey, IdLines(request->parametersToReplace));
    // Happens when each conflict took the other data and no alias was free. Finish still has the
    // ids and the copies to deal with.
    if (request->parametersToReplace.empty()) return Finish(request, true, request->coreRestart);
    // The request's own service authorises this, whatever aliases the data points carry: its
    // identity is the one whose aliases are being moved.
    _authorization.SendAuthorizedRequest(
        IdsOf(request->parametersToReplace), request->service,
        [this, request](DataPointCallback completion) {
            _client.ReplaceAliases(request->parametersToReplace, std::move(completion));
        },
        [request](const std::string& id, const std::string& token) {
            // Written into the list that the sending callback reads, so a request sent after this
            // has the new token.
            for (DataPointAliasParameters& alias : request->parametersToReplace)
                if (alias.dataPointId == id) alias.accessToken = token;
            for (const AliasArgs& args : request->aliasArgs)
                if (DataPointDataProvider* provider = args.dataPointDataProvider.Get();
                    provider && provider->DataPointId() == id)
                    provider->UpdateAccessToken(token);
        },
        [this, request](std::shared_ptr<DataPointResponse> reply) {
            Log::InfoFormat("DataPointAliasing FinishConflictResolution ReplaceAliases success = '{0}'.",
                            reply->isSuccessful);
            // Tells which message End gives the providers. Codes 100 to 199 and 800 to 899 are the
            // service's own answers: 812 is a refusal and leaves this false, while 503 lies
            // outside both ranges and sets it.
            request->unreachable = !reply->isSuccessful && !IsAnswerOfTheService(reply->error);
            Finish(request, reply->isSuccessful, request->coreRestart);
        });
}

// Finishing.

void DataPointAliasing::Finish(const std::shared_ptr<Request>& request, bool result, bool restart) {
    if (_request != request) return;
    // The device's ids change only after the server has agreed, and only where the other data was
    // taken; in all other cases the request can end here.
    if (!result || request->assignAliasArgsForDataPointIdsSave.empty()) return End(request, result, restart);
    // The profiles that took the other data point keep its id from now on.
    bool changed = false;
    for (const AssignAliasArgs& entry : request->assignAliasArgsForDataPointIdsSave) {
        const DataPointDataProvider* provider = request->Provider(entry.aliasArgs);
        if (!provider) continue;
        const auto stored = ContainerDataPointParametersProvider::GetProfileDataPointIdProperty(
            provider->DataIdentifier(), entry.profileIdentifier);
        // An id that is already right is not written, and if none has changed the save below is
        // left out.
        if (!stored || stored->Value() == entry.dataPointAliasParameters.dataPointId) continue;
        stored->SetValue(entry.dataPointAliasParameters.dataPointId);
        changed = true;
    }
    const Ref<Data::IDataService> data = Core::Data();
    if (!changed || !data) return SaveIds(request, restart);
    data->Save(data->InternalContainerKey(), false,
               [this, request, restart](const std::string&, const Data::DataResult& saved) {
                   if (_request != request) return;
                   // Ends here if the ids could not be saved, before any copy is replaced: a copy
                   // of the other document must not lie beside a lost id.
                   if (!saved->IsSuccess()) return End(request, false, restart);
                   SaveIds(request, restart);
               });
}

// Reads the documents that the cached copies are to take. Sides that are initialised already are
// not read again, and without any cached side the request is complete.
void DataPointAliasing::SaveIds(const std::shared_ptr<Request>& request, bool restart) {
    std::vector<std::shared_ptr<DataPointDataProvider>> remote;
    for (const AssignAliasArgs& entry : request->assignAliasArgsForDataPointIdsSave)
        if (entry.conflictingProviders && !entry.conflictingProviders->second->IsInitialized())
            remote.push_back(entry.conflictingProviders->second);
    if (std::ranges::none_of(request->assignAliasArgsForDataPointIdsSave,
                             [](const AssignAliasArgs& entry) { return entry.conflictingProviders.has_value(); }))
        return End(request, true, restart);
    if (remote.empty()) return OverrideCaches(request, restart);
    struct Progress {
        std::size_t left = 0;
        bool success = true;
    };
    // Shared by all the reads; one that fails fails the request, but the last answer alone acts on
    // it, before any copy has been touched.
    const auto progress = std::make_shared<Progress>(Progress{remote.size()});
    for (const auto& provider : remote)
        // Only read: the other data point's document is what the device's copy takes.
        provider->Initialize(true, [this, request, restart, progress](const Data::DataResult& read) {
            progress->success = progress->success && read->IsSuccess();
            if (--progress->left > 0 || _request != request) return;
            if (!progress->success) return End(request, false, restart);
            OverrideCaches(request, restart);
        });
}

// Needs at least one entry with a cached side, which SaveIds has made sure of: with none, no
// callback would come and the request would never end.
void DataPointAliasing::OverrideCaches(const std::shared_ptr<Request>& request, bool restart) {
    // Pointers into the request's list. They hold because TakeOtherData, which adds to it, ran
    // before this step.
    std::vector<AssignAliasArgs*> entries;
    for (AssignAliasArgs& entry : request->assignAliasArgsForDataPointIdsSave)
        if (entry.conflictingProviders) entries.push_back(&entry);
    struct Progress {
        std::size_t left = 0;
        bool success = true;
    };
    const auto progress = std::make_shared<Progress>(Progress{entries.size()});
    for (AssignAliasArgs* entry : entries)
        entry->conflictingProviders->first->OverrideCacheWithDataPointDataProviderContent(
            *entry->conflictingProviders->second, [this, request, restart, progress](bool overridden) {
                progress->success = progress->success && overridden;
                if (--progress->left > 0 || _request != request) return;
                // Once the copies are replaced the containers still hold the old data in memory,
                // so success makes a restart necessary even if none was asked for before.
                End(request, progress->success, restart || progress->success);
            });
}

// Each request that is not dropped comes through here. The order matters: the local lists are
// brought up to date while the request is still current, then the slot is freed, then the
// callbacks hear, and the providers' conflicts are closed last.
void DataPointAliasing::End(const std::shared_ptr<Request>& request, bool result, bool restart) {
    if (_request != request) return;
    if (result)
        for (const AliasArgs& args : request->aliasArgs) {
            DataPointDataProvider* provider = args.dataPointDataProvider.Get();
            // The set holds bare pointers, which are only compared with the address of a provider
            // that still exists and are not followed themselves.
            if (!provider || !request->providersToUpdateCache.contains(provider)) continue;
            std::vector<AliasParameters>* aliases = GetAliasList(provider);
            const std::optional<std::string> unique = request->service->UniqueIdentifier();
            const std::optional<std::string> type =
                CreateProfileAliasTypeString(request->service->ServiceIdentifier(), provider->ProfileIdentifier());
            // The service may have signed out in the meantime. The list is then left as it is,
            // although the server has the alias.
            if (!aliases || !unique || !type) continue;
            const AliasParameters alias{*type, CreateProviderAliasIdString(provider->DataIdentifier(), *unique)};
            // Not added twice: a new response may have brought the alias along already.
            if (std::ranges::find(*aliases, alias) == aliases->end()) aliases->push_back(alias);
        }
    // Freed before the callbacks, so that one of them may start the next assignment at once
    // without being refused.
    _request = nullptr;
    request->waits.Clear();
    // A restart is reported only with success: a failure with `restart` set arrives as (false,
    // false).
    if (request->callbackLegacy) request->callbackLegacy(result, result && restart);
    if (request->callback) request->callback(result);
    // Concerns just the containers for which Analyze found a conflict. An empty text means
    // success; on failure the text depends on whether the service could be reached.
    for (const AliasArgs& args : request->aliasArgs)
        if (DataPointDataProvider* provider = args.dataPointDataProvider.Get(); provider && args.dataConflict)
            provider->FinishDataConflictResolution(
                result && restart, result ? "" : (request->unreachable ? AssignFailedUnreachable : AssignFailed));
}

// Removal.

void DataPointAliasing::ClearDataPointAlias(DataPointDataProvider& provider, const std::string& dataContainerKey,
                                            const std::string& aliasingServiceKey, AliasCallback callback) {
    ClearDataPointsAliases({AliasArgs{dataContainerKey, Ref<DataPointDataProvider>(&provider)}}, aliasingServiceKey,
                           std::move(callback));
}

void DataPointAliasing::ClearDataPointAlias(DataPointDataProvider& provider, const std::string& dataContainerKey,
                                            AliasCallback callback) {
    if (!IsDefaultAliasingServiceValid()) {
        if (callback) callback(false);
        return;
    }
    ClearDataPointAlias(provider, dataContainerKey, _configNode.defaultAliasingServiceKey, std::move(callback));
}

void DataPointAliasing::ClearDataPointsAliases(std::vector<AliasArgs> aliasArgs, const std::string& aliasingServiceKey,
                                               AliasCallback callback) {
    const auto refuse = [&callback] {
        if (callback) callback(false);
    };
    // Removal does not use _request, so it can run beside an assignment. This test also makes sure
    // that the lookup in the next line is not null.
    if (!AliasRequestParametersValid(aliasingServiceKey)) return refuse();
    AliasingService* service = TryGetAliasingService(aliasingServiceKey);
    if (!service->IsLoggedIn()) {
        Log::WarningFormat("Cannot clear alias when aliasing service '{0}' is logged out.", aliasingServiceKey);
        return refuse();
    }
    if (std::ranges::any_of(aliasArgs, [](const AliasArgs& args) {
            return !args.dataPointDataProvider || !args.dataPointDataProvider->IsInitialized();
        })) {
        Log::Warning("Cannot clear alias when data container is not initialized.");
        return refuse();
    }
    const Ref<Data::IDataService> data = Core::Data();
    const std::vector<Data::IProfile> profiles = data ? data->GetProfiles() : std::vector<Data::IProfile>{};
    // Shared by the sending and the token callback, so that a token written by the one is sent by
    // the other.
    auto removals = std::make_shared<std::vector<DataPointAliasParameters>>();
    // Covers all profiles and not just the one in use. A profile without a stored data point has
    // nothing to remove: two containers and three profiles, one of them without an id in both,
    // give four removals.
    for (const AliasArgs& args : aliasArgs)
        for (const Data::IProfile& profile : profiles) {
            const DataPointAliasParameters alias =
                CreateDataPointAliasParameters(*args.dataPointDataProvider, profile.UniqueIdentifier(), *service);
            if (!alias.dataPointId.empty()) removals->push_back(alias);
        }
    // The callbacks run after this call has returned, so they need a list that lives on;
    // `aliasArgs` is empty from here.
    auto shared = std::make_shared<std::vector<AliasArgs>>(std::move(aliasArgs));
    _authorization.SendAuthorizedRequest(
        IdsOf(*removals), service,
        [this, removals](DataPointCallback completion) { _client.RemoveAliases(*removals, std::move(completion)); },
        [shared, removals](const std::string& dataPointId, const std::string& token) {
            for (const AliasArgs& args : *shared)
                if (DataPointDataProvider* provider = args.dataPointDataProvider.Get();
                    provider && provider->DataPointId() == dataPointId)
                    provider->UpdateAccessToken(token);
            for (DataPointAliasParameters& alias : *removals)
                if (alias.dataPointId == dataPointId) alias.accessToken = token;
        },
        [this, shared, aliasingServiceKey, callback](std::shared_ptr<DataPointResponse> reply) {
            // Keeps its own copy of the outcome, because it runs only after the pending list has
            // been saved, or straight away when there is nothing to save.
            const auto answer = [callback, success = reply->isSuccessful] {
                if (callback) callback(success);
            };
            // Loaded with the answer in hand and not before sending, as other removals may have
            // changed the list in between.
            std::vector<AssignAliasData> pending = LoadPending();
            if (reply->isSuccessful) {
                // Looked up again by key, since the services may have been rebuilt or cleared
                // while the request was out. Without one the local lists are left alone, and the
                // pending records are still settled.
                AliasingService* service = TryGetAliasingService(aliasingServiceKey);
                for (const AliasArgs& args : *shared) {
                    DataPointDataProvider* provider = args.dataPointDataProvider.Get();
                    std::vector<AliasParameters>* aliases = provider ? GetAliasList(provider) : nullptr;
                    const std::optional<std::string> type =
                        service ? CreateProfileAliasTypeString(service->ServiceIdentifier(),
                                                               provider ? provider->ProfileIdentifier() : "")
                                : std::nullopt;
                    // Removed by type, whatever the id, so an alias of another identity of the
                    // same service and profile goes from the list too. Only the type for the
                    // provider's present profile is looked for.
                    if (aliases && type)
                        std::erase_if(*aliases, [&](const AliasParameters& alias) { return alias.aliasType == *type; });
                }
                // A success settles the earlier failures of the same containers with this service.
                // Records of other services or containers stay for the next start.
                std::erase_if(pending, [&](const AssignAliasData& record) {
                    return record.aliasingServiceKey == aliasingServiceKey &&
                           std::ranges::any_of(*shared, [&](const AliasArgs& args) {
                               return args.dataContainerKey == record.dataContainerKey;
                           });
                });
                return StorePending(pending, answer);
            }
            bool appended = false;
            for (const AliasArgs& args : *shared) {
                const AssignAliasData record{args.dataContainerKey, aliasingServiceKey};
                // A container is noted once for each service, so repeated failures do not make the
                // list grow.
                if (std::ranges::find(pending, record) != pending.end()) continue;
                pending.push_back(record);
                appended = true;
            }
            // All the containers were on the list already, so there is nothing to save and the
            // caller hears at once.
            if (!appended) return answer();
            StorePending(pending, answer);
        });
}

}  // namespace Helvanta::DataPoints::Aliasing
