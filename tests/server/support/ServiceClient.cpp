/*
 * Talks to the service over loopback in two ways. ServiceClient wraps an HTTPS client that turns
 * each result into a plain Answer, while the RawConnection functions drive sockets and OpenSSL
 * directly, so that a test decides how bytes are split, delayed and read. A raw exchange first
 * writes everything, then waits, then reads until the peer closes or two seconds pass in silence;
 * a kept connection also stops once an answer is whole, which leaves it open for the next
 * exchange.
 */
#include "server/support/ServiceClient.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <thread>

struct ServiceClient::State {
    State(int port, const std::filesystem::path& certificate) : client("127.0.0.1", port) {
        client.set_ca_cert_path(certificate.c_str());
        client.enable_server_certificate_verification(true);
        client.set_connection_timeout(5);
        client.set_read_timeout(20);
    }
    httplib::SSLClient client;
};

namespace {

ServiceClient::Answer ToAnswer(const httplib::Result& result) {
    // A result without a response becomes the default Answer, whose status 0 tells it from any
    // HTTP answer.
    if (!result) return {};
    return {result->status, result->body, result->get_header_value("Content-Type")};
}

}  // namespace

ServiceClient::ServiceClient(int port, const std::filesystem::path& certificate)
    : _state(std::make_unique<State>(port, certificate)) {}

// Defined here because the unique_ptr needs the complete State to delete it, and the header only
// declares that type.
ServiceClient::~ServiceClient() = default;

ServiceClient::Answer ServiceClient::Get(const std::string& path) { return ToAnswer(_state->client.Get(path)); }

ServiceClient::Answer ServiceClient::Post(const std::string& path, const std::string& body,
                                          const std::string& contentType,
                                          const std::map<std::string, std::string>& headers) {
    httplib::Headers sent(headers.begin(), headers.end());
    return ToAnswer(_state->client.Post(path, sent, body, contentType));
}

namespace {

// A service that closes a connection while bytes are still sent to it answers them with a reset, and a write to such
// a connection would end the test program rather than fail.
const bool BrokenPipesFail = [] {
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}();

}  // namespace

// A failed handshake or write is reported as closed rather than thrown, and ends the sending; only
// a failed connect throws. The TLS objects are created for plain TCP too, so that the clean-up and
// the SSL_pending call below need no second path.
RawConnection::Received RawConnection::Exchange(int port, const std::string& bytes, Sending sending) {
    const int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(sock);
        throw std::runtime_error("No connection to the service");
    }
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    SSL* ssl = SSL_new(context);
    SSL_set_fd(ssl, sock);
    // MSG_NOSIGNAL keeps a plain send from raising SIGPIPE; SSL_write takes no such flag and
    // depends on the signal being ignored for the whole process.
    const auto send = [&](const char* data, std::size_t size) {
        return sending.tls ? SSL_write(ssl, data, static_cast<int>(size)) > 0
                           : ::send(sock, data, size, MSG_NOSIGNAL) >= 0;
    };
    Received received;
    received.closed = sending.tls && SSL_connect(ssl) != 1;
    for (std::size_t at = 0; at < bytes.size() && !received.closed;) {
        // With a part size of 4, ten bytes go out as 4, 4 and 2.
        const std::size_t size = sending.partSize ? std::min(sending.partSize, bytes.size() - at) : bytes.size() - at;
        received.closed = !send(bytes.data() + at, size);
        at += size;
        if (sending.pause.count() > 0) std::this_thread::sleep_for(sending.pause);
    }
    if (sending.readAfter.count() > 0) std::this_thread::sleep_for(sending.readAfter);
    pollfd waiting{.fd = sock, .events = POLLIN};
    // SSL_pending comes first because bytes that OpenSSL has already decrypted no longer show on
    // the socket: poll alone could wait two seconds and end the loop with part of the answer
    // unread.
    while (!received.closed && (SSL_pending(ssl) > 0 || ::poll(&waiting, 1, 2000) > 0)) {
        char buffer[4096];
        const int size = sending.tls ? SSL_read(ssl, buffer, sizeof buffer)
                                     : static_cast<int>(::recv(sock, buffer, sizeof buffer, 0));
        if (size <= 0)
            received.closed = true;
        else
            received.bytes.append(buffer, static_cast<std::size_t>(size));
        // The pause follows the size just read: 4096 bytes at 1024 bytes a second make it sleep
        // four seconds. The time of the read itself is not deducted, so the real rate stays below
        // the limit.
        if (size > 0 && sending.readBytesPerSecond > 0)
            std::this_thread::sleep_for(
                std::chrono::microseconds(1'000'000LL * size / static_cast<long long>(sending.readBytesPerSecond)));
    }
    SSL_free(ssl);
    SSL_CTX_free(context);
    ::close(sock);
    return received;
}

// Binds to the given source address before connecting, so that the service sees the connection
// come from there. The source port stays 0, which lets the system choose a free one.
RawConnection::Kept::Kept(int port, const char* from) : _socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sockaddr_in source{.sin_family = AF_INET};
    ::inet_pton(AF_INET, from, &source.sin_addr);
    _context = SSL_CTX_new(TLS_client_method());
    _ssl = SSL_new(_context);
    SSL_set_fd(_ssl, _socket);
    // The clean-up is repeated here because a destructor does not run for an object whose
    // constructor threw.
    if (::bind(_socket, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
        ::connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || SSL_connect(_ssl) != 1) {
        SSL_free(_ssl);
        SSL_CTX_free(_context);
        ::close(_socket);
        throw std::runtime_error("No connection to the service");
    }
}

RawConnection::Kept::~Kept() {
    SSL_free(_ssl);
    SSL_CTX_free(_context);
    ::close(_socket);
}

// Sends one request and collects its answer on the open connection. Once closed is reported the
// connection is spent, and the caller needs a new Kept.
RawConnection::Received RawConnection::Kept::Exchange(const std::string& bytes, Sending sending) {
    Received received;
    for (std::size_t at = 0; at < bytes.size() && !received.closed;) {
        const std::size_t size = sending.partSize ? std::min(sending.partSize, bytes.size() - at) : bytes.size() - at;
        received.closed = SSL_write(_ssl, bytes.data() + at, static_cast<int>(size)) <= 0;
        at += size;
        if (sending.pause.count() > 0) std::this_thread::sleep_for(sending.pause);
    }
    // Judges the bytes read so far. If the blank line starts at offset 60 and the length is 5, the
    // answer is whole at 60 + 4 + 5 = 69 bytes. Without a length among the headers, the end of the
    // headers counts as the end of the answer; a match beyond them belongs to the body and is
    // ignored.
    const auto whole = [&received] {
        const std::size_t headers = received.bytes.find("\r\n\r\n");
        if (headers == std::string::npos) return false;
        const std::size_t length = received.bytes.find("Content-Length: ");
        if (length == std::string::npos || length > headers) return true;
        return received.bytes.size() >= headers + 4 + std::stoul(received.bytes.substr(length + 16));
    };
    if (sending.readAfter.count() > 0) std::this_thread::sleep_for(sending.readAfter);
    pollfd waiting{.fd = _socket, .events = POLLIN};
    // Checking for a whole answer before polling avoids the two seconds of silence that would
    // otherwise follow each answer on a connection that stays open.
    while (!received.closed && !whole() && (SSL_pending(_ssl) > 0 || ::poll(&waiting, 1, 2000) > 0)) {
        char buffer[4096];
        const int size = SSL_read(_ssl, buffer, sizeof buffer);
        if (size <= 0)
            received.closed = true;
        else
            received.bytes.append(buffer, static_cast<std::size_t>(size));
    }
    return received;
}
