#pragma once

#include <vector>

#include "sdk/core/config/ConfigNode.h"

namespace Helvanta::ServerTime {

// Where the trusted time comes from, and how hard the service tries. Times are in seconds.
struct ServerDateTimeConfigNode : ConfigNode {
    REFLECTED(ServerDateTimeConfigNode);
    static constexpr std::string_view Key = "core_time";
    static constexpr int Unlimited = -1;

    // Turns an http endpoint into an https one, and an obsolete processor into the one that took its place.
    void OnValidate();

    bool useNtpServerDateTimeRequest = true;
    std::string ntpRequestProcessor = "Helvanta.ServerTime.NtpServerTimeRequest";
    // Asked in turn.
    std::vector<std::string> ntpServers = {"0.pool.ntp.org", "1.pool.ntp.org", "2.pool.ntp.org", "3.pool.ntp.org"};
    int ntpPort = 123;

    // The request used after NTP has failed, or in its place.
    std::string httpsRequestProcessor = "Helvanta.ServerTime.EngineWebRequestTimeRequest";
    std::string httpsRequestURL;

    std::string spanSource = "Helvanta.ServerTime.EngineTimeSpanSource";
    float startupRetryInterval = 5;
    int startupRetryAttempts = Unlimited;
    float manualRetryInterval = 0.25f;
    int manualRequestRetryAttempts = 2;
    int timeout = 5;
    bool updateOnBackFromBackground = false;

private:
    void OnContentExternallyUpdated() override { OnValidate(); }
};

}  // namespace Helvanta::ServerTime
