#include "engine/net/Http.h"

#include <fmt/format.h>

#include <future>
#include <thread>

#include "engine/core/Strings.h"
#include "engine/net/HttpTransfer.h"

namespace {

// A line break in any of these would let the text add headers of its own.
void CheckWellFormed(const HttpRequest& request) {
    if (!HttpTransfer::IsHttpUrl(request.url)) throw std::invalid_argument("The URL is not a valid http or https URL");
    if (request.method.empty() || !std::ranges::all_of(request.method, Strings::IsAsciiLetter))
        throw std::invalid_argument("The HTTP method is not valid");
    for (const auto& [name, value] : request.headers) {
        if (name.empty() || name.find_first_of(": \r\n") != name.npos || value.find_first_of("\r\n") != value.npos)
            throw std::invalid_argument(fmt::format("The HTTP header \"{}\" is not valid", name));
    }
}

Task<HttpResponse> Transfer(HttpRequest request, CancellationToken token, std::function<void(float)> onProgress) {
    std::atomic<float> progress = 0;
    std::packaged_task job([&](const std::stop_token& stop) { return HttpTransfer::Run(request, stop, progress); });
    std::future<HttpResponse> response = job.get_future();
    // Declared last: however this coroutine ends, the thread is stopped and joined before what it uses goes.
    const std::jthread thread(std::move(job));

    float reported = 0;
    for (bool done = false; !done;) {
        co_await NextFrame(token);
        done = response.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        if (const float now = progress; onProgress && now != reported) onProgress(reported = now);
    }
    co_return response.get();
}

}  // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (Strings::EqualsIgnoreCase(key, name)) return value;
    }
    return {};
}

Task<HttpResponse> Http::Send(HttpRequest request, CancellationToken token, std::function<void(float)> onProgress) {
    CheckWellFormed(request);
    return Transfer(std::move(request), std::move(token), std::move(onProgress));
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
