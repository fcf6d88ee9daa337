#pragma once

#include "sdk/datapoints/DataPointClient.h"

namespace Helvanta::DataPoints {

namespace Aliasing {
class AliasingService;
}

// Gets the access tokens that writes to an aliased data point need: through the aliasing service whose alias the data
// point carries, or else with this install's device id. It also wraps a request, so that an "Invalid access token."
// reply is followed by one authorization and one resend.
class DataPointAuthorization {
public:
    static constexpr const char* DeviceIdKey = "DataPointDeviceId";
    // Sends the request with whatever token is current when it runs.
    using AuthorizedRequest = std::function<void(DataPointCallback completion)>;
    using UpdateToken = std::function<void(const std::string& dataPointId, const std::string& token)>;

    explicit DataPointAuthorization(DataPointClient& client) : _client(client) {}

    void AuthorizeUser(const std::vector<std::string>& dataPointsIds, Aliasing::AliasingService* aliasingService,
                       DataPointCallback callback);
    void SendAuthorizedRequest(const std::vector<std::string>& dataPointsIds,
                               Aliasing::AliasingService* aliasingService, AuthorizedRequest authorizedRequest,
                               UpdateToken updateToken, DataPointCallback callback);

    // This install's id, made from the secure random source at first need and kept in the internal container.
    static std::string DeviceId();

private:
    DataPointClient& _client;
    // Checked by callbacks that may come after this is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Helvanta::DataPoints
