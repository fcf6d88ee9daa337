/*
 * Builds the address of a GET route, sends it once and judges how it ended. Send and SendAsync
 * both mark the request as sent, await Run and then store the verdict of RequestSucceeded. The
 * stored response drives the rest: while it is missing the request counts as in progress, and
 * afterwards the result, error and body are read from it.
 */
#include "sdk/crosspromo/api/ApiConnector.h"

#include <condition_variable>
#include <stdexcept>

#include "sdk/core/log/Log.h"

namespace Helvanta::CrossPromo::ApiConnector {

namespace {

const std::regex& Placeholder() {
    // Compiled once, and static because the match iterators keep pointing at it. Only letters,
    // digits and underscores count as a name, so "{user-id}" stays in the route as plain text.
    static const std::regex placeholder(R"(\{\w+\})");
    return placeholder;
}

std::string Prefix() { return std::string(LOGPrefix); }

}  // namespace

std::string Route::Build() const {
    std::string built;
    std::size_t from = 0;
    for (auto match = std::sregex_iterator(Pattern.begin(), Pattern.end(), Placeholder());
         match != std::sregex_iterator(); ++match) {
        // For "ads/{id}/info" with "{id}" set to "7", the match at 4 is 4 long: "ads/" and "7" are
        // added, from becomes 8, and the tail "/info" completes "ads/7/info".
        built += Pattern.substr(from, match->position() - from);
        built += Parameters.at(match->str());
        from = match->position() + match->length();
    }
    return built + Pattern.substr(from);
}

// The slash is added whatever the two parts end or begin with. A placeholder without a parameter
// throws from here, before a request exists.
ApiGetRequest::ApiGetRequest(std::string url, const Route& route) : _url(std::move(url) + "/" + route.Build()) {}

std::string ApiGetRequest::DownloadHandlerError() const {
    return _response && _response->failure == HttpResponse::Failure::Storage ? _response->error : std::string();
}

void ApiGetRequest::SetTimeout(int seconds) {
    if (seconds < 0) throw std::out_of_range("value");
    _timeout = seconds;
}

RequestResult ApiGetRequest::Result() const {
    if (!_response) return RequestResult::InProgress;
    // A transport or storage failure outranks the status code, which counts only when there was
    // none: 399 is a success, 400 a protocol error.
    switch (_response->failure) {
        case HttpResponse::Failure::Network:
        case HttpResponse::Failure::Timeout: return RequestResult::ConnectionError;
        case HttpResponse::Failure::Storage: return RequestResult::DataProcessingError;
        case HttpResponse::Failure::None: break;
    }
    return _response->status >= 400 ? RequestResult::ProtocolError : RequestResult::Success;
}

// Logs the reason on each call, so the send paths call it once and keep the answer for
// HasSucceeded.
bool ApiGetRequest::RequestSucceeded() const {
    switch (Result()) {
        case RequestResult::InProgress: Log::ErrorFormat("{0} Request has not finished yet.", Prefix()); return false;
        case RequestResult::ConnectionError:
            Log::ErrorFormat("{0} A connection error occured during a network call. Error: {1}", Prefix(), Error());
            return false;
        case RequestResult::ProtocolError:
            Log::ErrorFormat(
                "{0} The request succeeded in communicating with the server, but received an error "
                "defined by connection protocol. Error: {1}.",
                Prefix(), Error());
            return false;
        case RequestResult::DataProcessingError:
            Log::ErrorFormat(
                "{0} The request succeeded in communicating with the server, but encountered an error "
                "while processing the data. Error: {1}.",
                Prefix(), Error());
            return false;
        case RequestResult::Success: break;
    }
    if (const std::string error = DownloadHandlerError(); !error.empty()) {
        Log::ErrorFormat("{0} Download handler encountered an error. Error: {1}", Prefix(), error);
        return false;
    }
    return true;
}

Task<> ApiGetRequest::Run() {
    HttpRequest request{.url = _url, .headers = _headers, .timeoutSeconds = static_cast<double>(_timeout)};
    _response = co_await Http::Send(std::move(request), {}, [this](float progress) { _progress = progress; });
    // Marks the end of the transfer, not its success: a failed request also reaches 1.
    _progress = 1;
}

void ApiGetRequest::Send(std::function<void(const ApiGetRequest&)> requestCallback) {
    if (!requestCallback) throw std::invalid_argument("Cannot be null:requestCallback");
    if (_sent) {
        Log::WarningFormat(
            "{0} Request has already been sent. To see if the request has been finished check {1} "
            "property.",
            Prefix(), "IsDone");
        // A repeated call sends nothing. Its callback runs at once if the reply is there;
        // otherwise it is not kept.
        if (IsDone()) requestCallback(*this);
        return;
    }
    // Set before the operation starts, so a Send made from within the callback already counts as a
    // repeat.
    _sent = true;
    _operation = RunWithCallback(std::move(requestCallback));
}

Task<> ApiGetRequest::RunWithCallback(std::function<void(const ApiGetRequest&)> callback) {
    co_await Run();
    // Must precede the callback, because the JSON form's Data reads HasSucceeded and would return
    // a default value.
    _hasSucceeded = RequestSucceeded();
    callback(*this);
}

// The answer always comes on the main thread in a later frame, so a send that would block waits as one that awaits.
Task<> ApiGetRequest::SendAsync() {
    // A repeated call returns without waiting for a request still under way, so the reply may not
    // be there yet afterwards.
    if (_sent) {
        Log::WarningFormat(
            "{0} Request has already been sent. To see if the request has been finished check {1} "
            "property.",
            Prefix(), "IsDone");
        co_return;
    }
    _sent = true;
    co_await Run();
    _hasSucceeded = RequestSucceeded();
    if (_hasSucceeded)
        Log::InfoFormat("{0} Api get request succeeded with code {1}. Full Url: {2}.", Prefix(), ResponseCode(), _url);
}

}  // namespace Helvanta::CrossPromo::ApiConnector
