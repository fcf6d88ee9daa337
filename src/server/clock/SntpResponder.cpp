/*
 * Answers time requests over UDP on a thread of its own. The constructor binds the socket, learns
 * its port and then starts the thread; Serve waits for datagrams, hands each to Answer and sends
 * back what that returns. Answer works on its arguments alone, without the socket. The destructor
 * ends the thread before it closes the socket.
 */
#include "server/clock/SntpResponder.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <system_error>

namespace {

constexpr std::size_t PacketSize = 48;
// Seconds from 1900, where NTP counts from, to 1970.
constexpr std::uint64_t EraOffset = 2'208'988'800;

// Writes eight bytes, highest first: whole seconds, then the rest in units of 1/2^32 second. Half
// a second is 500'000'000 ns, so the fraction is 2^31 and its bytes are 80 00 00 00. Only the low
// 32 bits of the seconds are kept, so the count wraps in 2036, as NTP's own does.
void WriteTimestamp(std::string& packet, std::size_t at, ServiceClock::Time time) {
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
    const auto seconds = static_cast<std::uint64_t>(sinceEpoch / 1'000'000'000) + EraOffset;
    const auto nanoseconds = static_cast<std::uint64_t>(sinceEpoch % 1'000'000'000);
    // Nanoseconds stay below 2^30, so the shifted value fits in 64 bits.
    const std::uint64_t fraction = (nanoseconds << 32) / 1'000'000'000;
    for (int i = 0; i < 4; ++i) {
        packet[at + i] = static_cast<char>((seconds >> (24 - 8 * i)) & 0xff);
        packet[at + 4 + i] = static_cast<char>((fraction >> (24 - 8 * i)) & 0xff);
    }
}

}  // namespace

SntpResponder::SntpResponder(const ServiceClock& clock, const std::string& host, int port) : _clock(clock) {
    // The host must be a numeric address, IPv4 or IPv6: no name is looked up.
    addrinfo hints{.ai_flags = AI_PASSIVE | AI_NUMERICHOST, .ai_family = AF_UNSPEC, .ai_socktype = SOCK_DGRAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
        throw std::runtime_error(fmt::format("The time cannot be answered on {}: no such address", host));
    _socket = ::socket(found->ai_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const bool bound = _socket >= 0 && ::bind(_socket, found->ai_addr, found->ai_addrlen) == 0;
    freeaddrinfo(found);
    if (!bound) {
        const int error = errno;
        // The destructor does not run when a constructor throws, so the socket is closed here.
        if (_socket >= 0) ::close(_socket);
        throw std::system_error(error, std::generic_category(),
                                fmt::format("The time cannot be answered on UDP port {}", port));
    }
    // For port 0 the system picks the port, so the bound one is asked for.
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(address).sin6_port
                                                : reinterpret_cast<sockaddr_in&>(address).sin_port);
    // Comes last, because Serve uses the socket at once.
    _thread = std::thread([this] { Serve(); });
}

SntpResponder::~SntpResponder() {
    // Serve sees the flag after at most one poll timeout when idle. Closing before the join could
    // leave it polling a descriptor that is closed or reused.
    _stopping = true;
    _thread.join();
    ::close(_socket);
}

std::string SntpResponder::Answer(std::string_view request, ServiceClock::Time received, ServiceClock::Time sent) {
    if (request.size() < PacketSize) return {};
    // The first byte holds two leap bits, three of version and three of mode: 0x23 is version 4,
    // mode 3 (client), and is answered with 0x24.
    const int version = (request[0] >> 3) & 7;
    const int mode = request[0] & 7;
    if (mode != 3 || version < 1 || version > 4) return {};
    std::string reply(PacketSize, '\0');
    reply[0] = static_cast<char>(version << 3 | 4);  // no leap second ahead, the client's version, server mode
    reply[1] = 1;                                    // stratum: a primary reference
    reply[2] = request[2];                           // the client's poll interval
    reply[3] = static_cast<char>(-20);               // precision: about a microsecond
    std::memcpy(&reply[12], "LOCL", 4);              // the reference: a local clock
    WriteTimestamp(reply, 16, received);
    // Copied byte for byte, since the client matches the reply to its request by it.
    std::memcpy(&reply[24], &request[40], 8);  // originate: the client's transmit time, as it sent it
    WriteTimestamp(reply, 32, received);
    WriteTimestamp(reply, 40, sent);
    return reply;
}

void SntpResponder::Serve() {
    pollfd waiting{.fd = _socket, .events = POLLIN};
    while (!_stopping) {
        // The timeout of 100 ms lets the loop look at the stop flag when nothing arrives.
        if (::poll(&waiting, 1, 100) <= 0) continue;
        char request[512];
        sockaddr_storage from{};
        socklen_t length = sizeof from;
        const ssize_t size =
            ::recvfrom(_socket, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (size <= 0) continue;
        const ServiceClock::Time received = _clock.Now();
        const std::string reply = Answer({request, static_cast<std::size_t>(size)}, received, _clock.Now());
        if (!reply.empty())
            ::sendto(_socket, reply.data(), reply.size(), 0, reinterpret_cast<const sockaddr*>(&from), length);
    }
}
