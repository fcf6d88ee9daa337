#pragma once

#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/async/Task.h"
#include "engine/net/Http.h"
#include "sdk/core/json/Json.h"

// A small client for the GET routes of the maker's cross-promotion service: a route with named placeholders, and a
// request that is sent once, by callback or awaited, whose JSON form reads its reply into a record.
namespace Helvanta::CrossPromo::ApiConnector {

inline constexpr std::string_view LOGPrefix = "[ApiConnector]";

class Route {
public:
    explicit Route(std::string pattern, std::map<std::string, std::string> parameters = {})
        : Pattern(std::move(pattern)), Parameters(std::move(parameters)) {}

    // Each "{name}" by the parameter under that very key, braces and all. Throws std::out_of_range for a
    // placeholder without one.
    std::string Build() const;
    std::string ToString() const { return Build(); }

    std::string Pattern;
    std::map<std::string, std::string> Parameters;
};

// How a request ended, as the engine's web request tells it.
enum class RequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

class ApiGetRequest : public Object {
public:
    ApiGetRequest(std::string url, const Route& route);
    ~ApiGetRequest() override { EndLife(); }

    bool IsDone() const { return _response.has_value(); }
    bool IsSent() const { return _sent; }
    std::int64_t ResponseCode() const { return _response ? _response->status : 0; }
    float Progress() const { return _progress; }
    std::string Error() const { return _response ? _response->error : std::string(); }
    std::string DownloadHandlerError() const;
    int Timeout() const { return _timeout; }
    // Whole seconds, 0 for none; throws std::out_of_range("value") below 0.
    void SetTimeout(int seconds);
    // Kept for callers that set it; the answer comes on a later frame either way.
    bool BlockThread = false;
    bool HasSucceeded() const { return _hasSucceeded; }
    const std::string& FullUrl() const { return _url; }
    const HttpHeaders& Headers() const { return _headers; }
    // The reply's body once done.
    std::string Text() const { return _response ? _response->body : std::string(); }

    // Throws std::invalid_argument("Cannot be null:requestCallback") without a callback.
    void Send(std::function<void(const ApiGetRequest&)> requestCallback);
    Task<> SendAsync();

protected:
    void SetRequestHeader(std::string name, std::string value) {
        _headers.emplace_back(std::move(name), std::move(value));
    }

private:
    Task<> Run();
    Task<> RunWithCallback(std::function<void(const ApiGetRequest&)> callback);
    bool RequestSucceeded() const;
    RequestResult Result() const;

    std::string _url;
    HttpHeaders _headers;
    int _timeout = 0;
    bool _sent = false;
    bool _hasSucceeded = false;
    float _progress = 0;
    std::optional<HttpResponse> _response;
    std::optional<Task<>> _operation;
};

template <class T>
class JsonApiGetRequest : public ApiGetRequest {
public:
    // The "accept" header is kept but not sent.
    JsonApiGetRequest(std::string url, const Route& route) : ApiGetRequest(std::move(url), route) {}
    // The "accept" header and every additional one are sent; an additional one replaces a kept one.
    JsonApiGetRequest(std::string url, const Route& route, const std::map<std::string, std::string>& additionalHeaders)
        : ApiGetRequest(std::move(url), route) {
        for (const auto& [name, value] : additionalHeaders) RequestHeaders[name] = value;
        for (const auto& [name, value] : RequestHeaders) SetRequestHeader(name, value);
    }

    // Read anew at each call; the default value unless the request succeeded.
    T Data() const { return HasSucceeded() ? Json::DeserializeFromString<T>(Text()) : T{}; }
    Task<T> SendAsync() {
        co_await ApiGetRequest::SendAsync();
        co_return Data();
    }
    void Send(std::function<void(T)> callback) {
        if (!callback) throw std::invalid_argument("Cannot be null:callback");
        ApiGetRequest::Send([this, callback](const ApiGetRequest&) { callback(Data()); });
    }

    std::map<std::string, std::string> RequestHeaders{{"accept", "application/json"}};
};

}  // namespace Helvanta::CrossPromo::ApiConnector
