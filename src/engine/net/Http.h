#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/async/Task.h"

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpResponse;

struct HttpRequest {
    std::string url;
    std::string method = "GET";
    HttpHeaders headers;
    std::optional<std::string> body;
    // Limits on the whole exchange, and on a stretch in which no byte arrives; 0 means none.
    double timeoutSeconds = 0;
    double stallSeconds = 0;
    // Accepts compressed answers and unpacks them.
    bool decompress = false;
    // Takes the body in place of the response. The file is only touched by a download that succeeds.
    std::filesystem::path downloadTo;
    // The most bytes of the body, unpacked, kept or written: an answer that runs past it fails, so that a server, or
    // anyone on the way, cannot fill the memory or the disk. 0 means DefaultMaxBytes.
    std::uint64_t maxBytes = 0;
    static constexpr std::uint64_t DefaultMaxBytes = std::uint64_t{16} << 20;
    // Refuses a plain http URL, as every client of the game's own service does.
    bool secureOnly = false;
    // Off: a redirect is the response, with its Location header.
    bool followRedirects = true;
    // Runs on the network thread just before the exchange starts, for what is slow to make (a packed body, say): it may
    // set the body and the headers. If it throws, the exchange fails as a network failure with its message.
    std::function<void(HttpRequest&)> prepare;
    // Runs on the network thread once an exchange has ended with a 2xx status, before its answer goes to the main
    // thread, for what is slow to read there (a parsed reply, say). What it throws is dropped, and the answer goes as
    // it came.
    std::function<void(const HttpResponse&)> finish;
};

struct HttpResponse {
    enum class Failure { None, Network, Timeout, Storage };

    // The exchange went through, and its status is 2xx.
    bool Succeeded() const { return failure == Failure::None && status >= 200 && status < 300; }
    // Names match in any case.
    std::optional<std::string> Header(std::string_view name) const;

    // 0 if no answer came.
    int status = 0;
    HttpHeaders headers;
    std::string body;
    Failure failure = Failure::None;
    // A sentence on what went wrong, be it only the status; empty on success.
    std::string error;
    std::error_code storageError;
};

// A response on its way to the one caller that takes it: it moves at each hand-over instead of being copied.
struct HttpAnswer {
    explicit HttpAnswer(HttpResponse taken) : response(std::move(taken)) {}
    HttpAnswer(HttpAnswer&&) = default;
    HttpAnswer& operator=(HttpAnswer&&) = default;
    HttpAnswer(const HttpAnswer&) = delete;
    HttpAnswer& operator=(const HttpAnswer&) = delete;

    HttpResponse response;
};

// HTTP and HTTPS, with redirects followed. Certificates are checked against the system's authorities and the one
// certificate of the ServiceAddress, if it names one. Every exchange runs on the engine's net worker.
namespace Http {

// The answer comes on the main thread in a later frame, never inside the call. A failure is a response, not an
// exception. Only a malformed URL, method or header throws std::invalid_argument, and does so at once. The progress,
// from 0 to 1, is reported on the main thread where the length is known.
Task<HttpResponse> Send(HttpRequest request, CancellationToken token = {}, std::function<void(float)> onProgress = {});
// The same, for a caller that awaits the answer once and keeps it: nothing copies it on its way.
Task<HttpAnswer> SendForOne(HttpRequest request, CancellationToken token = {});

// Opens a connection to the server of `url` and checks its certificate without sending a request, so that the first
// exchange with it finds the authorities read. True once that is done; false if the server cannot be reached or its
// certificate is not trusted. Nobody needs to wait for it.
Task<bool> Prepare(std::string url);

// Percent-encodes everything but the unreserved characters of RFC 3986.
std::string EscapeData(std::string_view text);

}  // namespace Http
