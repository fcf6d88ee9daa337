#pragma once

#include <vector>

#include "sdk/core/config/ConfigNode.h"

namespace Helvanta::GameHost {

// One endpoint of the backend, and how its calls are timed and retried. An endpoint that is not custom takes the
// client's defaults for all but its name.
struct EndpointConfiguration {
    REFLECTED_RECORD(EndpointConfiguration);

    EndpointConfiguration() = default;
    EndpointConfiguration(std::string name, bool custom)
        : endpointName(std::move(name)), useCustomConfiguration(custom) {}

    std::string endpointName;
    bool useCustomConfiguration = false;
    int timeoutSeconds = 10;
    bool retryRequestOnFailure = true;
    // Of real time.
    float retryDelaySeconds = 3;
    // Attempts in all; 0 for no limit.
    unsigned retryLimit = 3;
};

// The timing and retries of every endpoint that is not custom.
struct RequestConfiguration {
    REFLECTED_RECORD(RequestConfiguration);

    // The settings that a call to the endpoint runs with.
    EndpointConfiguration MergeEndpointConfiguration(const EndpointConfiguration& endpoint) const;

    int timeoutSeconds = 30;
    bool retryRequestOnFailure = true;
    float retryDelaySeconds = 3;
    unsigned retryLimit = 3;
};

// A form field that every call carries.
struct RequestParameter {
    REFLECTED_RECORD(RequestParameter);

    std::string key;
    std::string value;
};

// The backend client's settings. The address, the secret and the digest's format ship with the content, to match the
// backend's; the address names the service by ServiceAddress's placeholder.
struct GameHostClientConfigNode : ConfigNode {
    REFLECTED(GameHostClientConfigNode);
    static constexpr std::string_view Key = "gameHostClient";
    static constexpr unsigned CurrentVersion = 1;

    // A transport named by a former name gets its current one.
    void Validate();
    // True if the node was of an older format, which it now is no more.
    bool UpgradeVersion();

    unsigned currentVersion = 0;
    std::string webRequestType = "Helvanta.GameHost.GameHostEngineWebRequest";
    // "{0}" is the endpoint's name.
    std::string serverEndpointUrlFormat = "{service}/api/{0}";
    EndpointConfiguration startSessionEndpointConfiguration{"StartSession", true};
    EndpointConfiguration validateSessionEndpointConfiguration{"ValidateSession", true};
    RequestConfiguration defaultEndpointConfiguration;
    // What is hashed into a call's digest: "{0}" is the secret, "{1}" the call's nonce.
    std::string authenticationStringFormat;
    unsigned randomStringLength = 16;
    std::string authenticationSecretKey;
    bool startSessionOnInitialize = false;
    std::vector<RequestParameter> customParameters;
    // Only the upgrade from the first format reads it.
    int requestTimeoutSeconds = 30;

private:
    void AfterLoad();
};

}  // namespace Helvanta::GameHost
