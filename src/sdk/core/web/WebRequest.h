#pragma once

#include "engine/net/Http.h"
#include "sdk/core/web/WebRequestPayload.h"

namespace Helvanta::Web {

struct WebResponse {
    // The body, also that of an error page.
    std::string Text;
    // What went wrong; empty on success.
    std::string message;
    // The HTTP status; 0 if no answer came.
    int code = 0;
    bool success = false;
};

// One HTTP request, sent once and never retried. Its events are raised on the main thread, and a handler may destroy
// it. Destroying it earlier aborts it without a word.
class WebRequest : public Object {
public:
    explicit WebRequest(std::string url, WebRequestPayload payload = UrlEncodedPayload::CreateFromDictionary());

    std::string FullUrl() const { return Payload.AttachToUri ? Url + Payload.Payload : Url; }
    void SetRequestHeader(std::string name, std::string value);

    // The callback runs after the events. Throws std::invalid_argument for a malformed URL or header.
    void Send(std::function<void()> callback = {});
    // Ends a request that is under way as failed.
    void Abort();
    bool Sent() const { return _sent; }

    bool HasResponse() const { return _response.has_value(); }
    const WebResponse& Response() const { return _response.value(); }
    std::optional<std::string> GetResponseHeader(std::string_view name) const { return _answer.Header(name); }

    std::string Url;
    WebRequestPayload Payload;
    std::string Method;
    std::string ContentType;
    std::string Authorization;
    // In milliseconds.
    int Timeout = 10'000;
    bool AutomaticDecompression = false;
    // Refuses a plain http URL.
    bool SecureOnly = false;

    Event<> Succeeded;
    Event<> Failed;
    // After either of the two.
    Event<> Executed;

private:
    HttpHeaders Headers() const;
    Task<> Process(Task<HttpResponse> exchange, std::function<void()> callback);

    HttpHeaders _customHeaders;
    bool _sent = false;
    CancellationSource _abort;
    HttpResponse _answer;
    std::optional<WebResponse> _response;
};

}  // namespace Helvanta::Web
