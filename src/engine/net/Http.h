#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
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

class HttpTransfer;
class NetWorker;

// An exchange that leaves from another thread than the main one the moment something that it waits for is done there
// (the write of a save to the disk, say), so that the frame need not come back in between. The main thread makes it;
// then either another thread lets it go or the main thread holds it back first; and the main thread awaits the answer
// of one that left.
class HttpAhead {
public:
    // Main thread. Null while nothing can leave from elsewhere: before the net worker runs.
    static std::shared_ptr<HttpAhead> Make();
    explicit HttpAhead(NetWorker& worker);
    HttpAhead(const HttpAhead&) = delete;
    // One that left and that nobody awaits is stopped.
    ~HttpAhead();

    // Any thread, once. False where it was held back first, or cannot go: a malformed request (as Http::Send would
    // throw for), a plain http URL where only https is allowed, or a worker that is stopping.
    bool Leave(HttpRequest request);
    // Main thread: one that has not left never will. False once it left.
    bool HoldBack();
    bool HasLeft() const;
    // Main thread, once, for one that left: its answer, as Http::SendForOne gives it.
    Task<HttpAnswer> Answer(CancellationToken token = {});

private:
    enum class State { Waiting, Left, HeldBack };
    NetWorker& _worker;
    const std::filesystem::path _trustedCertificate;
    mutable std::mutex _mutex;
    State _state = State::Waiting;
    std::shared_ptr<HttpTransfer> _transfer;
    bool _awaited = false;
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
