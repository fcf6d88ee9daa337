#include "engine/net/Http.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Strings.h"
#include "engine/net/HttpTransfer.h"
#include "engine/net/NetWorker.h"
#include "engine/net/ServiceAddress.h"

namespace {

// A line break in any of these would let the text add headers of its own.
void CheckWellFormed(const HttpRequest& request) {
    if (!HttpTransfer::IsHttpUrl(request.url)) throw std::invalid_argument("The URL is not a valid http or https URL");
    if (request.method.empty() || !std::ranges::all_of(request.method, Strings::IsAsciiLetter))
        throw std::invalid_argument("The HTTP method is not valid");
    HttpTransfer::CheckHeaders(request.headers);
}

// The service's certificate as the transfers share it: a path's copy parses it into its parts again, on the frame
// that sends the call. Made anew only when the address names another one.
std::shared_ptr<const std::filesystem::path> TrustedCertificate() {
    thread_local auto shared = std::make_shared<const std::filesystem::path>();
    const auto* address = Engine::Find<ServiceAddress>();
    if (!address) return shared->empty() ? shared : shared = std::make_shared<const std::filesystem::path>();
    if (shared->native() != address->trustedCertificate.native())
        shared = std::make_shared<const std::filesystem::path>(address->trustedCertificate);
    return shared;
}

// What a transfer yields: the response, or the answer that carries it.
template <class Result>
Result Yield(HttpAnswer answer) {
    if constexpr (std::is_same_v<Result, HttpAnswer>) {
        return answer;
    } else {
        return std::move(answer.response);
    }
}

template <class Result>
Task<Result> Transfer(std::shared_ptr<HttpTransfer> transfer, Task<HttpAnswer> answer, CancellationToken token,
                      std::function<void(float)> onProgress) {
    // However this ends, an exchange that nobody waits for any more is stopped.
    const ScopeExit abort([&transfer] {
        if (auto* worker = Engine::Find<NetWorker>(); worker && !transfer->Done()) worker->Abort(*transfer);
    });
    if (!onProgress) co_return Yield<Result>(co_await answer.WithCancellation(token));

    float reported = 0;
    const auto report = [&] {
        if (const float now = transfer->Progress(); now != reported) onProgress(reported = now);
    };
    while (!answer.IsCompleted()) {
        co_await NextFrame(token);
        report();
    }
    report();
    co_return Yield<Result>(answer.Result());
}

template <class Result>
Task<Result> Refuse(std::string error, CancellationToken token) {
    co_await NextFrame(token);
    co_return Yield<Result>(
        HttpAnswer(HttpResponse{.failure = HttpResponse::Failure::Network, .error = std::move(error)}));
}

template <class Result>
Task<Result> Start(HttpRequest request, CancellationToken token, std::function<void(float)> onProgress) {
    CheckWellFormed(request);
    if (request.secureOnly && !Strings::StartsWithIgnoreCase(request.url, "https://"))
        return Refuse<Result>("Plain HTTP is refused.", std::move(token));
    const auto transfer = std::make_shared<HttpTransfer>(std::move(request), TrustedCertificate());
    const TaskCompletionSource<HttpAnswer> answer;
    Engine::Get<NetWorker>().Run(transfer,
                                 [transfer, answer] { answer.TrySetResult(HttpAnswer(transfer->TakeResponse())); });
    return Transfer<Result>(transfer, answer.GetTask(), std::move(token), std::move(onProgress));
}

}  // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (Strings::EqualsIgnoreCase(key, name)) return value;
    }
    return {};
}

Task<HttpResponse> Http::Send(HttpRequest request, CancellationToken token, std::function<void(float)> onProgress) {
    return Start<HttpResponse>(std::move(request), std::move(token), std::move(onProgress));
}

Task<HttpAnswer> Http::SendForOne(HttpRequest request, CancellationToken token) {
    return Start<HttpAnswer>(std::move(request), std::move(token), {});
}

Task<bool> Http::Prepare(std::string url) {
    HttpRequest request{.url = std::move(url)};
    CheckWellFormed(request);
    const auto transfer =
        std::make_shared<HttpTransfer>(std::move(request), TrustedCertificate(), HttpTransfer::Kind::ConnectOnly);
    const TaskCompletionSource<bool> connected;
    Engine::Get<NetWorker>().Run(transfer, [transfer, connected] {
        connected.TrySetResult(transfer->TakeResponse().failure == HttpResponse::Failure::None);
    });
    return connected.GetTask();
}

std::string Http::EscapeData(std::string_view text) {
    std::string escaped;
    for (const char byte : text) {
        if (Strings::IsAsciiLetter(byte) || Strings::IsDigit(byte) || Strings::Contains("-._~", {&byte, 1})) {
            escaped += byte;
        } else {
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(byte));
        }
    }
    return escaped;
}
