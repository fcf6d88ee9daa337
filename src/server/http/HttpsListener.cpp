#include "server/http/HttpsListener.h"

#include <fmt/format.h>
#include <httplib.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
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
// read at a time, and of connections that idled past their keep-alive. A connection is followed from its TLS handshake
// until its TLS state is freed: it has the time of one request to send its first request whole; none while a request
// is answered; the keep-alive after the answer; and the time of one request again from the first bytes of the next.
// While connections wait for a thread and none is free, the ones answered longest ago give way, one for each: at once
// when idle, or as soon as their answer has gone. One that comes to idle later gives way then, so no newcomer is left
// waiting for an idle phone's keep-alive.
class SlowClientCutter {
public:
    struct Connection {
        SlowClientCutter* cutter;
        const SSL* ssl;
        int socket;
        // Nothing while a request is being answered.
        std::optional<Clock::time_point> deadline;
        // Since its last answer was made, until the next request begins.
        std::optional<Clock::time_point> idleSince;
        // Its answer has gone and it waits for the next request.
        bool resting = false;
        // Chosen to make room while its answer was still going out: it is shut once the answer has gone.
        bool givingWay = false;
        bool cut = false;
    };

    SlowClientCutter(Clock::duration requestTime, Clock::duration keepAlive)
        : _requestTime(requestTime), _keepAlive(keepAlive), _thread([this] { Watch(); }) {}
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
        SSL_CTX_set_msg_callback(&context, &OnRecord);
    }

    // On the thread that serves the connection: while its request is answered, it has no deadline; once the answer
    // is made, it counts as idle from then; once the answer has gone, it rests until the next request or its end.
    void Busy() {
        const std::lock_guard lock(_mutex);
        if (!Mine(current)) return;
        current->deadline.reset();
        current->idleSince.reset();
        current->resting = false;
    }
    void Answered() {
        const std::lock_guard lock(_mutex);
        if (Mine(current)) current->idleSince = Clock::now();
    }
    void Idle() {
        const std::lock_guard lock(_mutex);
        if (!Mine(current)) return;
        current->deadline = Clock::now() + (_draining ? DrainTime : _keepAlive);
        if (!current->idleSince) current->idleSince = Clock::now();
        current->resting = true;
        if (current->givingWay) Shut(*current);
        MakeRoom();
    }
    // From now on a connection is closed once its answer has gone, and an idle one at once, so that stopping waits
    // for no client.
    void Drain() {
        const std::lock_guard lock(_mutex);
        _draining = true;
        for (Connection* connection : _connections) {
            if (connection->deadline) connection->deadline = Clock::now();
        }
    }
    // On the thread that serves the connection, once an answer has gone: waits for the next request to begin, or for
    // the connection to be cut (at the keep-alive's end, to make room, or to stop). The library's own wait between
    // requests would wake the thread every few milliseconds, which a crowd of idle phones turns into cores' worth.
    void AwaitNextRequest() {
        Connection* connection = current;
        if (!connection || connection->cutter != this || SSL_pending(connection->ssl) > 0) return;
        pollfd waiting{.fd = connection->socket, .events = POLLIN};
        const auto backstop =
            std::chrono::duration_cast<std::chrono::milliseconds>(_keepAlive + std::chrono::seconds(1));
        while (::poll(&waiting, 1, static_cast<int>(backstop.count())) < 0 && errno == EINTR) {
        }
    }
    // Shuts this thread's connection once its answer has gone.
    void Close() {
        const std::lock_guard lock(_mutex);
        if (Mine(current) && !current->cut) Shut(*current);
    }
    // Told by the threads how many connections wait for one of them; idle connections give way to as many.
    void Crowded(std::size_t newcomers) {
        const std::lock_guard lock(_mutex);
        _newcomers = newcomers;
        MakeRoom();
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
        auto* connection = new Connection{cutter, ssl, SSL_get_fd(ssl), Clock::now() + cutter->_requestTime};
        {
            const std::lock_guard lock(cutter->_mutex);
            cutter->_connections.insert(connection);
        }
        // OpenSSL hands the callback a const state that it lets us attach data to all the same.
        SSL_set_ex_data(const_cast<SSL*>(ssl), ConnectionIndex(), connection);
        current = connection;
    }

    // Told of every record that arrives: the first after an answer begins the next request, which from then on has
    // the time of one request to arrive whole.
    static void OnRecord(int sent, int, int type, const void* bytes, std::size_t size, SSL* ssl, void*) {
        if (sent || type != SSL3_RT_HEADER || size < 1 ||
            static_cast<const unsigned char*>(bytes)[0] != SSL3_RT_APPLICATION_DATA)
            return;
        auto* connection = static_cast<Connection*>(SSL_get_ex_data(ssl, ConnectionIndex()));
        if (!connection) return;
        SlowClientCutter& cutter = *connection->cutter;
        const std::lock_guard lock(cutter._mutex);
        if (!connection->idleSince) return;
        connection->idleSince.reset();
        connection->resting = false;
        connection->deadline = Clock::now() + (cutter._draining ? DrainTime : cutter._requestTime);
        // Busy again before it was shut: another gives way instead.
        if (std::exchange(connection->givingWay, false)) cutter.MakeRoom();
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

    bool Mine(const Connection* connection) const { return connection && connection->cutter == this; }

    static void Shut(Connection& connection) {
        connection.cut = true;
        ::shutdown(connection.socket, SHUT_RDWR);
    }

    // With the lock held: until as many connections are on their way out as newcomers wait, the one answered longest
    // ago gives way, at once when it rests, else as soon as its answer has gone. Each one shut frees its thread.
    void MakeRoom() {
        if (_newcomers == 0) return;
        std::size_t leaving = 0;
        for (const Connection* connection : _connections) leaving += connection->cut || connection->givingWay;
        while (leaving < _newcomers) {
            Connection* longest = nullptr;
            for (Connection* connection : _connections) {
                if (connection->cut || connection->givingWay || !connection->idleSince) continue;
                if (!longest || *connection->idleSince < *longest->idleSince) longest = connection;
            }
            if (!longest) return;
            if (longest->resting)
                Shut(*longest);
            else
                longest->givingWay = true;
            ++leaving;
        }
    }

    void Watch() {
        std::unique_lock lock(_mutex);
        while (!_wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return _stopping; })) {
            const Clock::time_point now = Clock::now();
            for (Connection* connection : _connections) {
                if (connection->cut || !connection->deadline || *connection->deadline > now) continue;
                Shut(*connection);
                if (!_draining && !connection->idleSince)
                    EngineLog::Info("[service] cut off a client that was too slow to send its request");
            }
        }
    }

    // Long enough for an answer to leave.
    static constexpr Clock::duration DrainTime = std::chrono::milliseconds(200);
    // The connection that this thread serves.
    static thread_local Connection* current;

    const Clock::duration _requestTime;
    const Clock::duration _keepAlive;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    std::atomic<bool> _draining = false;
    std::set<Connection*> _connections;
    // Connections waiting for a thread, as the threads last told.
    std::size_t _newcomers = 0;
    std::thread _thread;
};

thread_local SlowClientCutter::Connection* SlowClientCutter::current = nullptr;

// The threads that serve the connections, one each, made as they are first needed, up to a limit. Connections that
// find every thread taken wait for one; the threads tell how many wait, each time that changes, so that idle
// connections are closed for them meanwhile.
class ConnectionThreads final : public httplib::TaskQueue {
public:
    ConnectionThreads(std::size_t most, std::function<void(std::size_t)> crowded)
        : _most(most), _crowded(std::move(crowded)) {}
    ~ConnectionThreads() override { shutdown(); }

    void enqueue(std::function<void()> job) override {
        const std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
        if (_jobs.size() <= _free) {
            _wake.notify_one();
        } else if (_threads.size() < _most) {
            ++_free;
            _threads.emplace_back([this] { Work(); });
        }
        TellWaiting();
    }

    void shutdown() override {
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        for (std::thread& thread : _threads)
            if (thread.joinable()) thread.join();
    }

private:
    void Work() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return !_jobs.empty() || _stopping; });
            if (_jobs.empty()) return;
            std::function<void()> job = std::move(_jobs.front());
            _jobs.pop_front();
            --_free;
            TellWaiting();
            lock.unlock();
            job();
            lock.lock();
            ++_free;
        }
    }

    // With the lock held, so that what was told last is what holds.
    void TellWaiting() {
        const std::size_t waiting = _jobs.size() > _free ? _jobs.size() - _free : 0;
        if (waiting != _told) _crowded(waiting);
        _told = waiting;
    }

    const std::size_t _most;
    const std::function<void(std::size_t)> _crowded;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    std::vector<std::thread> _threads;
    // Threads not serving a connection: waiting for one, or just made.
    std::size_t _free = 0;
    // How many connections waited for a thread when the cutter was last told.
    std::size_t _told = 0;
    bool _stopping = false;
};

// What this thread knows of the request in hand, for its log line and its route.
struct LogLine {
    Clock::time_point start;
    std::string bodyEncoding;
    std::vector<std::string> contentTypes;
    std::string account;
    std::optional<int> code;
    // Whether a route answered it; otherwise the library refused a request that it could not read.
    bool answered = false;
};
thread_local LogLine logLine;

}  // namespace

struct HttpsListener::State {
    State(const Routes& routes, Limits limits)
        : routes(routes), limits(limits), cutter(limits.requestTime, limits.keepAlive) {}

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
        logLine.answered = true;
        Reply reply = Dispatch(in);
        cutter.Answered();
        logLine.account = std::move(reply.account);
        logLine.code = reply.code;
        out.status = reply.status;
        for (const auto& [name, value] : reply.headers) out.set_header(name, value);
        out.set_content(std::move(reply.body), reply.contentType);
    }

    Reply Dispatch(const httplib::Request& in) const {
        if (failed) return Reply::Text(503, "The service could not start");
        const Routes::Handler* handler = routes.Find(in.method, in.path);
        if (!handler) return Reply::Text(404, "Nothing is here");
        std::optional<std::string> body = DecodeRequestBody(logLine.bodyEncoding, in.body, limits.bodyBytes);
        if (!body) return Reply::Text(400, "The body cannot be read");

        Request request{.method = in.method, .path = in.path, .body = std::move(*body), .peer = in.remote_addr};
        for (const auto& [name, value] : in.headers) request.headers.emplace(Strings::ToLower(name), value);
        for (const std::string& type : logLine.contentTypes) request.headers.emplace("content-type", type);
        for (const auto& [name, value] : in.params) request.query.emplace(name, value);
        try {
            return (*handler)(request);
        } catch (...) {
            EngineLog::Exception(fmt::format("[service] {} {}", in.method, routes.Loggable(in.path)));
            return Reply::Text(500, "The service failed");
        }
    }

    // Called once the answer has gone, on the connection's thread, which then waits for the next request.
    void Log(const httplib::Request& request, const httplib::Response& response) {
        const double milliseconds =
            logLine.start == Clock::time_point()
                ? 0.0
                : std::chrono::duration<double, std::milli>(Clock::now() - logLine.start).count();
        const std::string what =
            request.method.empty() ? "(unreadable)" : request.method + " " + routes.Loggable(request.path);
        EngineLog::Info(fmt::format("[service] {} {}{} account {} {:.1f} ms", what, response.status,
                                    logLine.code ? fmt::format(" code {}", *logLine.code) : "",
                                    logLine.account.empty() ? "-" : logLine.account, milliseconds));
        // After a request that could not be read whole, what follows on the connection is no request either.
        if (!std::exchange(logLine, {}).answered) return cutter.Close();
        cutter.Idle();
        if (response.get_header_value("Connection") != "close") cutter.AwaitNextRequest();
    }

    const Routes& routes;
    const Limits limits;
    SlowClientCutter cutter;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    std::atomic<bool> failed = false;
    // The socket that the connections arrive on.
    int acceptSocket = -1;
    std::mutex mutex;
    bool stopping = false;
    bool listening = false;
};

HttpsListener::HttpsListener(const Certificate& certificate, const Routes& routes, Limits limits)
    : _state(std::make_unique<State>(routes, limits)) {
    State& state = *_state;
    state.server = std::make_unique<httplib::SSLServer>([&](SSL_CTX& context) {
        SSL_CTX_set_options(&context, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
        // An idle connection holds no buffers: a crowd of phones between their calls costs little memory.
        SSL_CTX_set_mode(&context, SSL_MODE_RELEASE_BUFFERS);
        // The two key exchanges that every client offers and that cost a handshake least; a system's defaults may
        // put a slower one first, which made each new connection cost the service milliseconds of processor.
        SSL_CTX_set1_groups_list(&context, "X25519:P-256");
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
    server.new_task_queue = [&state, threads = limits.threads] {
        return new ConnectionThreads(static_cast<std::size_t>(std::max(threads, 1)),
                                     [&state](std::size_t waiting) { state.cutter.Crowded(waiting); });
    };
    server.set_payload_max_length(limits.bodyBytes);
    server.set_read_timeout(limits.ioTimeout);
    server.set_write_timeout(limits.ioTimeout);
    // The cutter closes an idle connection at its keep-alive; the library's own wait is only a backstop.
    server.set_keep_alive_timeout(limits.keepAlive.count() + 1);
    server.set_keep_alive_max_count(100'000);
    // An answer goes out whole at once; waiting to fill a packet would cost each request a delayed acknowledgement.
    server.set_tcp_nodelay(true);
    // The library's own options let a second service bind a port that one listens on, and the two would then share
    // the games' connections, each over a database of its own. The address alone may be reused, so that a service
    // started again at once after a kill still binds while the connections of the last one wind down.
    server.set_socket_options([&state](socket_t socket) {
        const int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        state.acceptSocket = socket;
    });
    server.set_pre_routing_handler(&State::BeforeReading);
    const httplib::Server::Handler answer = [&state](const auto& in, auto& out) { state.Answer(in, out); };
    server.Get(".*", answer).Post(".*", answer).Put(".*", answer);
    server.set_logger([&state](const auto& in, const auto& out) { state.Log(in, out); });
}

HttpsListener::~HttpsListener() { Stop(); }

int HttpsListener::Bind(const std::string& host, int port) {
    httplib::SSLServer& server = *_state->server;
    errno = 0;
    const int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    if (bound < 0) {
        // The system's reason (a port that another program holds, an address that is not this machine's) is what
        // whoever started the service needs to mend it.
        const int reason = errno;
        throw std::runtime_error(fmt::format("The service cannot listen on {}:{}{}", host, port,
                                             reason ? std::string(": ") + std::strerror(reason) : std::string()));
    }
    // The library keeps a line of five connections waiting to be taken; past that the system drops a new one, which
    // tries again only a second later. A crowd of phones arriving at once needs a longer line. Listening again on the
    // same socket only sets its length.
    if (_state->acceptSocket >= 0) ::listen(_state->acceptSocket, SOMAXCONN);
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
