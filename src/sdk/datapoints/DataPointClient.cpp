#include "sdk/datapoints/DataPointClient.h"

#include <chrono>

#include "sdk/core/log/Log.h"
#include "sdk/gamehost/GameHostClient.h"

namespace Helvanta::DataPoints {

using GameHost::AddParameter;
using GameHost::RequestForm;

namespace {

void Answer(const DataPointCallback& callback, std::shared_ptr<DataPointResponse> response) {
    if (callback) callback(std::move(response));
}

std::string IdsJson(const std::vector<std::string>& ids) { return nlohmann::json(ids).dump(); }

}  // namespace

DataPointClient::DataPointClient(Ref<GameHost::GameHostClient> backend,
                                 Configuration::DataPointClientConfiguration configuration)
    : _backend(std::move(backend)), _configuration(std::move(configuration)) {}

bool DataPointClient::IsInitialized() const { return _backend && _backend->IsInitialized(); }

std::int64_t DataPointClient::CurrentTicks() {
    // 0001-01-01 lies 62135596800 seconds before 1970-01-01.
    constexpr std::int64_t TicksToUnixEpoch = 621'355'968'000'000'000;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return TicksToUnixEpoch + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
}

void DataPointClient::GetDataPoint(bool useSeparateSession, DataPointCallback callback, bool atOnce) {
    Send(_configuration.getDatapointEndpointConfiguration, {},
         {.acceptCompressed = _configuration.acceptCompressedResponses,
          .separateSession = useSeparateSession,
          .atOnce = atOnce},
         std::move(callback));
}

void DataPointClient::GetDataPoint(const std::string& dataPointId, bool useSeparateSession, DataPointCallback callback,
                                   bool atOnce) {
    GetDataPoint(dataPointId, {}, useSeparateSession, std::move(callback), atOnce);
}

void DataPointClient::GetDataPoint(const std::string& dataPointId, const std::string& accessToken,
                                   bool useSeparateSession, DataPointCallback callback, bool atOnce) {
    if (dataPointId.empty()) throw std::invalid_argument("dataPointId");
    RequestForm form;
    AddParameter(form, "DataPoint", dataPointId);
    if (!accessToken.empty()) AddParameter(form, "AccessToken", accessToken);
    Send(_configuration.getDatapointEndpointConfiguration, std::move(form),
         {.acceptCompressed = _configuration.acceptCompressedResponses,
          .separateSession = useSeparateSession,
          .atOnce = atOnce},
         std::move(callback));
}

void DataPointClient::GetDataPointWithAlias(const std::string& aliasType, const std::string& aliasId,
                                            DataPointCallback callback) {
    RequestForm form;
    AddParameter(form, "DataPointXType", aliasType);
    AddParameter(form, "DataPointXId", aliasId);
    AddParameter(form, "RetMode", "none");
    Send(_configuration.getDatapointEndpointConfiguration, std::move(form),
         {.acceptCompressed = _configuration.acceptCompressedResponses}, std::move(callback));
}

void DataPointClient::UpdateDataPoint(const std::string& dataPointId, const std::string& accessToken,
                                      const nlohmann::json& contents, DataPointCallback callback) {
    UpdateDataPoint(dataPointId, accessToken, CurrentTicks(), contents, std::move(callback));
}

void DataPointClient::UpdateDataPoint(const std::string& dataPointId, const std::string& accessToken,
                                      std::int64_t timeStamp, const nlohmann::json& contents,
                                      DataPointCallback callback) {
    if (dataPointId.empty()) throw std::invalid_argument("dataPointId");
    if (!contents.is_object()) throw std::invalid_argument("propertyTree");
    SendUpdate(dataPointId, accessToken, timeStamp, std::make_shared<const std::string>(contents.dump()),
               std::move(callback));
}

void DataPointClient::UpdateDataPointText(const std::string& dataPointId, const std::string& accessToken,
                                          std::shared_ptr<const std::string> contents, DataPointCallback callback,
                                          bool atOnce, bool retries) {
    if (dataPointId.empty()) throw std::invalid_argument("dataPointId");
    if (!contents || !contents->starts_with('{')) throw std::invalid_argument("propertyTree");
    SendUpdate(dataPointId, accessToken, CurrentTicks(), std::move(contents), std::move(callback), atOnce, retries);
}

void DataPointClient::SendUpdate(const std::string& dataPointId, const std::string& accessToken, std::int64_t timeStamp,
                                 std::shared_ptr<const std::string> contents, DataPointCallback callback, bool atOnce,
                                 bool retries) {
    if (dataPointId.empty()) throw std::invalid_argument("dataPointId");
    RequestForm form;
    AddParameter(form, "DataPoint", dataPointId);
    AddParameter(form, "UpdateMode", "full");
    AddParameter(form, "RetMode", "signatures");
    AddParameter(form, "TimeStamp", std::to_string(timeStamp));
    if (!accessToken.empty()) AddParameter(form, "AccessToken", accessToken);
    AddParameter(form, "Contents", std::move(contents));
    Send(_configuration.updateDatapointEndpointConfiguration, std::move(form),
         {.compress = _configuration.compressRequestsPayload,
          .atOnce = atOnce,
          .readOnWorker = !atOnce,
          .retries = retries},
         std::move(callback));
}

void DataPointClient::GetDataPointsInfo(const std::vector<AliasParameters>& aliasParameters,
                                        DataPointCallback callback) {
    RequestForm form;
    AddParameter(form, "DataPointsData", ToJsonArray(aliasParameters).dump());
    Send(_configuration.getDatapointsInfoEndpointConfiguration, std::move(form),
         {.compress = _configuration.compressRequestsPayload}, std::move(callback));
}

void DataPointClient::GetAccessCode(const std::string& dataPointId, DataPointCallback callback) {
    if (dataPointId.empty()) throw std::invalid_argument("dataPointId");
    RequestForm form;
    AddParameter(form, "DataPoint", dataPointId);
    Send(_configuration.getDatapointAccessCodeEndpointConfiguration, std::move(form), {}, std::move(callback));
}

void DataPointClient::AssignAlias(const std::string& dataPointId, const std::string& aliasType,
                                  const std::string& aliasId, DataPointCallback callback) {
    if (dataPointId.empty()) throw std::invalid_argument("dataPointId");
    ManageAlias(dataPointId, aliasType, &aliasId, ManageAliasUpdateMode::Add, std::move(callback));
}

void DataPointClient::ReplaceAlias(const std::string& newDataPointId, const std::string& aliasType,
                                   const std::string& aliasId, DataPointCallback callback) {
    ManageAlias(newDataPointId, aliasType, &aliasId, ManageAliasUpdateMode::Replace, std::move(callback));
}

void DataPointClient::RemoveAlias(const std::string& dataPointId, const std::string& aliasType,
                                  DataPointCallback callback) {
    if (dataPointId.empty()) throw std::invalid_argument("dataPointId");
    if (aliasType.empty()) throw std::invalid_argument("aliasType");
    RequestForm form;
    AddParameter(form, "DataPoint", dataPointId);
    AddParameter(form, "DataPointXType", aliasType);
    AddParameter(form, "UpdateMode", ManageAliasUpdateMode::Remove);
    Send(_configuration.manageDatapointAliasEndpointConfiguration, std::move(form), {}, std::move(callback));
}

void DataPointClient::ManageAlias(const std::string& dataPointId, const std::string& aliasType,
                                  const std::string* aliasId, const char* mode, DataPointCallback callback) {
    if (dataPointId.empty()) throw std::invalid_argument("dataPointId");
    if (aliasType.empty()) throw std::invalid_argument("aliasType");
    if (!aliasId || aliasId->empty()) throw std::invalid_argument("aliasId");
    if (!mode || !*mode) throw std::invalid_argument("updateMode");
    RequestForm form;
    AddParameter(form, "DataPoint", dataPointId);
    AddParameter(form, "DataPointXType", aliasType);
    AddParameter(form, "DataPointXId", *aliasId);
    AddParameter(form, "UpdateMode", mode);
    Send(_configuration.manageDatapointAliasEndpointConfiguration, std::move(form), {}, std::move(callback));
}

void DataPointClient::OverrideAppId(const std::string& dataPointId, std::function<void(bool success)> callback) {
    RequestForm form;
    AddParameter(form, "DataPoint", dataPointId);
    Send(_configuration.overrideDatapointAppIdEndpointConfiguration, std::move(form), {},
         [callback = std::move(callback)](const std::shared_ptr<DataPointResponse>& response) {
             if (callback) callback(response && response->isSuccessful);
         });
}

void DataPointClient::AssignAliases(const std::vector<DataPointAliasParameters>& parameters,
                                    DataPointCallback callback) {
    ManageAliases(ManageAliasUpdateMode::Add, false, parameters, std::move(callback));
}

void DataPointClient::RemoveAliases(const std::vector<DataPointAliasParameters>& parameters,
                                    DataPointCallback callback) {
    ManageAliases(ManageAliasUpdateMode::Remove, false, parameters, std::move(callback));
}

void DataPointClient::ReplaceAliases(const std::vector<DataPointAliasParameters>& parameters,
                                     DataPointCallback callback) {
    ManageAliases(ManageAliasUpdateMode::Replace, true, parameters, std::move(callback));
}

void DataPointClient::ManageAliases(const char* mode, bool clearSession,
                                    const std::vector<DataPointAliasParameters>& parameters,
                                    DataPointCallback callback) {
    RequestForm form;
    if (clearSession) AddParameter(form, "ClearSession", "true");
    AddParameter(form, "DataPointsInfo", ToJsonArray(parameters).dump());
    AddParameter(form, "UpdateMode", mode);
    Send(_configuration.manageDatapointsAliasesEndpointConfiguration, std::move(form),
         {.compress = _configuration.compressRequestsPayload}, std::move(callback));
}

void DataPointClient::LoginWithDeviceId(const std::vector<std::string>& dataPointsIds,
                                        const AuthorizationParameters& parameters, DataPointCallback callback) {
    Authorize(_configuration.loginWithDeviceEndpointConfiguration, dataPointsIds, parameters, std::move(callback));
}

void DataPointClient::LoginWithGameCenter(const std::vector<std::string>& dataPointsIds,
                                          const AuthorizationParameters& parameters, DataPointCallback callback) {
    Authorize(_configuration.loginWithGameCenterEndpointConfiguration, dataPointsIds, parameters, std::move(callback));
}

void DataPointClient::LoginWithGooglePlay(const std::vector<std::string>& dataPointsIds,
                                          const AuthorizationParameters& parameters, DataPointCallback callback) {
    Authorize(_configuration.loginWithGooglePlayEndpointConfiguration, dataPointsIds, parameters, std::move(callback));
}

void DataPointClient::Authorize(const GameHost::EndpointConfiguration& endpoint, const std::vector<std::string>& ids,
                                const AuthorizationParameters& parameters, DataPointCallback callback) {
    RequestForm form;
    for (const auto& [key, value] : parameters) {
        if (!value)
            return Answer(callback,
                          DataPointResponse::Failure(GameHost::InvalidRequestParameters,
                                                     "Parameter '" + key + "' is null. Cannot create login request."));
        AddParameter(form, key, *value);
    }
    AddParameter(form, "DataPoints", IdsJson(ids));
    Send(endpoint, std::move(form), {.compress = _configuration.compressRequestsPayload}, std::move(callback));
}

void DataPointClient::ValidateSession(std::function<void(bool isValid, int errorCode)> callback) {
    if (!IsInitialized()) {
        Log::Warning("Unable to validate session. Data Point Client is not initialized.");
        if (callback) callback(false, GameHost::InvalidGameHostClientState);
        return;
    }
    _backend->ValidateSession(std::move(callback));
}

void DataPointClient::AbortRequest() {
    if (_backend) _backend->AbortRequest();
}

void DataPointClient::Send(const GameHost::EndpointConfiguration& endpoint, RequestForm form, Flags flags,
                           DataPointCallback callback) {
    if (!IsInitialized()) {
        Log::Warning("Unable to send request. Data Point Client is not initialized.");
        return Answer(callback, DataPointResponse::Failure(GameHost::InvalidGameHostClientState,
                                                           GameHost::GetMessage(GameHost::InvalidGameHostClientState)));
    }
    if (_configuration.requireUniqueAppId && _configuration.uniqueAppId.empty()) {
        Log::Error(
            "Unique App Id is required in data point request but it's not set up correctly in configuration.Check "
            "'Data Point Data Provider Config Node' and fill 'uniqueAppId' in it.");
        return Answer(callback, DataPointResponse::Failure(InvalidDataPointAppId));
    }
    if (!_configuration.uniqueAppId.empty()) AddParameter(form, "AppID", _configuration.uniqueAppId);
    auto args = std::make_shared<GameHost::GameHostRequestArgs>();
    args->endpointConfiguration = endpoint;
    args->parameters = std::move(form);
    args->acceptCompressedResponse = flags.acceptCompressed;
    args->compressRequest = flags.compress;
    args->useSeparateSession = flags.separateSession;
    args->packAtOnce = flags.atOnce;
    args->readAnswerOnWorker = flags.readOnWorker;
    args->retryOnFailure = flags.retries;
    _backend->SendRequest<DataPointResponse>(
        std::move(args),
        [callback = std::move(callback)](std::shared_ptr<DataPointResponse> response) { Answer(callback, response); });
}

}  // namespace Helvanta::DataPoints
