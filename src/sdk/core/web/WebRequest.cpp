#include "sdk/core/web/WebRequest.h"

#include "engine/core/Strings.h"

namespace Helvanta::Web {
namespace {

void SetHeader(HttpHeaders& headers, std::string name, std::string value) {
    const auto found =
        std::ranges::find_if(headers, [&](const auto& each) { return Strings::EqualsIgnoreCase(each.first, name); });
    if (found == headers.end()) {
        headers.emplace_back(std::move(name), std::move(value));
    } else {
        found->second = std::move(value);
    }
}

std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    const auto unitAt = [&](std::size_t at) -> char32_t {
        return static_cast<unsigned char>(bytes[at + !bigEndian]) << 8 |
               static_cast<unsigned char>(bytes[at + bigEndian]);
    };
    std::string text;
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        char32_t codePoint = unitAt(at);
        if ((codePoint & 0xFC00) == 0xD800 && at + 3 < bytes.size())
            codePoint = 0x10000 + ((codePoint & 0x3FF) << 10) + (unitAt(at += 2) & 0x3FF);
        Strings::AppendUtf8(text, codePoint);
    }
    return text;
}

// UTF-8, unless a byte-order mark says otherwise.
std::string DecodeBody(std::string_view body) {
    if (body.starts_with("\xFE\xFF") || body.starts_with("\xFF\xFE"))
        return DecodeUtf16(body.substr(2), body[0] == '\xFE');
    return std::string(body.substr(body.starts_with("\uFEFF") ? 3 : 0));
}

}  // namespace

WebRequest::WebRequest(std::string url, WebRequestPayload payload)
    : Url(std::move(url)),
      Payload(std::move(payload)),
      Method(Payload.DefaultMethod),
      ContentType(Payload.ContentType) {
    Keep(_abort.CancelOnDispose());
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    SetHeader(_customHeaders, std::move(name), std::move(value));
}

HttpHeaders WebRequest::Headers() const {
    HttpHeaders headers{{"Content-Type", ContentType}};
    for (const auto& [name, value] : _customHeaders) SetHeader(headers, name, value);
    if (!Authorization.empty()) SetHeader(headers, "Authorization", Authorization);
    return headers;
}

void WebRequest::Send(std::function<void()> callback) {
    _sent = true;
    const HttpRequest request{.url = FullUrl(),
                              .method = Method,
                              .headers = Headers(),
                              .body = Payload.BinaryData,
                              .timeoutSeconds = Timeout / 1000.0,
                              .decompress = AutomaticDecompression,
                              .secureOnly = SecureOnly};
    Process(Http::Send(request, _abort), std::move(callback)).Forget();
}

void WebRequest::Abort() {
    if (_sent) _abort.Cancel();
}

Task<> WebRequest::Process(Task<HttpResponse> exchange, std::function<void()> callback) {
    const HttpResponse aborted{.failure = HttpResponse::Failure::Network, .error = "The request was aborted."};
    _answer = (co_await exchange.SuppressCancellation()).value_or(aborted);
    _response = {DecodeBody(std::exchange(_answer.body, {})), _answer.error, _answer.status, _answer.Succeeded()};

    const Ref self(this);
    _response->success ? Succeeded() : Failed();
    if (self) Executed();
    if (self && callback) callback();
}

}  // namespace Helvanta::Web
