#include "server/http/HttpsListener.h"

#include <fmt/format.h>
#include <linux/sockios.h>
#include <openssl/ssl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/resource.h>

#include <array>
#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "server/ServiceSettings.h"
#include "server/http/LogText.h"
#include "server/http/RequestBody.h"
#include "server/http/RequestHead.h"
#include "server/http/TlsSocket.h"
#include "server/http/WorkerPool.h"
#include "server/limits/Limits.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

using Parser = http::request_parser<http::string_body>;

// How long a closing connection goes on reading what its client still sends, so that the answer before it is read
// rather than lost to the client's system answering the leftover bytes with a reset.
constexpr auto Linger = std::chrono::seconds(1);
// And at most this much of it: enough for the rest of a body refused from its head, which a client on a fast network
// has mostly sent by the time the answer reaches it, whatever the bound that refused it.
constexpr std::size_t LingerBytes = 4 << 20;
// Short bursts of what is logged once per burst rather than for each connection.
constexpr auto BurstTime = std::chrono::seconds(10);
// Read at a time while a head arrives: a head that drips in takes no more than this before it is whole.
constexpr std::size_t HeadPiece = 2048;
// A chunked body's framing beside its bytes: sizes, extensions and trailers may add this much, and no more.
constexpr std::size_t FramingAllowance = 64 * 1024;
// An answer no larger than this waits for its client outside the bound of waiting answers.
constexpr std::size_t SmallAnswer = 64 * 1024;

int CoresOfThisProcess() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(CPU_COUNT(&cores), 1);
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

// The connections that this process may open, after raising its own limit as far as the system lets it.
std::size_t DescriptorsAvailable() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    return static_cast<std::size_t>(limit.rlim_cur);
}

int FromHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX decoded; a "%" that no two hex digits follow stays as it is.
std::string PercentDecoded(std::string_view text, bool plusIsSpace) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && FromHex(text[i + 1]) >= 0 && FromHex(text[i + 2]) >= 0) {
            decoded += static_cast<char>(FromHex(text[i + 1]) * 16 + FromHex(text[i + 2]));
            i += 2;
        } else {
            decoded += plusIsSpace && text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

std::map<std::string, std::string> QueryFields(std::string_view query) {
    std::map<std::string, std::string> fields;
    for (const std::string& pair : Strings::Split(query, '&', Strings::Empty::Remove)) {
        const std::size_t equals = pair.find('=');
        fields.emplace(PercentDecoded(std::string_view(pair).substr(0, equals), true),
                       equals == std::string::npos ? std::string() : PercentDecoded(pair.substr(equals + 1), true));
    }
    return fields;
}

// A header's text with no line break that could end it early.
std::string OneLine(std::string_view text) {
    std::string line(text);
    std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
    return line;
}

struct Refusal {
    int status;
    const char* text;
};

// What HTTP/1.1 lets two readers of one request read differently is refused, never guessed at: a length given twice
// or as a list, a transfer coding other than chunked alone, both a length and a coding, a version this listener does
// not speak, a request of HTTP/1.1 without its one Host, a target that is no path.
std::optional<Refusal> FramingFault(const http::request_header<>& head) {
    if (head.version() != 10 && head.version() != 11) return Refusal{505, "Only HTTP/1.1 is spoken here"};
    const auto lengths = head.count(http::field::content_length);
    const auto codings = head.count(http::field::transfer_encoding);
    if (lengths > 1 || (lengths == 1 && head[http::field::content_length].find(',') != std::string_view::npos))
        return Refusal{400, "The body's length is given more than once"};
    if (codings > 0 && (codings > 1 || lengths > 0 || head.version() == 10 ||
                        !Strings::EqualsIgnoreCase(head[http::field::transfer_encoding], "chunked")))
        return Refusal{400, "The body's framing is ambiguous"};
    if (head.version() == 11 && head.count(http::field::host) != 1)
        return Refusal{400, "A request names its host once"};
    if (!head.target().starts_with('/')) return Refusal{400, "The request's target is no path"};
    return std::nullopt;
}

// What handshakes present and accept.
std::shared_ptr<SSL_CTX> TlsContext(const Certificate& certificate) {
    const std::shared_ptr<SSL_CTX> made(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    if (!made) throw std::bad_alloc();
    SSL_CTX* context = made.get();
    SSL_CTX_set_options(context, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
    // An idle connection holds no buffers: a crowd of phones between their calls costs little memory.
    SSL_CTX_set_mode(context, SSL_MODE_RELEASE_BUFFERS);
    // A record is read with as few reads of its socket as its bytes have come in: one, mostly, rather than its header
    // and then the rest.
    SSL_CTX_set_read_ahead(context, 1);
    // The two key exchanges that every client offers and that cost a handshake least; a system's defaults may put a
    // slower one first, which made each new connection cost the service milliseconds of processor.
    SSL_CTX_set1_groups_list(context, "X25519:P-256");
    if (SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION) != 1 ||
        SSL_CTX_use_certificate_chain_file(context, certificate.chainFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context, certificate.keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(context) != 1)
        throw std::runtime_error(
            fmt::format("The service's certificate {} cannot be used", certificate.chainFile.string()));
    return made;
}

class Connection;

// What every connection of one listener shares.
struct ListenerCore {
    using Limits = HttpsListener::Limits;
    ListenerCore(const Certificate& certificate, const Routes& routes, Limits limits);

    // A reply and whether the connection ends after it.
    struct Answer {
        Reply reply;
        bool close = false;
    };
    // On a worker.
    // `route`: what answers the request, if anything does.
    Answer Respond(Request request, const std::string& encoding, const std::optional<Routes::Found>& route) const;

    // Each run by one thread alone.
    static std::vector<std::unique_ptr<asio::io_context>> Loops(int count);
    void Accept();
    void Admit(tcp::socket socket);
    void Leave(Connection* connection, const std::string& peer);
    // Room for bodies' bytes, in all and for one share of addresses.
    bool TakeBody(const std::string& share, std::uint64_t bytes);
    void GiveBody(const std::string& share, std::uint64_t bytes);
    // Whether an answer of `bytes` may wait for its client to take it; `Taken` gives them back.
    bool Hold(const std::string& peer, std::size_t bytes);
    void Taken(const std::string& peer, std::size_t bytes);
    void LeaveShare(const std::string& share);
    void FlushBursts();
    void WatchBursts();

    const Routes& routes;
    const Limits limits;
    const std::size_t mostConnections;

    std::mutex mutex;
    std::condition_variable allClosed;
    std::unordered_map<std::string, std::size_t> perAddress;
    std::unordered_map<std::string, std::size_t> waitingPerAddress;
    std::size_t waiting = 0;
    std::unordered_map<Connection*, std::weak_ptr<Connection>> connections;
    std::string lastRefused;

    std::atomic<bool> failed = false;
    std::atomic<bool> draining = false;
    // Counted between the burst log's lines.
    std::atomic<std::size_t> slowCutOff = 0;
    std::atomic<std::size_t> refusedForAddress = 0;
    std::atomic<std::size_t> refusedInAll = 0;
    std::atomic<std::size_t> unreadCutOff = 0;
    std::atomic<std::size_t> refusedUnmade = 0;
    std::atomic<std::size_t> refusedBodies = 0;

    // Bytes of bodies being read or answered, in all and by share of addresses.
    std::mutex bodiesMutex;
    std::uint64_t bodiesHeld = 0;
    std::unordered_map<std::string, std::uint64_t> bodiesByShare;

    // New handshakes' certificate, which a renewal replaces; each connection holds the one it began with.
    std::mutex tlsMutex;
    std::shared_ptr<SSL_CTX> tls;
    std::shared_ptr<SSL_CTX> Tls() {
        const std::lock_guard lock(tlsMutex);
        return tls;
    }
    // One loop for each thread that reads and writes, each with connections of its own: what arrives on a connection
    // wakes the one thread that serves it, and no loop is shared by threads that would wake each other for it.
    std::vector<std::unique_ptr<asio::io_context>> loops;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning;
    std::size_t nextLoop = 0;
    tcp::acceptor acceptor{*loops.front()};
    asio::steady_timer acceptAgain{*loops.front()};
    asio::steady_timer bursts{*loops.front()};
    WorkerPool workers;
    WorkerPool writers;
    std::vector<std::thread> ioThreads;
    std::thread preparing;
};

// One client's connection, from its TLS handshake to its close, on a strand of its own. It reads a request's head and
// body within their deadlines, hands the request to a worker, writes the answer and waits for the next request.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(ListenerCore& state, tcp::socket socket, std::string peer)
        : _state(state),
          _stream(std::move(socket), state.Tls().get()),
          _timer(_stream.get_executor()),
          _peer(std::move(peer)),
          _share(::Limits::ByAddress(_peer)),
          _buffer(state.limits.headBytes + FramingAllowance) {}
    Connection(const Connection&) = delete;
    ~Connection() {
        if (_held > 0) _state.Taken(_peer, _held);
        _parser.reset();
        GiveBack();
        _state.Leave(this, _peer);
    }

    void Start() {
        _phase = Phase::Handshake;
        Deadline(Clock::now() + _state.limits.handshakeTime);
        _stream.async_handshake([self = shared_from_this()](beast::error_code error) {
            if (error) return self->End();
            self->NextRequest(Clock::now() + self->_state.limits.requestTime);
        });
    }

    // From the listener's stop, on any thread.
    void Drain() {
        asio::post(_stream.get_executor(), [self = shared_from_this()] {
            const std::lock_guard lock(self->_answering);
            // One that reads or waits has no request in hand; one that is answered closes after its answer.
            if (self->_phase != Phase::Answering) self->End();
        });
    }

private:
    enum class Phase { Handshake, Waiting, Head, Body, Answering, Closing };

    // Past it the connection is closed, and what waits on it ends. The timer is set again only to come sooner: one
    // that would come before a later deadline comes, finds it later and waits again, so that a request and its
    // answer, each of which moves the deadline on, cost no setting and calling off of a timer in the system.
    void Deadline(Clock::time_point at) {
        _due = at;
        if (!_timerSet || _armed > at) Arm(at);
    }
    void NoDeadline() { _due = Clock::time_point::max(); }

    void Arm(Clock::time_point at) {
        _armed = at;
        _timerSet = true;
        _timer.expires_at(at);
        _timer.async_wait([connection = weak_from_this(), at](beast::error_code error) {
            if (error) return;
            if (const auto self = connection.lock()) {
                const std::lock_guard lock(self->_answering);
                // One that expired as a sooner one was set was already in line to run.
                if (self->_armed != at) return;
                self->_timerSet = false;
                if (self->_due == Clock::time_point::max()) return;
                if (Clock::now() < self->_due) return self->Arm(self->_due);
                if (self->StillTaken()) return self->Arm(self->_due);
                self->_timedOut = true;
                self->_stream.Close();
            }
        });
    }
    const HttpsListener::Limits& Limits() const { return _state.limits; }

    // `deadline`: by when the next request's head must begin to arrive; once it does, it has the time of one request.
    void NextRequest(Clock::time_point deadline) {
        if (_state.draining) return End();
        _phase = Phase::Waiting;
        _deadline = deadline;
        _head.emplace(Limits().headBytes);
        _parser.reset();
        _route.reset();
        _method.clear();
        _path.clear();
        _close = false;
        _bodyBytesRead = 0;
        _bodyLength.reset();
        // An idle connection keeps no buffer.
        if (_buffer.size() == 0) _buffer.shrink_to_fit();
        ReadHead();
    }

    std::string_view Buffered() const { return {static_cast<const char*>(_buffer.data().data()), _buffer.size()}; }

    void ReadHead() {
        if (_buffer.size() > 0 && _phase == Phase::Waiting) {
            _phase = Phase::Head;
            _started = Clock::now();
            // The first request on a connection has the time of one request from the handshake's end; a later one,
            // after its connection idled, from its first byte.
            if (_answered) _deadline = _started + Limits().requestTime;
        }
        switch (_head->Scan(Buffered())) {
            case RequestHead::State::Whole: return OnHead();
            case RequestHead::State::Malformed: return Refuse({400, "The request cannot be read"});
            case RequestHead::State::TooLarge: return Refuse({431, "The request's head is too large"});
            case RequestHead::State::Incomplete: break;
        }
        Deadline(_phase == Phase::Head ? std::min(_deadline, Clock::now() + Limits().ioTimeout) : _deadline);
        _stream.async_read_some(_buffer.prepare(HeadPiece),
                                [self = shared_from_this()](beast::error_code error, std::size_t size) {
                                    self->_buffer.commit(size);
                                    if (error) return self->Lost(error);
                                    self->ReadHead();
                                });
    }

    void OnHead() {
        _parser.emplace();
        _parser->eager(false);
        _parser->header_limit(static_cast<std::uint32_t>(Limits().headBytes + 2));
        // The body's bound is set once the route is known, so that a length past every bound is logged with the
        // request that sent it.
        _parser->body_limit(boost::none);
        beast::error_code error;
        const std::size_t used = _parser->put(asio::buffer(_buffer.data().data(), _head->Size()), error);
        if (error || !_parser->is_header_done()) return Refuse({400, "The request cannot be read"});
        _buffer.consume(used);
        const auto& head = _parser->get();
        _method = std::string(head.method_string());
        const std::string_view target = head.target();
        _target = std::string(target);
        _path = PercentDecoded(target.substr(0, target.find('?')), false);
        if (const auto fault = FramingFault(head)) return Refuse(*fault);
        _close = !head.keep_alive();

        // A body counts against its route's bound, and one that nothing answers against the smallest.
        _route = _state.routes.FindRoute(_method == "HEAD" ? "GET" : _method, _path);
        static const RouteOptions Unrouted;
        _bodyBound = Limits().BodyBytes(_route ? *_route->options : Unrouted);
        _parser->body_limit(_bodyBound);
        if (const auto length = _parser->content_length(); length && *length > _bodyBound)
            return Refuse({413, "The body is too large"});
        if (_parser->is_done()) return Dispatch();
        // Whatever a body to nothing holds, it is not read to learn that.
        if (!_route) return Refuse({404, "Nothing is here"});
        _phase = Phase::Body;
        _bodyLength = _parser->content_length();
        if (_bodyLength && !Hold(*_bodyLength)) return Busy();
        const RouteOptions& options = *_route->options;
        if (options.admits && (!_bodyLength || *_bodyLength > RouteOptions::HeadCheckBytes)) return AskAdmission();
        BeginBody();
    }

    // The route's look at the head, on a worker; the body is read only when it lets the request in.
    void AskAdmission() {
        Deadline(Clock::now() + Limits().requestTime);
        std::string encoding;
        Request head = RequestOfHead(_parser->get(), encoding);
        _state.workers.Post([self = shared_from_this(), head = std::move(head)] {
            std::optional<Reply> refused;
            try {
                refused = self->_route->options->admits(head);
            } catch (...) {
                // The whole request's answer tells.
                EngineLog::Exception(LogText("[service] the head of " + self->_state.routes.Loggable(head.path)));
            }
            if (!refused) return asio::post(self->_stream.get_executor(), [self] { self->BeginBody(); });
            const std::lock_guard lock(self->_answering);
            self->Write({std::move(*refused), true}, true);
        });
    }

    void BeginBody() {
        _bodyStarted = Clock::now();
        const std::string_view expect = _parser->get()[http::field::expect];
        if (expect.empty()) return ReadBody();
        if (!Strings::EqualsIgnoreCase(expect, "100-continue")) return Refuse({417, "Nothing else is expected"});
        static constexpr std::string_view Continue = "HTTP/1.1 100 Continue\r\n\r\n";
        Deadline(Clock::now() + Limits().ioTimeout);
        asio::async_write(_stream, asio::buffer(Continue.data(), Continue.size()),
                          [self = shared_from_this()](beast::error_code error, std::size_t) {
                              if (error) return self->End();
                              self->ReadBody();
                          });
    }

    void ReadBody() {
        // The time of one request, and a second more for each bodyBytesPerSecond of the body: all of a length given
        // ahead, or what came so far of a chunked one.
        const std::uint64_t counted = _bodyLength.value_or(_bodyBytesRead + 1);
        _deadline = _bodyStarted + Limits().requestTime +
                    std::chrono::seconds(counted / std::max<std::size_t>(Limits().bodyBytesPerSecond, 1));
        if (_bodyBytesRead > 2 * _bodyBound + FramingAllowance) return Refuse({413, "The body is too large"});
        Deadline(std::min(_deadline, Clock::now() + Limits().ioTimeout));
        http::async_read_some(
            _stream, _buffer, *_parser, [self = shared_from_this()](beast::error_code error, std::size_t size) {
                self->_bodyBytesRead += size;
                // A chunked body holds its room as it comes.
                if (!self->_bodyLength && !self->Hold(size)) return self->Busy();
                if (error == http::error::body_limit) return self->Refuse({413, "The body is too large"});
                if (error && error.category() == http::make_error_code(http::error::body_limit).category() &&
                    error != http::error::end_of_stream && error != http::error::partial_message)
                    return self->Refuse({400, "The body cannot be read"});
                if (error) return self->Lost(error);
                if (self->_parser->is_done()) return self->Dispatch();
                self->ReadBody();
            });
    }

    void Dispatch() {
        _phase = Phase::Answering;
        NoDeadline();
        http::request<http::string_body> in = _parser->release();
        _parser.reset();
        std::string encoding;
        Request request = RequestOfHead(in, encoding);
        request.body = std::move(in.body());
        const bool writes = _route && _route->options->writes;
        (writes ? _state.writers : _state.workers)
            .Post([self = shared_from_this(), request = std::move(request), encoding = std::move(encoding)]() mutable {
                ListenerCore::Answer answer = self->_state.Respond(std::move(request), encoding, self->_route);
                // The body is gone with its request.
                self->GiveBack();
                // The worker starts the answer's write itself rather than handing it back to the connection's
                // thread, which would cost each request one more wake of a sleeping thread. Nothing else of
                // the connection is under way meanwhile but its deadline and the listener's stop, which
                // wait for this.
                const std::lock_guard lock(self->_answering);
                self->Write(std::move(answer), true);
            });
    }

    // The request as the routes see it, without its body.
    Request RequestOfHead(const http::fields& fields, std::string& encoding) const {
        Request request{
            .method = _method == "HEAD" ? "GET" : _method, .path = _path, .peer = _peer, .headOnly = _method == "HEAD"};
        const std::size_t query = _target.find('?');
        if (query != std::string::npos) request.query = QueryFields(std::string_view(_target).substr(query + 1));
        for (const auto& field : fields) {
            std::string name = Strings::ToLower(field.name_string());
            // The routes see a body as it was before it was packed.
            if (name == "content-encoding")
                encoding += (encoding.empty() ? "" : ", ") + std::string(field.value());
            else
                request.headers.emplace(std::move(name), std::string(field.value()));
        }
        return request;
    }

    // Room for that many more bytes of this request's body among the bodies that the listener holds at once.
    bool Hold(std::uint64_t bytes) {
        if (!_state.TakeBody(_share, bytes)) return false;
        _bodyHeld += bytes;
        return true;
    }
    void GiveBack() {
        _state.GiveBody(_share, _bodyHeld);
        _bodyHeld = 0;
    }
    // Past the room for bodies: the client sends it again shortly, once others are through.
    void Busy() {
        ++_state.refusedBodies;
        Reply reply = Reply::Text(503, "The service is taking in too much at once: try again shortly");
        reply.headers.emplace_back("Retry-After", "5");
        Write({std::move(reply), true});
    }

    void Refuse(Refusal refusal) { Write({Reply::Text(refusal.status, refusal.text), true}); }

    // `now`: on a worker, which goes on to wait for the next request itself when the socket takes the whole answer
    // at once, as it mostly does, so that the connection's own thread is woken only by what the client sends next.
    void Write(ListenerCore::Answer answer, bool now = false) {
        _phase = Phase::Answering;
        _answered = true;
        _close = _close || answer.close || _state.draining;
        _status = answer.reply.status;
        _code = answer.reply.code;
        _account = std::move(answer.reply.account);
        // One piece, so that it leaves in as few records and packets as it fits in.
        const auto status = static_cast<http::status>(answer.reply.status);
        _out = fmt::format("HTTP/1.1 {} {}\r\nContent-Type: {}\r\n", answer.reply.status,
                           std::string_view(http::obsolete_reason(status)), OneLine(answer.reply.contentType));
        for (const auto& [name, value] : answer.reply.headers)
            _out += fmt::format("{}: {}\r\n", OneLine(name), OneLine(value));
        if (_close) _out += "Connection: close\r\n";
        _out += fmt::format("Content-Length: {}\r\n\r\n", answer.reply.headLength.value_or(answer.reply.body.size()));
        if (_method != "HEAD") _out += answer.reply.body;
        const std::size_t written = now ? _stream.WriteNow(_out.data(), _out.size()) : 0;
        if (written == _out.size()) return Written({});
        // The whole answer stays until it has left: TLS goes on writing from the same buffer. A small one waits
        // whatever the others hold, as a connection's own buffers do.
        if (_out.size() > SmallAnswer) {
            if (!_state.Hold(_peer, _out.size())) {
                ++_state.unreadCutOff;
                Log();
                _out.clear();
                _out.shrink_to_fit();
                return End();
            }
            _held = _out.size();
        }
        // What the socket did not take leaves as the client reads it: as slowly as the floor lets it, and never
        // with a pause past `ioTimeout`, so that a phone on a poor network gets its save and a reader who stopped
        // is cut off all the same.
        const std::uint64_t rest = _out.size() - written;
        _answerDeadline = Clock::now() + Limits().ioTimeout +
                          std::chrono::seconds(rest / std::max<std::size_t>(Limits().answerBytesPerSecond, 1));
        WriteRest(written);
    }

    void WriteRest(std::size_t from) {
        _writing = true;
        _queued = Queued();
        Deadline(std::min(_answerDeadline, Clock::now() + Limits().ioTimeout));
        _stream.async_write_some(asio::buffer(_out.data() + from, _out.size() - from),
                                 [self = shared_from_this(), from](beast::error_code error, std::size_t size) {
                                     self->_writing = false;
                                     if (error) return self->Written(error);
                                     if (from + size >= self->_out.size()) return self->Written({});
                                     self->WriteRest(from + size);
                                 });
    }

    // Bytes that the system holds for the client and that the client has not taken yet.
    int Queued() {
        int queued = 0;
        return ::ioctl(_stream.Plain().native_handle(), SIOCOUTQ, &queued) == 0 ? queued : 0;
    }

    // Whether a write that waits for the socket waits on a client who goes on reading. The system wakes a writer only
    // once its buffers have drained by half, which for a phone on a slow network can take longer than `ioTimeout`:
    // an answer leaving steadily has its pause moved on while its bytes go on leaving, up to its whole deadline.
    bool StillTaken() {
        if (!_writing || !_stream.Plain().is_open()) return false;
        const int queued = Queued();
        if (queued >= _queued) return false;
        _queued = queued;
        _due = std::min(_answerDeadline, Clock::now() + Limits().ioTimeout);
        return Clock::now() < _due;
    }

    void Written(beast::error_code error) {
        if (_held > 0) _state.Taken(_peer, std::exchange(_held, 0));
        _out.clear();
        _out.shrink_to_fit();
        // Of a body refused as it came: its bytes go with the parser.
        _parser.reset();
        GiveBack();
        Log();
        if (error) return End();
        if (_close) return Close();
        NextRequest(Clock::now() + Limits().keepAlive);
    }

    void Log() const {
        const double milliseconds = _started == Clock::time_point()
                                        ? 0.0
                                        : std::chrono::duration<double, std::milli>(Clock::now() - _started).count();
        const std::string what =
            _method.empty() ? "(unreadable)" : LogText(_method + " " + _state.routes.Loggable(_path));
        EngineLog::Info(fmt::format("[service] {} {}{} account {} {:.1f} ms", what, _status,
                                    _code ? fmt::format(" code {}", *_code) : "",
                                    _account.empty() ? "-" : LogText(_account, 80), milliseconds));
    }

    // A read that failed: the client went, or was too slow and is cut off.
    void Lost(beast::error_code error) {
        if (_timedOut && (_phase == Phase::Head || _phase == Phase::Body)) ++_state.slowCutOff;
        End();
    }

    // After the last answer: no more is written, and what the client still sends is read and dropped for a moment.
    void Close() {
        _phase = Phase::Closing;
        _stream.EndSending();
        if (_state.draining) return End();
        _buffer.clear();
        _buffer.shrink_to_fit();
        _dropped = 0;
        Deadline(Clock::now() + Linger);
        Drop();
    }

    void Drop() {
        _stream.Plain().async_read_some(_buffer.prepare(HeadPiece),
                                        [self = shared_from_this()](beast::error_code error, std::size_t size) {
                                            self->_buffer.consume(self->_buffer.size());
                                            self->_dropped += size;
                                            if (error || self->_dropped > LingerBytes) return self->End();
                                            self->Drop();
                                        });
    }

    void End() {
        _phase = Phase::Closing;
        NoDeadline();
        _timer.cancel();
        _stream.Close();
    }

    ListenerCore& _state;
    // Held by a worker while it starts an answer's write, off the connection's strand, and by what may run on the
    // strand meanwhile.
    std::mutex _answering;
    TlsSocket _stream;
    asio::steady_timer _timer;
    // When the timer is set to go off, if it is, and the deadline in force (none: the largest time).
    Clock::time_point _armed;
    bool _timerSet = false;
    Clock::time_point _due = Clock::time_point::max();
    bool _timedOut = false;
    const std::string _peer;
    // The peer's share of what is bounded by address.
    const std::string _share;
    // Of the room for bodies, what this request's takes.
    std::uint64_t _bodyHeld = 0;
    beast::flat_buffer _buffer;
    Phase _phase = Phase::Handshake;
    Clock::time_point _deadline;
    Clock::time_point _answerDeadline;
    // While an answer's write waits for the socket, and what the system held for the client when it began.
    bool _writing = false;
    int _queued = 0;
    std::optional<RequestHead> _head;
    std::optional<Parser> _parser;
    std::optional<Routes::Found> _route;
    std::size_t _bodyBound = 0;
    std::string _out;
    // The size of `_out` while it waits for its client, counted against the listener's bound.
    std::size_t _held = 0;
    std::uint64_t _bodyBytesRead = 0;
    boost::optional<std::uint64_t> _bodyLength;
    std::size_t _dropped = 0;
    Clock::time_point _started;
    Clock::time_point _bodyStarted;
    // Whether an answer went out on this connection already.
    bool _answered = false;
    bool _close = false;
    // For the request's log line.
    std::string _method;
    std::string _target;
    std::string _path;
    int _status = 0;
    std::optional<int> _code;
    std::string _account;
};

}  // namespace

struct HttpsListener::State : ListenerCore {
    using ListenerCore::ListenerCore;
};

ListenerCore::ListenerCore(const Certificate& certificate, const Routes& routes, Limits limits)
    : routes(routes),
      limits(limits),
      // Room for the database's files and the process's own beside the connections.
      mostConnections(std::min(limits.connections, std::max<std::size_t>(DescriptorsAvailable(), 256) - 128)),
      loops(Loops(limits.ioThreads > 0 ? limits.ioThreads : CoresOfThisProcess())),
      workers(static_cast<std::size_t>(limits.workers > 0 ? limits.workers : CoresOfThisProcess())),
      writers(static_cast<std::size_t>(limits.writers > 0 ? limits.writers : 128)) {
    for (const auto& loop : loops) keepRunning.push_back(asio::make_work_guard(*loop));
    tls = TlsContext(certificate);
}

ListenerCore::Answer ListenerCore::Respond(Request request, const std::string& encoding,
                                           const std::optional<Routes::Found>& route) const {
    if (failed) return {Reply::Text(503, "The service could not start")};
    if (!route) return {Reply::Text(404, "Nothing is here")};
    const Routes::Handler* handler = route->handler;
    DecodedBody body = DecodeRequestBody(encoding, std::move(request.body), limits.BodyBytes(*route->options));
    if (body.outcome == DecodedBody::Outcome::TooLarge) return {Reply::Text(413, "The body is too large"), true};
    if (body.outcome == DecodedBody::Outcome::Unreadable) return {Reply::Text(400, "The body cannot be read")};
    request.body = std::move(body.bytes);
    try {
        return {(*handler)(request)};
    } catch (...) {
        EngineLog::Exception(LogText(fmt::format("[service] {} {}", request.method, routes.Loggable(request.path))));
        return {Reply::Text(500, "The service failed")};
    }
}

std::vector<std::unique_ptr<asio::io_context>> ListenerCore::Loops(int count) {
    std::vector<std::unique_ptr<asio::io_context>> loops;
    for (int i = 0; i < std::max(count, 1); ++i) loops.push_back(std::make_unique<asio::io_context>(1));
    return loops;
}

void ListenerCore::Accept() {
    asio::io_context& loop = *loops[nextLoop++ % loops.size()];
    acceptor.async_accept(asio::make_strand(loop), [this](beast::error_code error, tcp::socket socket) {
        if (!acceptor.is_open() || error == asio::error::operation_aborted) return;
        if (error) {
            // Out of descriptors, most likely: the waiting connections wait in line until some close.
            acceptAgain.expires_after(std::chrono::milliseconds(50));
            acceptAgain.async_wait([this](beast::error_code waited) {
                if (!waited) Accept();
            });
            return;
        }
        Admit(std::move(socket));
        Accept();
    });
}

void ListenerCore::Admit(tcp::socket socket) {
    beast::error_code error;
    const tcp::endpoint from = socket.remote_endpoint(error);
    if (error) return;
    asio::ip::address address = from.address();
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
    std::string peer = address.to_string();
    // An IPv6 host has its network's 2^64 addresses to come from: its share is that of its /64.
    const std::string share = ::Limits::ByAddress(peer);
    {
        const std::lock_guard lock(mutex);
        if (connections.size() >= mostConnections) {
            ++refusedInAll;
            return;
        }
        std::size_t& fromThere = perAddress[share];
        if (fromThere >= limits.connectionsPerAddress) {
            ++refusedForAddress;
            lastRefused = peer;
            return;
        }
        ++fromThere;
    }
    socket.set_option(tcp::no_delay(true), error);
    std::shared_ptr<Connection> connection;
    try {
        connection = std::make_shared<Connection>(*this, std::move(socket), std::move(peer));
    } catch (const std::exception&) {
        // Out of memory, most likely: this one connection is closed (with its socket) and the rest go on.
        LeaveShare(share);
        ++refusedUnmade;
        return;
    }
    {
        const std::lock_guard lock(mutex);
        connections.emplace(connection.get(), connection);
    }
    connection->Start();
}

void ListenerCore::LeaveShare(const std::string& share) {
    const std::lock_guard lock(mutex);
    if (const auto found = perAddress.find(share); found != perAddress.end() && --found->second == 0)
        perAddress.erase(found);
}

void ListenerCore::Leave(Connection* connection, const std::string& peer) {
    LeaveShare(::Limits::ByAddress(peer));
    const std::lock_guard lock(mutex);
    connections.erase(connection);
    if (connections.empty()) allClosed.notify_all();
}

bool ListenerCore::TakeBody(const std::string& share, std::uint64_t bytes) {
    const std::lock_guard lock(bodiesMutex);
    std::uint64_t& ofShare = bodiesByShare[share];
    if (bodiesHeld + bytes > limits.bodyBytesInFlight || ofShare + bytes > limits.bodyBytesInFlightPerAddress) {
        if (ofShare == 0) bodiesByShare.erase(share);
        return false;
    }
    bodiesHeld += bytes;
    ofShare += bytes;
    return true;
}

void ListenerCore::GiveBody(const std::string& share, std::uint64_t bytes) {
    if (bytes == 0) return;
    const std::lock_guard lock(bodiesMutex);
    bodiesHeld -= bytes;
    if (const auto found = bodiesByShare.find(share); found != bodiesByShare.end() && (found->second -= bytes) == 0)
        bodiesByShare.erase(found);
}

bool ListenerCore::Hold(const std::string& peer, std::size_t bytes) {
    const std::string share = ::Limits::ByAddress(peer);
    const std::lock_guard lock(mutex);
    const auto found = waitingPerAddress.find(share);
    const std::size_t fromThere = found == waitingPerAddress.end() ? 0 : found->second;
    if (waiting + bytes > limits.waitingAnswerBytes || fromThere + bytes > limits.waitingAnswerBytesPerAddress)
        return false;
    waiting += bytes;
    waitingPerAddress[share] = fromThere + bytes;
    return true;
}

void ListenerCore::Taken(const std::string& peer, std::size_t bytes) {
    const std::string share = ::Limits::ByAddress(peer);
    const std::lock_guard lock(mutex);
    waiting -= bytes;
    const auto found = waitingPerAddress.find(share);
    if (found != waitingPerAddress.end() && (found->second -= bytes) == 0) waitingPerAddress.erase(found);
}

void ListenerCore::FlushBursts() {
    if (const std::size_t slow = slowCutOff.exchange(0))
        EngineLog::Info(fmt::format("[service] cut off {} client{} too slow to send a request", slow,
                                    slow == 1 ? " that was" : "s that were"));
    if (const std::size_t unread = unreadCutOff.exchange(0))
        EngineLog::Info(
            fmt::format("[service] cut off {} client{} whose answer{} would have waited past the bound "
                        "of answers that wait to be read",
                        unread, unread == 1 ? "" : "s", unread == 1 ? "" : "s"));
    const std::size_t forAddress = refusedForAddress.exchange(0);
    const std::size_t inAll = refusedInAll.exchange(0);
    if (forAddress > 0) {
        std::string last;
        {
            const std::lock_guard lock(mutex);
            last = lastRefused;
        }
        EngineLog::Warning(
            fmt::format("[service] refused {} connection{} past the {} that one address may hold "
                        "(the last from {})",
                        forAddress, forAddress == 1 ? "" : "s", limits.connectionsPerAddress, last));
    }
    if (const std::size_t bodies = refusedBodies.exchange(0))
        EngineLog::Warning(fmt::format(
            "[service] refused {} bod{} past the room for bodies being read ({} bytes, {} "
            "from one address)",
            bodies, bodies == 1 ? "y" : "ies", limits.bodyBytesInFlight, limits.bodyBytesInFlightPerAddress));
    if (const std::size_t unmade = refusedUnmade.exchange(0))
        EngineLog::Warning(fmt::format("[service] closed {} connection{} that could not be made (out of memory?)",
                                       unmade, unmade == 1 ? "" : "s"));
    if (inAll > 0)
        EngineLog::Warning(fmt::format("[service] refused {} connection{} past the {} that it holds at once", inAll,
                                       inAll == 1 ? "" : "s", mostConnections));
}

void ListenerCore::WatchBursts() {
    bursts.expires_after(BurstTime);
    bursts.async_wait([this](beast::error_code error) {
        if (error) return;
        FlushBursts();
        WatchBursts();
    });
}

HttpsListener::Limits HttpsListener::Limits::WithSettings(const ServiceSettings& settings) const {
    Limits limits = *this;
    if (!settings.Has("listener")) return limits;
    const std::pair<const char*, std::size_t*> counts[] = {
        {"bodyBytes", &limits.bodyBytes},
        {"headBytes", &limits.headBytes},
        {"bodyBytesPerSecond", &limits.bodyBytesPerSecond},
        {"answerBytesPerSecond", &limits.answerBytesPerSecond},
        {"connections", &limits.connections},
        {"connectionsPerAddress", &limits.connectionsPerAddress},
        {"bodyBytesInFlight", &limits.bodyBytesInFlight},
        {"bodyBytesInFlightPerAddress", &limits.bodyBytesInFlightPerAddress},
        {"waitingAnswerBytes", &limits.waitingAnswerBytes},
        {"waitingAnswerBytesPerAddress", &limits.waitingAnswerBytesPerAddress},
    };
    const std::pair<const char*, std::chrono::seconds*> times[] = {
        {"handshakeSeconds", &limits.handshakeTime},
        {"requestSeconds", &limits.requestTime},
        {"idleSeconds", &limits.keepAlive},
        {"writeSeconds", &limits.ioTimeout},
    };
    const std::pair<const char*, int*> threads[] = {
        {"ioThreads", &limits.ioThreads}, {"workers", &limits.workers}, {"writers", &limits.writers}};
    for (const auto& [key, value] : settings.Object("listener").items()) {
        const auto wrong = [&key] {
            return std::runtime_error(
                fmt::format("The service's setting \"listener\" has no bound \"{}\" of a whole number", key));
        };
        if (key == "bodies" && value.is_object()) {
            for (const auto& [group, bytes] : value.items()) {
                if (!bytes.is_number_unsigned())
                    throw std::runtime_error(fmt::format(
                        "The service's setting \"listener\" bounds the bodies of \"{}\" by no whole number", group));
                limits.bodies[group] = bytes.get<std::size_t>();
            }
            continue;
        }
        if (!value.is_number_unsigned()) throw wrong();
        const std::uint64_t number = value.get<std::uint64_t>();
        bool known = false;
        for (const auto& [name, count] : counts)
            if (key == name) *count = number, known = true;
        for (const auto& [name, time] : times)
            if (key == name) *time = std::chrono::seconds(number), known = true;
        for (const auto& [name, count] : threads)
            if (key == name) *count = static_cast<int>(std::min<std::uint64_t>(number, 1024)), known = true;
        if (!known) throw wrong();
    }
    return limits;
}

std::size_t HttpsListener::Limits::BodyBytes(const RouteOptions& route) const {
    const auto set = bodies.find(route.bodyGroup);
    return std::min(set != bodies.end() ? set->second : route.bodyBytes, bodyBytes);
}

HttpsListener::HttpsListener(const Certificate& certificate, const Routes& routes, Limits limits)
    : _state(std::make_unique<State>(certificate, routes, limits)) {}

HttpsListener::~HttpsListener() { Stop(); }

int HttpsListener::Bind(const std::string& host, int port) {
    State& state = *_state;
    const auto cannot = [&](const beast::error_code& error) {
        // The system's reason (a port that another program holds, an address that is not this machine's) is what
        // whoever started the service needs to mend it.
        return std::runtime_error(fmt::format(
            "The service cannot listen on {}:{}: {}", host, port,
            error.category() == asio::error::get_system_category() ? std::strerror(error.value()) : error.message()));
    };
    beast::error_code error;
    tcp::resolver resolver(*state.loops.front());
    const auto found =
        resolver.resolve(host, std::to_string(port), tcp::resolver::numeric_service | tcp::resolver::passive, error);
    if (error || found.empty()) throw cannot(error);
    const tcp::endpoint endpoint = found.begin()->endpoint();
    state.acceptor.open(endpoint.protocol(), error);
    // The address alone may be reused, so that a service started again at once after a kill still binds while the
    // connections of the last one wind down; never the port while another listens on it.
    if (!error) state.acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    if (!error) state.acceptor.bind(endpoint, error);
    // A crowd of phones arriving at once waits in a long line rather than being dropped.
    if (!error) state.acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
        beast::error_code ignored;
        state.acceptor.close(ignored);
        throw cannot(error);
    }
    return state.acceptor.local_endpoint().port();
}

std::future<void> HttpsListener::Serve(std::function<void()> prepare) {
    State& state = *_state;
    for (const auto& loop : state.loops)
        state.ioThreads.emplace_back([&loop = *loop] {
            BlockBrokenPipeSignal();
            loop.run();
        });
    std::promise<void> prepared;
    std::future<void> result = prepared.get_future();
    state.preparing = std::thread([&state, prepare = std::move(prepare), prepared = std::move(prepared)]() mutable {
        try {
            prepare();
            prepared.set_value();
        } catch (...) {
            EngineLog::Exception("The service could not start");
            state.failed = true;
            prepared.set_exception(std::current_exception());
        }
        asio::post(*state.loops.front(), [&state] {
            if (state.draining) return;
            state.WatchBursts();
            state.Accept();
        });
    });
    return result;
}

void HttpsListener::Present(const Certificate& certificate) {
    std::shared_ptr<SSL_CTX> made = TlsContext(certificate);
    const std::lock_guard lock(_state->tlsMutex);
    _state->tls = std::move(made);
}

void HttpsListener::Stop() {
    State& state = *_state;
    if (!state.preparing.joinable()) return;
    state.preparing.join();
    state.draining = true;
    asio::post(*state.loops.front(), [&state] {
        beast::error_code ignored;
        state.acceptor.close(ignored);
        state.acceptAgain.cancel();
        state.bursts.cancel();
    });
    std::vector<std::shared_ptr<Connection>> open;
    {
        const std::lock_guard lock(state.mutex);
        for (const auto& [_, connection] : state.connections)
            if (auto alive = connection.lock()) open.push_back(std::move(alive));
    }
    for (const auto& connection : open) connection->Drain();
    open.clear();
    {
        // Long enough for the answers in hand to leave.
        std::unique_lock lock(state.mutex);
        state.allClosed.wait_for(lock, std::chrono::seconds(3), [&state] { return state.connections.empty(); });
    }
    state.keepRunning.clear();
    for (const auto& loop : state.loops) loop->stop();
    for (std::thread& thread : state.ioThreads) thread.join();
    state.ioThreads.clear();
    state.workers.Join();
    state.writers.Join();
    state.FlushBursts();
}
