#include "engine/net/Udp.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <future>
#include <thread>

#include "engine/core/Engine.h"

namespace {

using Addresses = std::shared_ptr<addrinfo>;

// A lookup cannot be interrupted, so its thread shares nothing and is left to finish by itself.
std::future<Addresses> Resolve(const std::string& host, int port) {
    std::packaged_task lookup([host, port] {
        const addrinfo hints{.ai_socktype = SOCK_DGRAM};
        addrinfo* found = nullptr;
        if (const int error = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found))
            throw std::runtime_error(gai_strerror(error));
        return Addresses(found, freeaddrinfo);
    });
    std::future<Addresses> addresses = lookup.get_future();
    std::thread(std::move(lookup)).detach();
    return addresses;
}

// Being connected, it is handed only the datagrams of its peer.
class Socket {
public:
    explicit Socket(const addrinfo* candidates) {
        for (const addrinfo* peer = candidates; peer; peer = peer->ai_next) {
            _descriptor = socket(peer->ai_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (_descriptor < 0) continue;
            if (connect(_descriptor, peer->ai_addr, peer->ai_addrlen) == 0) return;
            close(_descriptor);
        }
        Fail();
    }
    Socket(const Socket&) = delete;
    ~Socket() { close(_descriptor); }

    void Send(std::string_view datagram) const {
        if (send(_descriptor, datagram.data(), datagram.size(), 0) < 0) Fail();
    }

    // Blocks until a datagram is there or the time is up.
    void WaitForReply(int milliseconds) const {
        pollfd waiting{.fd = _descriptor, .events = POLLIN};
        while (poll(&waiting, 1, milliseconds) < 0 && errno == EINTR) {
        }
    }

    std::optional<std::string> TryReceive() const {
        char buffer[1 << 16];
        const ssize_t size = recv(_descriptor, buffer, sizeof buffer, 0);
        if (size >= 0) return std::string(buffer, size);
        if (errno != EAGAIN && errno != EINTR) Fail();
        return {};
    }

private:
    [[noreturn]] static void Fail() { throw std::system_error(errno, std::generic_category()); }

    int _descriptor = -1;
};

}  // namespace

Task<std::optional<std::string>> Udp::Exchange(std::string host, int port, std::string datagram,
                                               double timeoutSeconds) {
    // The network keeps its own time, even where the engine's is simulated.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);

    // A simulated run waits for the network within the frame, so that the frame of the answer does not depend on how
    // fast the machine is; the answer still comes in a later frame.
    const bool simulated = Engine::Options().simulatedClock;
    std::future<Addresses> addresses = Resolve(host, port);
    if (simulated) addresses.wait_until(deadline);
    while (addresses.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        if (Clock::now() >= deadline) co_return std::nullopt;
        co_await NextFrame();
    }

    const Socket socket(addresses.get().get());
    socket.Send(datagram);
    if (simulated) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        socket.WaitForReply(static_cast<int>(std::max<std::int64_t>(0, left.count())));
        co_await NextFrame();
    }
    std::optional<std::string> reply;
    while (!(reply = socket.TryReceive()) && Clock::now() < deadline) co_await NextFrame();
    co_return reply;
}
