#pragma once

#include "engine/net/Http.h"
#include "sdk/time/TimeRequest.h"

namespace Helvanta::ServerTime {

// Fetches the configured time endpoint, whose body is a date. One that names a zone is turned into UTC.
class HttpsTimeRequest : public TimeRequest {
public:
    bool Send() override;

protected:
    // Must complete the request.
    virtual void Receive(const HttpResponse& response) = 0;

private:
    Task<> Await(Task<HttpResponse> exchange);
};

// Logs failures as warnings. A body that is no date is a failure like any other.
class HttpClientTimeRequest final : public HttpsTimeRequest {
    REFLECTED(HttpClientTimeRequest);

private:
    void Receive(const HttpResponse& response) override;
};

// Logs every outcome as information. A body that is no date counts as a success, and throws when the date is read.
class EngineWebRequestTimeRequest final : public HttpsTimeRequest {
    REFLECTED(EngineWebRequestTimeRequest);

    bool Success() const override { return _response.Succeeded(); }
    DateTime ReceivedDate() const override;

private:
    void Receive(const HttpResponse& response) override;

    HttpResponse _response;
};

}  // namespace Helvanta::ServerTime
