/*
 * Fetches the time over HTTP in two variants that share Send and differ in how they treat the
 * response. Send resolves the URL and starts the exchange, Await passes the response to Receive,
 * and Receive completes the request. HttpClientTimeRequest parses the body at once and completes
 * with the date or with nothing. EngineWebRequestTimeRequest stores the response and parses it
 * when the date is read.
 */
#include "sdk/time/HttpsTimeRequest.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/net/ServiceAddress.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "sdk/time/ServerDateTimeConfigNode.h"
#include "sdk/time/ServerDateTimeService.h"

namespace Helvanta::ServerTime {
namespace {

void ReportParseError(const std::string& message) {
    // While there is no such service, the message is dropped.
    if (const auto service = Core::GetService<ServerDateTimeService>()) service->OnParseError(message);
}

}  // namespace

DESCRIBE(HttpClientTimeRequest) { type.FormerName("Helvanta.ServerTime.CoreWebRequestTimeRequest"); }
DESCRIBE(EngineWebRequestTimeRequest) {}

// True means that the exchange was started, not that a date has come. After false nothing here
// completes the request, so the caller must not wait for it.
bool HttpsTimeRequest::Send() {
    const auto config = Core::Config().GetConfigNode<ServerDateTimeConfigNode>();
    const CancellationSource abort;
    Keep(abort.CancelOnDispose());
    try {
        const bool namesService = ServiceAddress::NamesService(config->httpsRequestURL);
        // Only a URL that names the service is expanded and marked secureOnly. Multiplying by 1.0
        // turns the int timeout into a double, which the braces would otherwise reject as
        // narrowing.
        const HttpRequest request{.url = namesService ? Engine::Get<ServiceAddress>().Expand(config->httpsRequestURL)
                                                      : config->httpsRequestURL,
                                  .timeoutSeconds = 1.0 * config->timeout,
                                  .secureOnly = namesService};
        Await(Http::Send(request, abort)).Forget();
        return true;
    } catch (const std::invalid_argument&) {
        Log::ErrorFormat("{0} Can't send request. The internal handler failed to create.", LogPrefix);
        return false;
    }
}

Task<> HttpsTimeRequest::Await(Task<HttpResponse> exchange) { Receive(co_await exchange); }

void HttpClientTimeRequest::Receive(const HttpResponse& response) {
    std::optional<DateTime> date;
    // Status 0 comes first, as there is no response code to report then.
    if (response.status == 0) {
        Log::WarningFormat("{0} ServerDateTime request result. Response is null. Error message: {1}.", LogPrefix,
                           response.error);
    } else if (response.failure != HttpResponse::Failure::None) {
        Log::WarningFormat("{0} ServerDateTime request result. Response code: {1}. Error message: {2}.", LogPrefix,
                           response.status, response.error);
    } else if (!response.Succeeded()) {
        Log::WarningFormat("{0} ServerDateTime request result. Response code: {1}.", LogPrefix, response.status);
    } else if (!response.body.empty()) {
        date = DateTime::TryParse(response.body);
        if (!date)
            ReportParseError(fmt::format("Error with server response when parsing date & time.\n Received data: {}.",
                                         response.body));
    }
    // Reached on every branch, with an empty date after a failure, an unreadable body or an empty
    // one. Only the empty body leaves no message.
    Complete(date);
}

void EngineWebRequestTimeRequest::Receive(const HttpResponse& response) {
    // Stored before Complete, because Success and ReceivedDate answer from it once the request
    // counts as completed.
    _response = response;
    Log::InfoFormat("{0} ServerDateTime request result. Response code: {1}{2}", LogPrefix, response.status,
                    response.error.empty() ? "" : " Error message: " + response.error);
    Complete({});
}

// A failed request gives the smallest date. The exception for an unreadable body ends in
// ServerDateTimeService::Attempt, which logs it and yields no date.
DateTime EngineWebRequestTimeRequest::ReceivedDate() const {
    if (!Success()) return DateTime::MinValue();
    if (const auto date = DateTime::TryParse(_response.body)) return *date;

    const std::string message =
        fmt::format("Error with server response when parsing date & time.\nStatusCode: {}\nReceived data: {}",
                    _response.status, _response.body);
    ReportParseError(message);
    throw std::invalid_argument(message);
}

}  // namespace Helvanta::ServerTime
