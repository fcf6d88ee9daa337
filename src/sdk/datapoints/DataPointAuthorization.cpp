#include "sdk/datapoints/DataPointAuthorization.h"

#include "sdk/core/Core.h"
#include "sdk/data/IDataService.h"
#include "sdk/datapoints/AliasingService.h"
#include "sdk/datapoints/SecureRandom.h"

namespace Helvanta::DataPoints {

std::string DataPointAuthorization::DeviceId() {
    const Ref<Data::IDataService> data = Core::Data();
    if (!data) return SecureRandom::Guid();
    const auto property = data->GetProperty<std::string>(DeviceIdKey, "", data->InternalContainerKey());
    if (property->Value().empty()) {
        property->SetValue(SecureRandom::Guid());
        data->SaveProperty(DeviceIdKey);
    }
    return property->Value();
}

void DataPointAuthorization::AuthorizeUser(const std::vector<std::string>& dataPointsIds,
                                           Aliasing::AliasingService* aliasingService, DataPointCallback callback) {
    if (aliasingService) return aliasingService->AuthorizeDataPoints(_client, dataPointsIds, std::move(callback));
    _client.LoginWithDeviceId(dataPointsIds, {{"DeviceId", DeviceId()}}, std::move(callback));
}

void DataPointAuthorization::SendAuthorizedRequest(const std::vector<std::string>& dataPointsIds,
                                                   Aliasing::AliasingService* aliasingService,
                                                   AuthorizedRequest authorizedRequest, UpdateToken updateToken,
                                                   DataPointCallback callback) {
    if (!authorizedRequest) throw std::invalid_argument("authorizedRequest");
    authorizedRequest([this, dataPointsIds, aliasingService, authorizedRequest, updateToken,
                       callback](std::shared_ptr<DataPointResponse> reply) {
        if (reply->error != InvalidAccessToken) {
            if (callback) callback(std::move(reply));
            return;
        }
        AuthorizeUser(dataPointsIds, aliasingService,
                      [authorizedRequest, updateToken, callback](std::shared_ptr<DataPointResponse> authorization) {
                          if (!authorization->isSuccessful) {
                              if (callback) callback(std::move(authorization));
                              return;
                          }
                          if (updateToken)
                              for (const auto& [id, token] : authorization->data->accessTokens) updateToken(id, token);
                          // A second refusal reaches the caller.
                          authorizedRequest(callback);
                      });
    });
}

}  // namespace Helvanta::DataPoints
