/*
 * Fetches a page of the configured host and reads the whole body of the answer as a date;
 * ReceivedDate can be read once the header's Success confirms the answer.
 */
#include "backend/time/BrintWebRequestTimeRequest.h"

#include <fmt/format.h>

#include "engine/core/reflection/Describe.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"

namespace {

constexpr const char* PagePath = "/docs/_server_date_time.html";
constexpr int TimeoutMilliseconds = 15'000;

}  // namespace

DESCRIBE(ServerDatePageConfigNode) { type.Field("host", &ServerDatePageConfigNode::host); }
DESCRIBE(BrintWebRequestTimeRequest) {}

// The path brings its own leading slash, so a host that ends in one would give two.
BrintWebRequestTimeRequest::BrintWebRequestTimeRequest()
    : _request(Core::Config().GetConfigNode<ServerDatePageConfigNode>()->host + PagePath) {
    _request.Timeout = TimeoutMilliseconds;
}

bool BrintWebRequestTimeRequest::Send() {
    _request.Send([this] { Completed(); });
    // True says that the request was started, not that it succeeded.
    return true;
}

DateTime BrintWebRequestTimeRequest::ReceivedDate() const {
    // MinValue stands for an unanswered request as well as a failed one.
    if (!Success()) return DateTime::MinValue();

    const Helvanta::Web::WebResponse& response = _request.Response();
    if (const auto date = DateTime::TryParse(response.Text)) return *date;
    throw std::invalid_argument(fmt::format(
        "Error with server response when parsing date & time.\nStatusCode: {}\nReceived data: {}\nMessage: {}",
        response.code, response.Text, response.message));
}
