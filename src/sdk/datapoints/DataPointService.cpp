#include "sdk/datapoints/DataPointService.h"

#include "engine/core/reflection/Describe.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "sdk/data/DataService.h"
#include "sdk/datapoints/DataPointDataProvider.h"
#include "sdk/gamehost/GameHostClient.h"

namespace Helvanta::DataPoints {

DESCRIBE(DataPointService) {}

void DataPointService::OnInitialize() {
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
            if (!self || !self->_backend) return;
            Log::InfoFormat("DataPointService: the backend's session expired at {0}; a new one starts", endpoint);
            self->_backend->RenewSession();
        });
    _aliasing->Initialize(
        [self](const std::string& containerKey, const std::string& serviceKey, std::function<void(bool)> done) {
            if (self) self->ClearAlias(containerKey, serviceKey, std::move(done));
        });
}

void DataPointService::OnDeinitialize() {
    _expiry.Clear();
    if (_aliasing) _aliasing->Deinitialize();
}

std::shared_ptr<DataPointDataProvider> DataPointService::TryGetValidDataProvider(
    const std::string& dataContainerKey) const {
    const Ref<Data::DataService> data = Core::GetService<Data::DataService>();
    if (!data) {
        Log::Error(
            "Data service is null. Accessing core when it's deinitialized or wrong configuration of Services "
            "Facade Config Node.");
        return nullptr;
    }
    auto provider = std::dynamic_pointer_cast<DataPointDataProvider>(data->GetDataProvider(dataContainerKey));
    if (!provider)
        Log::ErrorFormat(
            "'{0}' is not valid data container or it does not use DataPointDataProvider as its data "
            "provider.",
            dataContainerKey);
    return provider;
}

void DataPointService::AssignAlias(const std::string& dataContainerKey, const std::string& aliasingServiceKey,
                                   Aliasing::AssignAliasCallback callback) {
    const std::shared_ptr<DataPointDataProvider> provider = TryGetValidDataProvider(dataContainerKey);
    if (!provider || !_aliasing) {
        if (callback) callback(false, false);
        return;
    }
    _aliasing->AssignDataPointAlias(*provider, dataContainerKey, aliasingServiceKey, std::move(callback));
}

void DataPointService::AssignAlias(const std::string& dataContainerKey, Aliasing::AssignAliasCallback callback) {
    if (!_aliasing || !_aliasing->IsDefaultAliasingServiceValid()) {
        if (callback) callback(false, false);
        return;
    }
    AssignAlias(dataContainerKey, _configNode->defaultAliasingServiceKey, std::move(callback));
}

void DataPointService::ClearAlias(const std::string& dataContainerKey, const std::string& aliasingServiceKey,
                                  std::function<void(bool)> callback) {
    const std::shared_ptr<DataPointDataProvider> provider = TryGetValidDataProvider(dataContainerKey);
    if (!provider || !_aliasing) {
        if (callback) callback(false);
        return;
    }
    _aliasing->ClearDataPointAlias(*provider, dataContainerKey, aliasingServiceKey, std::move(callback));
}

void DataPointService::ClearAlias(const std::string& dataContainerKey, std::function<void(bool)> callback) {
    ClearAlias(dataContainerKey, _configNode->defaultAliasingServiceKey, std::move(callback));
}

bool DataPointService::HasAlias(const std::string& dataContainerKey, const std::string& aliasingServiceKey) const {
    const std::shared_ptr<DataPointDataProvider> provider = TryGetValidDataProvider(dataContainerKey);
    return provider && _aliasing && _aliasing->HasDataPointAlias(*provider, aliasingServiceKey);
}

bool DataPointService::HasAlias(const std::string& dataContainerKey) const {
    if (!_aliasing || !_aliasing->IsDefaultAliasingServiceValid()) return false;
    return HasAlias(dataContainerKey, _configNode->defaultAliasingServiceKey);
}

void DataPointService::GetAccessCode(const std::string& dataContainerKey,
                                     std::function<void(bool, std::string)> callback) {
    const std::shared_ptr<DataPointDataProvider> provider = TryGetValidDataProvider(dataContainerKey);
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

void DataPointService::UpdateDataPoint(DataPointDataProvider& provider, const DataPointResponseData& document,
                                       std::shared_ptr<const std::string> contents, DataPointCallback callback,
                                       bool atOnce) {
    const std::string id = document.dataPointId;
    Aliasing::AliasingService* service = _aliasing->GetAliasingService(document, provider.ProfileIdentifier());
    const Ref<DataPointDataProvider> self(&provider);
    _authorization->SendAuthorizedRequest(
        {id}, service,
        [this, self, id, contents = std::move(contents), atOnce](DataPointCallback completion) {
            _client->UpdateDataPointText(id, self ? self->AccessToken() : std::string(), contents,
                                         std::move(completion), atOnce);
        },
        [self](const std::string& dataPointId, const std::string& token) {
            if (self && self->DataPointId() == dataPointId) self->UpdateAccessToken(token);
        },
        std::move(callback));
}

}  // namespace Helvanta::DataPoints
