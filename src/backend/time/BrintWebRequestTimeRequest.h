#pragma once

#include "sdk/core/config/ConfigNode.h"
#include "sdk/core/web/WebRequest.h"
#include "sdk/time/TimeRequest.h"

// Where our own server-date page lives, such as "https://example.com".
struct ServerDatePageConfigNode : Helvanta::ConfigNode {
    REFLECTED(ServerDatePageConfigNode);
    std::string host;
};

// Reads the time from our own server-date page. The SDK uses it when "core_time" names it as the HTTPS processor.
class BrintWebRequestTimeRequest final : public Object, public Helvanta::ServerTime::ITimeRequest {
    REFLECTED(BrintWebRequestTimeRequest);

    BrintWebRequestTimeRequest();

    bool Send() override;
    bool IsCompleted() const override { return _request.HasResponse(); }
    // An answer that is no date is a failed request like any other: the service may answer garbage.
    bool Success() const override {
        return IsCompleted() && _request.Response().success && _request.Response().code == 200 &&
               DateTime::TryParse(_request.Response().Text).has_value();
    }
    DateTime ReceivedDate() const override;

private:
    Helvanta::Web::WebRequest _request;
};
