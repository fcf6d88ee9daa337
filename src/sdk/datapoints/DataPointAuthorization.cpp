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
    const Ref<Data::IDataService> data = Core::Data();
    const auto property =
        data ? data->GetProperty<std::string>(DeviceIdKey, "", data->InternalContainerKey()) : nullptr;
    if (!property || !property->Value().empty())
        return _client.LoginWithDeviceId(dataPointsIds, {{"DeviceId", DeviceId()}}, std::move(callback));
    // A new id reaches the service only once it is on the disk: the service ties the data points to it, and a device
    // killed in between would never log in to them again.
    property->SetValue(SecureRandom::Guid());
    data->SaveProperty(DeviceIdKey, [this, alive = std::weak_ptr(_alive), dataPointsIds, id = property->Value(),
                                     callback](const std::string&, const Data::DataResult&) {
        if (!alive.lock()) {
            if (callback) callback(DataPointResponse::Failure(DataPointServiceNotFound));
            return;
        }
        _client.LoginWithDeviceId(dataPointsIds, {{"DeviceId", id}}, callback);
    });
}

void DataPointAuthorization::SendAuthorizedRequest(const std::vector<std::string>& dataPointsIds,
                                                   Aliasing::AliasingService* aliasingService,
                                                   AuthorizedRequest authorizedRequest, UpdateToken updateToken,
                                                   DataPointCallback callback) {
    if (!authorizedRequest) throw std::invalid_argument("authorizedRequest");
    // What a resend needs, held once: the callback moves on from step to step, since it holds all that waits for the
    // answer (a save's whole road back), and a copy of it at each step would copy all of that.
    struct Resend {
        std::vector<std::string> dataPointsIds;
        Aliasing::AliasingService* aliasingService;
        AuthorizedRequest request;
        UpdateToken updateToken;
    };
    const auto resend = std::make_shared<const Resend>(
        Resend{dataPointsIds, aliasingService, std::move(authorizedRequest), std::move(updateToken)});
    resend->request([this, resend, callback = std::move(callback)](std::shared_ptr<DataPointResponse> reply) mutable {
        if (reply->error != InvalidAccessToken) {
            if (callback) callback(std::move(reply));
            return;
        }
        AuthorizeUser(
            resend->dataPointsIds, resend->aliasingService,
            [resend, callback = std::move(callback)](std::shared_ptr<DataPointResponse> authorization) mutable {
                if (!authorization->isSuccessful) {
                    if (callback) callback(std::move(authorization));
                    return;
                }
                if (resend->updateToken)
                    for (const auto& [id, token] : authorization->data->accessTokens) resend->updateToken(id, token);
                // A second refusal reaches the caller.
                resend->request(std::move(callback));
            });
    });
}

}  // namespace Helvanta::DataPoints
