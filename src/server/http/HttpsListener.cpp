#include "server/http/HttpsListener.h"

#include <fmt/format.h>
#include <httplib.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "server/http/RequestBody.h"

namespace {

using Clock = std::chrono::steady_clock;

// Shuts the sockets of clients that take too long over a request, which the library would otherwise wait for one
// read at a time. A connection is followed from its TLS handshake until its TLS state is freed.
class SlowClientCutter {
public:
    struct Connection {
        SlowClientCutter* cutter;
        int socket;
        // Nothing while a request is being answered.
        std::optional<Clock::time_point> deadline;
        bool cut = false;
    };

    explicit SlowClientCutter(Clock::duration requestTime) : _requestTime(requestTime), _thread([this] { Watch(); }) {}
    ~SlowClientCutter() {
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        _thread.join();
    }

    // Installs the cutter on the TLS context that every connection of the listener comes from.
    void Install(SSL_CTX& context) {
        SSL_CTX_set_ex_data(&context, ContextIndex(), this);
        SSL_CTX_set_info_callback(&context, &OnTlsState);
    }

    // On the thread that serves the connection: while its request is answered, it has no deadline; from the answer
    // on, it has the time of one request again.
    void Busy() { SetDeadline(std::nullopt); }
    void Idle() { SetDeadline(Clock::now() + (_draining ? DrainTime : _requestTime)); }
    // From now on a connection is closed once its answer has gone, and an idle one at once, so that stopping waits
    // for no client.
    void Drain() {
        const std::lock_guard lock(_mutex);
        _draining = true;
        for (Connection* connection : _connections) {
            if (connection->deadline) connection->deadline = Clock::now();
        }
    }

private:
    static int ContextIndex() {
        static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
        return index;
    }
    static int ConnectionIndex() {
        static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, &Forget);
        return index;
    }

    static void OnTlsState(const SSL* ssl, int where, int) {
        if (!(where & SSL_CB_HANDSHAKE_START) || SSL_get_ex_data(ssl, ConnectionIndex())) return;
        auto* cutter = static_cast<SlowClientCutter*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), ContextIndex()));
        auto* connection = new Connection{cutter, SSL_get_fd(ssl), Clock::now() + cutter->_requestTime};
        {
            const std::lock_guard lock(cutter->_mutex);
            cutter->_connections.insert(connection);
        }
        // OpenSSL hands the callback a const state that it lets us attach data to all the same.
        SSL_set_ex_data(const_cast<SSL*>(ssl), ConnectionIndex(), connection);
        current = connection;
    }

    static void Forget(void*, void* pointer, CRYPTO_EX_DATA*, int, long, void*) {
        auto* connection = static_cast<Connection*>(pointer);
        if (!connection) return;
        {
            const std::lock_guard lock(connection->cutter->_mutex);
            connection->cutter->_connections.erase(connection);
        }
        if (current == connection) current = nullptr;
        delete connection;
    }

    void SetDeadline(std::optional<Clock::time_point> deadline) {
        const std::lock_guard lock(_mutex);
        if (current && current->cutter == this) current->deadline = deadline;
    }

    void Watch() {
        std::unique_lock lock(_mutex);
        while (!_wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return _stopping; })) {
            const Clock::time_point now = Clock::now();
            for (Connection* connection : _connections) {
                if (connection->cut || !connection->deadline || *connection->deadline > now) continue;
                connection->cut = true;
                ::shutdown(connection->socket, SHUT_RDWR);
                if (!_draining) EngineLog::Info("[service] cut off a client that was too slow to send its request");
            }
        }
    }

    // Long enough for an answer to leave.
    static constexpr Clock::duration DrainTime = std::chrono::milliseconds(200);
    // The connection that this thread serves.
    static thread_local Connection* current;

    const Clock::duration _requestTime;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    std::atomic<bool> _draining = false;
    std::set<Connection*> _connections;
    std::thread _thread;
};

thread_local SlowClientCutter::Connection* SlowClientCutter::current = nullptr;

// What this thread knows of the request in hand, for its log line and its route.
struct LogLine {
    Clock::time_point start;
    std::string bodyEncoding;
    std::vector<std::string> contentTypes;
    std::string account;
    std::optional<int> code;
};
thread_local LogLine logLine;

}  // namespace

struct HttpsListener::State {
    State(const Routes& routes, Limits limits) : routes(routes), limits(limits), cutter(limits.requestTime) {}

    // The library would unpack a compressed body without bound before we see it; so the header is taken away here,
    // and the body unpacked by our own reader within the limit. It would also refuse a form longer than 8 KB, a
    // save's whole document for one, and read the form itself, which is no use to us: the routes read their forms
    // from the body, packed or not. So the form's type goes too, and comes back before the route sees the request.
    static httplib::Server::HandlerResponse BeforeReading(const httplib::Request& request, httplib::Response&) {
        logLine = {.start = Clock::now()};
        auto& headers = const_cast<httplib::Request&>(request).headers;
        // Every one of them: a second would be unpacked all the same. More than one encoding is none that we read.
        const auto [first, last] = headers.equal_range("Content-Encoding");
        for (auto encoding = first; encoding != last; ++encoding)
            logLine.bodyEncoding += (logLine.bodyEncoding.empty() ? "" : ", ") + encoding->second;
        headers.erase(first, last);
        const auto [firstType, lastType] = headers.equal_range("Content-Type");
        for (auto type = firstType; type != lastType; ++type) logLine.contentTypes.push_back(type->second);
        headers.erase(firstType, lastType);
        return httplib::Server::HandlerResponse::Unhandled;
    }

    void Answer(const httplib::Request& in, httplib::Response& out) {
        cutter.Busy();
        Reply reply = Dispatch(in);
        logLine.account = std::move(reply.account);
        logLine.code = reply.code;
        out.status = reply.status;
        out.set_content(std::move(reply.body), reply.contentType);
        cutter.Idle();
    }

    Reply Dispatch(const httplib::Request& in) const {
        if (failed) return Reply::Text(503, "The service could not start");
        const Routes::Handler* handler = routes.Find(in.method, in.path);
        if (!handler) return Reply::Text(404, "Nothing is here");
        std::optional<std::string> body = DecodeRequestBody(logLine.bodyEncoding, in.body, limits.bodyBytes);
        if (!body) return Reply::Text(400, "The body cannot be read");

        Request request{.method = in.method, .path = in.path, .body = std::move(*body)};
        for (const auto& [name, value] : in.headers) request.headers.emplace(Strings::ToLower(name), value);
        for (const std::string& type : logLine.contentTypes) request.headers.emplace("content-type", type);
        for (const auto& [name, value] : in.params) request.query.emplace(name, value);
        try {
            return (*handler)(request);
        } catch (...) {
            EngineLog::Exception(fmt::format("[service] {} {}", in.method, in.path));
            return Reply::Text(500, "The service failed");
        }
    }

    static void Log(const httplib::Request& request, const httplib::Response& response) {
        const double milliseconds =
            logLine.start == Clock::time_point()
                ? 0.0
                : std::chrono::duration<double, std::milli>(Clock::now() - logLine.start).count();
        const std::string what = request.method.empty() ? "(unreadable)" : request.method + " " + request.path;
        EngineLog::Info(fmt::format("[service] {} {}{} account {} {:.1f} ms", what, response.status,
                                    logLine.code ? fmt::format(" code {}", *logLine.code) : "",
                                    logLine.account.empty() ? "-" : logLine.account, milliseconds));
        logLine = {};
    }

    const Routes& routes;
    const Limits limits;
    SlowClientCutter cutter;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    std::atomic<bool> failed = false;
    std::mutex mutex;
    bool stopping = false;
    bool listening = false;
};

HttpsListener::HttpsListener(const Certificate& certificate, const Routes& routes, Limits limits)
    : _state(std::make_unique<State>(routes, limits)) {
    State& state = *_state;
    state.server = std::make_unique<httplib::SSLServer>([&](SSL_CTX& context) {
        SSL_CTX_set_options(&context, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
        state.cutter.Install(context);
        return SSL_CTX_set_min_proto_version(&context, TLS1_2_VERSION) == 1 &&
               SSL_CTX_use_certificate_chain_file(&context, certificate.certificateFile.c_str()) == 1 &&
               SSL_CTX_use_PrivateKey_file(&context, certificate.keyFile.c_str(), SSL_FILETYPE_PEM) == 1 &&
               SSL_CTX_check_private_key(&context) == 1;
    });
    if (!state.server->is_valid())
        throw std::runtime_error(
            fmt::format("The service's certificate {} cannot be used", certificate.certificateFile.string()));

    httplib::SSLServer& server = *state.server;
    server.new_task_queue = [threads = limits.threads] {
        return new httplib::ThreadPool(static_cast<std::size_t>(threads));
    };
    server.set_payload_max_length(limits.bodyBytes);
    server.set_read_timeout(limits.ioTimeout);
    server.set_write_timeout(limits.ioTimeout);
    server.set_keep_alive_timeout(std::min(limits.keepAlive.count(), limits.requestTime.count()));
    server.set_keep_alive_max_count(100'000);
    // An answer goes out whole at once; waiting to fill a packet would cost each request a delayed acknowledgement.
    server.set_tcp_nodelay(true);
    server.set_pre_routing_handler(&State::BeforeReading);
    const httplib::Server::Handler answer = [&state](const auto& in, auto& out) { state.Answer(in, out); };
    server.Get(".*", answer).Post(".*", answer).Put(".*", answer);
    server.set_logger(&State::Log);
}

HttpsListener::~HttpsListener() { Stop(); }

int HttpsListener::Bind(const std::string& host, int port) {
    httplib::SSLServer& server = *_state->server;
    const int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    if (bound < 0) throw std::runtime_error(fmt::format("The service cannot listen on {}:{}", host, port));
    return bound;
}

std::future<void> HttpsListener::Serve(std::function<void()> prepare) {
    std::promise<void> prepared;
    std::future<void> result = prepared.get_future();
    _state->thread =
        std::thread([&state = *_state, prepare = std::move(prepare), prepared = std::move(prepared)]() mutable {
            try {
                prepare();
                prepared.set_value();
            } catch (...) {
                EngineLog::Exception("The service could not start");
                state.failed = true;
                prepared.set_exception(std::current_exception());
            }
            {
                const std::lock_guard lock(state.mutex);
                if (state.stopping) return;
                state.listening = true;
            }
            state.server->listen_after_bind();
        });
    return result;
}

void HttpsListener::Stop() {
    if (!_state->thread.joinable()) return;
    bool listening = false;
    {
        const std::lock_guard lock(_state->mutex);
        _state->stopping = true;
        listening = _state->listening;
    }
    _state->cutter.Drain();
    // The library stops only a server that has begun to run.
    while (listening && !_state->server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (listening) _state->server->stop();
    _state->thread.join();
}
