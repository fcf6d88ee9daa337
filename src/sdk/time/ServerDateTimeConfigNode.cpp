/*
 * Names the time settings for loading and brings older values up to date. OnValidate runs after a
 * load and again when the content is updated from outside, so it has to leave values that are
 * already converted unchanged.
 */
#include "sdk/time/ServerDateTimeConfigNode.h"

#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/core/log/Log.h"
#include "sdk/time/TimeRequest.h"

namespace Helvanta::ServerTime {

DESCRIBE(ServerDateTimeConfigNode) {
    using Node = ServerDateTimeConfigNode;
    // The strings are the names under which the settings are stored, so renaming a member must not
    // change its string.
    type.FormerName("Helvanta.ServerTime.ServerDateTimeConfig")
        .Field("useNtpServerDateTimeRequest", &Node::useNtpServerDateTimeRequest)
        .Field("ntpRequestProcessor", &Node::ntpRequestProcessor)
        .Field("ntpServers", &Node::ntpServers)
        .Field("ntpPort", &Node::ntpPort)
        .Field("httpsRequestProcessor", &Node::httpsRequestProcessor)
        .Field("httpsRequestURL", &Node::httpsRequestURL)
        .Field("spanSource", &Node::spanSource)
        .Field("startupRetryInterval", &Node::startupRetryInterval)
        .Field("startupRetryAttempts", &Node::startupRetryAttempts)
        .Field("manualRetryInterval", &Node::manualRetryInterval)
        .Field("manualRequestRetryAttempts", &Node::manualRequestRetryAttempts)
        .Field("timeout", &Node::timeout)
        .Field("updateOnBackFromBackground", &Node::updateOnBackFromBackground)
        .AfterLoad(&Node::OnValidate);
}

void ServerDateTimeConfigNode::OnValidate() {
    // Stands before the early return below, which would otherwise skip it for most URLs.
    if (httpsRequestProcessor == "Helvanta.ServerTime.CoreWebRequestTimeRequest")
        httpsRequestProcessor = "Helvanta.ServerTime.HttpClientTimeRequest";
    // The time is trusted only from a server that proves who it is.
    if (httpsRequestURL.find("https") != std::string::npos || httpsRequestURL.find("http") == std::string::npos) return;
    httpsRequestURL = Strings::Replace(httpsRequestURL, "http", "https");
    Log::WarningFormat("{0} Service Date Time does not support http.", LogPrefix);
}

}  // namespace Helvanta::ServerTime
