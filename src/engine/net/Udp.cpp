#include "engine/net/Udp.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <list>
#include <thread>

#include "engine/core/Engine.h"

namespace {

// The network keeps its own time, even where the engine's is simulated.
using Clock = std::chrono::steady_clock;

// The exchanges that wait, each by a call that blocks until its wait is over or the moment has come.
struct Waits {
    std::list<std::function<void(Clock::time_point)>> waits;
};

// Listed while it lives.
class Wait {
public:
    explicit Wait(std::function<void(Clock::time_point)> wait) {
        auto& waits = Engine::Get<Waits>().waits;
        _entry = waits.insert(waits.end(), std::move(wait));
    }
    Wait(const Wait&) = delete;
    ~Wait() {
        if (auto* waits = Engine::Find<Waits>()) waits->waits.erase(_entry);
    }

private:
    std::list<std::function<void(Clock::time_point)>>::iterator _entry;
};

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

    void WaitUntilReadable(Clock::time_point until) const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd readable{.fd = _descriptor, .events = POLLIN};
        while (left > 0 && poll(&readable, 1, static_cast<int>(left)) < 0 && errno == EINTR) {
        }
    }

    void Send(std::string_view datagram) const {
        if (send(_descriptor, datagram.data(), datagram.size(), 0) < 0) Fail();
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
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));

    std::future<Addresses> addresses = Resolve(host, port);
    {
        const Wait lookup([&](Clock::time_point until) { addresses.wait_until(std::min(until, deadline)); });
        // Looked at only in the frames that follow, however soon it is there, so that a simulated run repeats.
        do {
            co_await NextFrame();
            if (Clock::now() >= deadline && addresses.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                co_return std::nullopt;
        } while (addresses.wait_for(std::chrono::seconds(0)) != std::future_status::ready);
    }

    const Socket socket(addresses.get().get());
    socket.Send(datagram);
    const Wait answer([&](Clock::time_point until) { socket.WaitUntilReadable(std::min(until, deadline)); });
    std::optional<std::string> reply;
    do {
        co_await NextFrame();
    } while (!(reply = socket.TryReceive()) && Clock::now() < deadline);
    co_return reply;
}

void Udp::WaitForAll(double longestSeconds) {
    const Clock::time_point until =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(longestSeconds));
    if (auto* waits = Engine::Find<Waits>()) {
        for (const auto& wait : waits->waits) wait(until);
    }
}
