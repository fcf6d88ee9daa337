/*
 * Gives callers the data-point operations by container key and turns each key into the provider
 * behind it. Most calls follow one path: look the provider up in the data service, check that it
 * is one of data points, then hand it to the aliasing or the client, whose reply comes back
 * through the callback. When the lookup fails, a call with a callback reports failure through it
 * at once and sends nothing. Initialization builds the client, the authorization and the aliasing,
 * which the other methods share. Updates go through the authorization, which can hand a new token
 * back to the provider.
 */
#include "sdk/datapoints/DataPointService.h"

#include <stdexcept>
#include <type_traits>

#include "engine/core/reflection/Describe.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/Exceptions.h"
#include "sdk/data/DataService.h"
#include "sdk/data/containers/DataContainerUtility.h"
#include "sdk/datapoints/DataPointDataProvider.h"
#include "sdk/gamehost/GameHostClient.h"

namespace Helvanta::DataPoints {

DESCRIBE(DataPointService) {}

// Builds the parts in the order of their dependence: the client takes the backend, the
// authorization takes the client, and the aliasing takes both along with the settings. Moving one
// of these lines up would dereference a null pointer.
void DataPointService::OnInitialize() {
    // Without such a node in the configuration the default one made with the object stays, so
    // `_configNode` can be dereferenced everywhere without a check.
    if (const auto node = Core::Config().GetConfigNode<Configuration::DataPointConfigNode>()) _configNode = node;
    _backend = Core::GetService<GameHost::GameHostClient>();
    _client = std::make_unique<DataPointClient>(_backend, _configNode->dataPointClientConfiguration);
    _authorization = std::make_unique<DataPointAuthorization>(*_client);
    _aliasing = std::make_unique<Aliasing::DataPointAliasing>(*_client, *_authorization, *_configNode);
    const Ref<DataPointService> self(this);
    // A session that the backend forgot, after a day unused (a game left asleep): a new one takes its place at once,
    // with what the old one had seen, and the calls after it go on as before. The call that met the expiry failed as
    // a call without a network does, and is made again as such a call is.
    if (_backend)
        _expiry += _backend->SessionExpired.Subscribe([self](const std::string& endpoint) {
            // The handler can be called long after this method has returned, so it checks that the
            // service and its backend are still there before it renews anything.
            if (!self || !self->_backend) return;
            Log::InfoFormat("DataPointService: the backend's session expired at {0}; a new one starts", endpoint);
            self->_backend->RenewSession();
        });
    // Gives the aliasing a way back into this service: it knows containers by key, and
    // ClearAliases turns those keys into providers again before the request.
    _aliasing->Initialize([self](const std::vector<std::string>& containerKeys, const std::string& serviceKey,
                                 Aliasing::AliasCallback done) {
        if (self) self->ClearAliases(containerKeys, serviceKey, std::move(done));
    });
    // Set last, so that TryGetAliasingService answers null while the aliasing is still being
    // initialized.
    _isAliasingInitialized = true;
}

// Undoes the initialization from the outside in: the expiry subscription goes first, so no session
// is renewed during the shutdown, then the flag, so that service lookups give null before the
// aliasing itself is taken down. The objects stay allocated.
void DataPointService::OnDeinitialize() {
    _expiry.Clear();
    _isAliasingInitialized = false;
    if (_aliasing) _aliasing->Deinitialize();
}

// The lookup behind the GetDataProvider template, which casts the result to the wanted kind. Null
// here becomes null there, so a caller can't tell an absent data service from a provider of
// another kind except by the log.
std::shared_ptr<Data::IDataProvider> DataPointService::GetAnyDataProvider(const std::string& dataContainerKey) const {
    const Ref<Data::DataService> data = Core::GetService<Data::DataService>();
    if (!data) {
        Log::Error(
            "Data service is null. Accessing core when it's deinitialized or wrong configuration of Services "
            "Facade Config Node.");
        return nullptr;
    }
    return data->GetDataProvider(dataContainerKey);
}

std::shared_ptr<DataPointDataProvider> DataPointService::TryGetValidDataProvider(
    const std::string& dataContainerKey) const {
    // The cast also accepts classes derived from DataPointDataProvider. An absent data service
    // leaves two errors in the log, one from the lookup and this one.
    auto provider = GetDataProvider<DataPointDataProvider>(dataContainerKey);
    if (!provider)
        Log::ErrorFormat(
            "'{0}' is not valid data container or it does not use DataPointDataProvider as its data "
            "provider.",
            dataContainerKey);
    return provider;
}

namespace {

// Reports a failure at once, on the caller's stack, so a callback may run before the method that
// was given it returns. An empty callback is allowed.
template <class Callback>
void Fail(const Callback& callback) {
    if (!callback) return;
    // The alias callbacks come in two shapes, with one flag or with two, and the shape is picked
    // at compile time. The two-flag form is tested first and gets false for both.
    if constexpr (std::is_invocable_v<Callback, bool, bool>) {
        callback(false, false);
    } else {
        callback(false);
    }
}

}  // namespace

// Resolves every key before anything is sent, so a request for several containers is never built
// from a part of them. With keys a, b and c, where b is not one of data points, the loop stops at
// b and c is not looked up. Repeated keys give repeated entries, and an empty list gives an empty
// result, which is not a failure.
std::optional<std::vector<Aliasing::AliasArgs>> DataPointService::AliasArgsOf(
    const std::vector<std::string>& dataContainersKeys) const {
    std::vector<Aliasing::AliasArgs> aliasArgs;
    for (const std::string& key : dataContainersKeys) {
        const std::shared_ptr<DataPointDataProvider> provider = TryGetValidDataProvider(key);
        if (!provider) return std::nullopt;
        // The entry holds a Ref and not the shared pointer, which is released at the end of each
        // pass.
        aliasArgs.push_back({key, Ref<DataPointDataProvider>(provider.get())});
    }
    return aliasArgs;
}

// Serves the four public AssignAlias overloads. The type of the callback, kept through the
// template, selects the matching overload of the aliasing.
template <class Callback>
void DataPointService::AssignOne(const std::string& dataContainerKey, const std::string* aliasingServiceKey,
                                 Callback callback) {
    const std::shared_ptr<DataPointDataProvider> provider = TryGetValidDataProvider(dataContainerKey);
    if (!provider || !_aliasing) return Fail(callback);
    // A null key pointer means that the caller named no service, and the aliasing picks the
    // default by itself. An empty string is different: it is passed on as a key.
    if (!aliasingServiceKey) return _aliasing->AssignDataPointAlias(*provider, dataContainerKey, std::move(callback));
    _aliasing->AssignDataPointAlias(*provider, dataContainerKey, *aliasingServiceKey, std::move(callback));
}

// Unlike AssignOne it always needs a service key, so the overloads without one pass the default
// from the settings.
template <class Callback>
void DataPointService::AssignMany(const std::vector<std::string>& dataContainersKeys,
                                  const std::string& aliasingServiceKey, Callback callback) {
    std::optional<std::vector<Aliasing::AliasArgs>> aliasArgs = AliasArgsOf(dataContainersKeys);
    if (!aliasArgs || !_aliasing) return Fail(callback);
    _aliasing->AssignDataPointsAliases(std::move(*aliasArgs), aliasingServiceKey, std::move(callback));
}

void DataPointService::AssignAlias(const std::string& dataContainerKey, const std::string& aliasingServiceKey,
                                   Aliasing::AssignAliasCallback callback) {
    AssignOne(dataContainerKey, &aliasingServiceKey, std::move(callback));
}

void DataPointService::AssignAlias(const std::string& dataContainerKey, Aliasing::AssignAliasCallback callback) {
    AssignOne(dataContainerKey, nullptr, std::move(callback));
}

void DataPointService::AssignAlias(const std::string& dataContainerKey, const std::string& aliasingServiceKey,
                                   Aliasing::AliasCallback callback) {
    AssignOne(dataContainerKey, &aliasingServiceKey, std::move(callback));
}

void DataPointService::AssignAlias(const std::string& dataContainerKey, Aliasing::AliasCallback callback) {
    AssignOne(dataContainerKey, nullptr, std::move(callback));
}

void DataPointService::AssignAliases(const std::vector<std::string>& dataContainersKeys,
                                     const std::string& aliasingServiceKey, Aliasing::AssignAliasCallback callback) {
    AssignMany(dataContainersKeys, aliasingServiceKey, std::move(callback));
}

void DataPointService::AssignAliases(const std::vector<std::string>& dataContainersKeys,
                                     Aliasing::AssignAliasCallback callback) {
    AssignMany(dataContainersKeys, _configNode->defaultAliasingServiceKey, std::move(callback));
}

void DataPointService::AssignAliases(const std::vector<std::string>& dataContainersKeys,
                                     const std::string& aliasingServiceKey, Aliasing::AliasCallback callback) {
    AssignMany(dataContainersKeys, aliasingServiceKey, std::move(callback));
}

void DataPointService::AssignAliases(const std::vector<std::string>& dataContainersKeys,
                                     Aliasing::AliasCallback callback) {
    AssignMany(dataContainersKeys, _configNode->defaultAliasingServiceKey, std::move(callback));
}

// A failed lookup and an absent aliasing both end in the callback with false, before any request.
void DataPointService::ClearAlias(const std::string& dataContainerKey, const std::string& aliasingServiceKey,
                                  Aliasing::AliasCallback callback) {
    const std::shared_ptr<DataPointDataProvider> provider = TryGetValidDataProvider(dataContainerKey);
    if (!provider || !_aliasing) return Fail(callback);
    _aliasing->ClearDataPointAlias(*provider, dataContainerKey, aliasingServiceKey, std::move(callback));
}

void DataPointService::ClearAlias(const std::string& dataContainerKey, Aliasing::AliasCallback callback) {
    const std::shared_ptr<DataPointDataProvider> provider = TryGetValidDataProvider(dataContainerKey);
    if (!provider || !_aliasing) return Fail(callback);
    _aliasing->ClearDataPointAlias(*provider, dataContainerKey, std::move(callback));
}

// Also the target of the function given to the aliasing in OnInitialize, so a change here affects
// the clearing that the aliasing starts itself.
void DataPointService::ClearAliases(const std::vector<std::string>& dataContainersKeys,
                                    const std::string& aliasingServiceKey, Aliasing::AliasCallback callback) {
    std::optional<std::vector<Aliasing::AliasArgs>> aliasArgs = AliasArgsOf(dataContainersKeys);
    if (!aliasArgs || !_aliasing) return Fail(callback);
    _aliasing->ClearDataPointsAliases(std::move(*aliasArgs), aliasingServiceKey, std::move(callback));
}

void DataPointService::ClearAliases(const std::vector<std::string>& dataContainersKeys,
                                    Aliasing::AliasCallback callback) {
    ClearAliases(dataContainersKeys, _configNode->defaultAliasingServiceKey, std::move(callback));
}

// False covers three cases that the caller can't tell apart: a container that is not one of data
// points, no aliasing yet, and no such alias.
bool DataPointService::HasAlias(const std::string& dataContainerKey, const std::string& aliasingServiceKey,
                                const std::string& aliasingServiceUniqueIdentifier) const {
    const std::shared_ptr<DataPointDataProvider> provider = TryGetValidDataProvider(dataContainerKey);
    return provider && _aliasing &&
           _aliasing->HasDataPointAlias(*provider, aliasingServiceKey, aliasingServiceUniqueIdentifier);
}

bool DataPointService::HasAlias(const std::string& dataContainerKey, const std::string& aliasingServiceKey) const {
    return HasAlias(dataContainerKey, aliasingServiceKey, std::string());
}

// The default service is checked before the container, so without a valid one the answer is false
// and no provider is looked up or logged.
bool DataPointService::HasAlias(const std::string& dataContainerKey) const {
    if (!_aliasing || !_aliasing->IsDefaultAliasingServiceValid()) return false;
    return HasAlias(dataContainerKey, _configNode->defaultAliasingServiceKey);
}

// Stops at the first container without the alias. An empty list gives true.
bool DataPointService::AllHaveAlias(const std::vector<std::string>& dataContainersKeys,
                                    const std::string& aliasingServiceKey) const {
    return std::ranges::all_of(dataContainersKeys,
                               [&](const std::string& key) { return HasAlias(key, aliasingServiceKey); });
}

// An empty list gives true here too, even when there is no valid default service, since that check
// is made per container.
bool DataPointService::AllHaveAlias(const std::vector<std::string>& dataContainersKeys) const {
    return std::ranges::all_of(dataContainersKeys, [&](const std::string& key) { return HasAlias(key); });
}

std::optional<std::vector<AliasParameters>> DataPointService::GetAliases(const std::string& dataContainerKey) const {
    const std::shared_ptr<DataPointDataProvider> provider = TryGetValidDataProvider(dataContainerKey);
    if (!provider) return std::nullopt;
    // The pointer leads into a list owned elsewhere, so the return below copies it and the
    // caller's result does not change with later replies.
    const std::vector<AliasParameters>* aliases = Aliasing::DataPointAliasing::GetAliasList(provider.get());
    if (!aliases) return std::nullopt;
    return *aliases;
}

Aliasing::AliasingService* DataPointService::TryGetAliasingService(const std::string& aliasingServiceKey) const {
    return _aliasing && _isAliasingInitialized ? _aliasing->TryGetAliasingService(aliasingServiceKey) : nullptr;
}

Aliasing::AliasingService* DataPointService::GetAliasingService(const DataPointResponseData& data,
                                                                const std::string& profileIdentifier) const {
    return _aliasing ? _aliasing->GetAliasingService(data, profileIdentifier) : nullptr;
}

void DataPointService::GetAccessCode(const std::string& dataContainerKey,
                                     std::function<void(bool, std::string)> callback) {
    const std::shared_ptr<DataPointDataProvider> provider = TryGetValidDataProvider(dataContainerKey);
    // A provider without a data point id has nothing to ask a code for. This early failure gives
    // an empty string, while a failed reply gives its code as text, such as "813".
    if (!provider || !_client || provider->DataPointId().empty()) {
        if (callback) callback(false, {});
        return;
    }
    _client->GetAccessCode(provider->DataPointId(), [callback](const std::shared_ptr<DataPointResponse>& response) {
        if (!callback) return;
        if (response->isSuccessful) return callback(true, response->accessCode);
        callback(false, std::to_string(response->error));
    });
}

void DataPointService::GetDataPointWithAlias(const std::string& dataContainerKey, const std::string& aliasType,
                                             const std::string& aliasId,
                                             std::function<void(bool, std::string)> callback) {
    // The container serves only as a check that the key is one of data points; its own data point
    // takes no part in the request.
    if (!TryGetValidDataProvider(dataContainerKey) || !_client) {
        if (callback) callback(false, {});
        return;
    }
    _client->GetDataPointWithAlias(aliasType, aliasId, [callback](const std::shared_ptr<DataPointResponse>& reply) {
        Log::ErrorFormat("{0}: Err = {1}", reply->isSuccessful ? "True" : "False", reply->error);
        if (!callback) return;
        // A successful reply without data counts as a failure, and then the string is the error
        // code and not an id.
        if (reply->isSuccessful && reply->data) return callback(true, reply->data->dataPointId);
        callback(false, std::to_string(reply->error));
    });
}

std::optional<std::string> DataPointService::GetDataPointId(const std::string& dataContainerKey,
                                                            const std::string& profileKey) const {
    const std::shared_ptr<DataPointDataProvider> provider = TryGetValidDataProvider(dataContainerKey);
    const Ref<Data::IDataService> data = Core::Data();
    if (!provider || !data) return std::nullopt;
    const Data::IProfile* profile = data->GetProfile(profileKey);
    if (!profile) {
        Log::ErrorFormat("Unable to find profile with key '{0}'", profileKey);
        return std::nullopt;
    }
    // Reads the stored property for the named profile, which need not be the one the provider is
    // working with. A missing property gives an empty string, so none is left for a failed lookup.
    const auto stored = ContainerDataPointParametersProvider::GetProfileDataPointIdProperty(
        provider->DataIdentifier(), profile->UniqueIdentifier());
    return stored ? stored->Value() : std::string();
}

void DataPointService::CreateReadOnlyDataContainer(
    const std::string& dataPointId, const std::string& dataContainerKey,
    std::function<void(std::shared_ptr<Data::IReadonlyDataContainer>)> callback) {
    auto provider = std::make_shared<DataPointDataProvider>();
    // The identifier is derived from the data point, so id "abc" gives "createdContainer_abc",
    // apart from the identifier of the container whose key was passed.
    provider->SetDataIdentifier("createdContainer_" + dataPointId);
    // Read whether or not the data point could be: the caller learns that from the container's contents.
    provider->Initialize(dataPointId, true, [provider, dataContainerKey, callback](const Data::DataResult&) {
        std::shared_ptr<Data::DataContainer> container =
            Data::DataContainerUtility::CreateAndSetupDataContainer(dataContainerKey, provider);
        if (callback) callback(std::move(container));
    });
}

void DataPointService::AuthorizeUser(const std::shared_ptr<DataPointDataProvider>& dataProvider,
                                     const std::string& aliasingServiceKey, DataPointCallback callback) {
    // A null provider or an unknown service is a caller's error, raised as an invalid argument;
    // the callback is not called for it.
    if (!dataProvider) return Exceptions::Throw(std::invalid_argument("dataProvider"));
    Aliasing::AliasingService* service = TryGetAliasingService(aliasingServiceKey);
    if (!service)
        return Exceptions::Throw(
            std::invalid_argument("Failed to get aliasing service with key '" + aliasingServiceKey + "'"));
    // The id is copied now because the reply lists its tokens by data point id, and the provider
    // may be gone by then.
    const std::string id = dataProvider->DataPointId();
    const Ref<DataPointDataProvider> provider(dataProvider.get());
    service->AuthorizeDataPoints(*_client, {id}, [provider, id, callback](std::shared_ptr<DataPointResponse> reply) {
        if (reply->isSuccessful) {
            const std::string* token = nullptr;
            if (reply->data)
                if (const auto found = reply->data->accessTokens.find(id); found != reply->data->accessTokens.end())
                    token = &found->second;
            if (!token) {
                // The missing token is only logged: the callback still gets the reply as
                // successful, and the provider keeps the token it had.
                Log::ErrorFormat(
                    "Failed to find access token for data point '{0}' even though authorization was successful.", id);
            } else if (provider) {
                provider->UpdateAccessToken(*token);
            }
        }
        if (callback) callback(std::move(reply));
    });
}

void DataPointService::AuthorizeUser(const std::shared_ptr<DataPointDataProvider>& dataProvider,
                                     DataPointCallback callback) {
    AuthorizeUser(dataProvider, _configNode->defaultAliasingServiceKey, std::move(callback));
}

// Sends through the authorization, which gets one function to make the call and another to store a
// token. The aliasing service is chosen from the document's data and the provider's profile.
void DataPointService::UpdateDataPoint(DataPointDataProvider& provider, const DataPointResponseData& document,
                                       std::shared_ptr<const std::string> contents, DataPointCallback callback,
                                       bool atOnce, bool retries) {
    const std::string id = document.dataPointId;
    Aliasing::AliasingService* service = _aliasing->GetAliasingService(document, provider.ProfileIdentifier());
    const Ref<DataPointDataProvider> self(&provider);
    _authorization->SendAuthorizedRequest(
        {id}, service,
        [this, self, id, contents = std::move(contents), atOnce, retries](DataPointCallback completion) {
            // The token is read when the call is made and not captured beforehand, so a call made
            // after a renewal carries the new one. The text is shared, not copied, between calls.
            _client->UpdateDataPointText(id, self ? self->AccessToken() : std::string(), contents,
                                         std::move(completion), atOnce, retries);
        },
        [self](const std::string& dataPointId, const std::string& token) {
            // The provider may have moved to another data point while the request was under way. A
            // token for the old id is then dropped and does not replace the one for the new id.
            if (self && self->DataPointId() == dataPointId) self->UpdateAccessToken(token);
        },
        std::move(callback));
}

}  // namespace Helvanta::DataPoints
