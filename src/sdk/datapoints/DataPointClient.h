#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "sdk/datapoints/DataPointConfigNode.h"
#include "sdk/datapoints/DataPointResponse.h"

namespace Helvanta::GameHost {
class GameHostClient;
struct GameHostRequestArgs;
class RequestForm;
}  // namespace Helvanta::GameHost

namespace Helvanta::DataPoints {

using DataPointCallback = std::function<void(std::shared_ptr<DataPointResponse>)>;
// The fields of an authorization, in order; a value that is none refuses the call before anything is sent.
using AuthorizationParameters = std::vector<std::pair<std::string, std::optional<std::string>>>;

// The only code that talks to the backend's data-point calls. It builds each call's form, hands it to the backend
// client, which owns the session, the signature, the retries and the transport, and reads the replies. Every call ends
// in exactly one callback; a callback may be empty.
class DataPointClient {
public:
    DataPointClient(Ref<GameHost::GameHostClient> backend, Configuration::DataPointClientConfiguration configuration);

    bool IsInitialized() const;
    const Configuration::DataPointClientConfiguration& ClientConfiguration() const { return _configuration; }

    // Without an id, the backend makes a new data point.
    // `atOnce` reads the answer on the main thread in the frame it comes, for a read that the start waits for.
    void GetDataPoint(bool useSeparateSession, DataPointCallback callback, bool atOnce = false);
    void GetDataPoint(const std::string& dataPointId, bool useSeparateSession, DataPointCallback callback,
                      bool atOnce = false);
    // The same with a token of the data point, which a data point with an alias needs for its contents.
    void GetDataPoint(const std::string& dataPointId, const std::string& accessToken, bool useSeparateSession,
                      DataPointCallback callback, bool atOnce = false);
    void GetDataPointWithAlias(const std::string& aliasType, const std::string& aliasId, DataPointCallback callback);
    // The whole document; an empty one empties it on the backend.
    void UpdateDataPoint(const std::string& dataPointId, const std::string& accessToken, const nlohmann::json& contents,
                         DataPointCallback callback);
    void UpdateDataPoint(const std::string& dataPointId, const std::string& accessToken, std::int64_t timeStamp,
                         const nlohmann::json& contents, DataPointCallback callback);
    // The same with the document already written out as JSON text, which a save does on a worker; the form shares the
    // text instead of copying it. `atOnce` packs the call on the main thread; without `retries` it goes once.
    void UpdateDataPointText(const std::string& dataPointId, const std::string& accessToken,
                             std::shared_ptr<const std::string> contents, DataPointCallback callback,
                             bool atOnce = false, bool retries = true);
    void GetDataPointsInfo(const std::vector<AliasParameters>& aliasParameters, DataPointCallback callback);
    // A one-use code for the data point, in the reply's accessCode.
    void GetAccessCode(const std::string& dataPointId, DataPointCallback callback);
    // One alias at a time. These carry no access token, so the backend takes them only for data points without one.
    void AssignAlias(const std::string& dataPointId, const std::string& aliasType, const std::string& aliasId,
                     DataPointCallback callback);
    void ReplaceAlias(const std::string& newDataPointId, const std::string& aliasType, const std::string& aliasId,
                      DataPointCallback callback);
    void RemoveAlias(const std::string& dataPointId, const std::string& aliasType, DataPointCallback callback);
    // Moves the data point to this game's app id.
    void OverrideAppId(const std::string& dataPointId, std::function<void(bool success)> callback);
    void AssignAliases(const std::vector<DataPointAliasParameters>& parameters, DataPointCallback callback);
    void RemoveAliases(const std::vector<DataPointAliasParameters>& parameters, DataPointCallback callback);
    // Also makes every other session read those data points again before it writes.
    void ReplaceAliases(const std::vector<DataPointAliasParameters>& parameters, DataPointCallback callback);
    void LoginWithDeviceId(const std::vector<std::string>& dataPointsIds, const AuthorizationParameters& parameters,
                           DataPointCallback callback);
    void LoginWithGameCenter(const std::vector<std::string>& dataPointsIds, const AuthorizationParameters& parameters,
                             DataPointCallback callback);
    void LoginWithGooglePlay(const std::vector<std::string>& dataPointsIds, const AuthorizationParameters& parameters,
                             DataPointCallback callback);
    void ValidateSession(std::function<void(bool isValid, int errorCode)> callback);
    void AbortRequest();

    // Now, as the backend counts time: 100-nanosecond ticks since 0001-01-01, UTC.
    static std::int64_t CurrentTicks();

private:
    struct Flags {
        bool acceptCompressed = false;
        bool compress = false;
        bool separateSession = false;
        bool atOnce = false;
        bool readOnWorker = false;
        bool retries = true;
    };
    void SendUpdate(const std::string& dataPointId, const std::string& accessToken, std::int64_t timeStamp,
                    std::shared_ptr<const std::string> contents, DataPointCallback callback, bool atOnce = false,
                    bool retries = true);
    void ManageAlias(const std::string& dataPointId, const std::string& aliasType, const std::string* aliasId,
                     const char* mode, DataPointCallback callback);
    void ManageAliases(const char* mode, bool clearSession, const std::vector<DataPointAliasParameters>& parameters,
                       DataPointCallback callback);
    void Authorize(const GameHost::EndpointConfiguration& endpoint, const std::vector<std::string>& ids,
                   const AuthorizationParameters& parameters, DataPointCallback callback);
    void Send(const GameHost::EndpointConfiguration& endpoint, GameHost::RequestForm form, Flags flags,
              DataPointCallback callback);

    Ref<GameHost::GameHostClient> _backend;
    Configuration::DataPointClientConfiguration _configuration;
};

}  // namespace Helvanta::DataPoints
