/*
 * Asks one NTP server for the time with a single UDP exchange. Send picks the server and port and
 * starts Ask, which sends the packet, has FaultOf check the reply and completes the request with
 * the converted transmit time. Timeouts, bad replies and exceptions go through Fail, which
 * completes it without a date. The place in the server list is shared through the engine, so
 * successive requests ask different servers.
 */
#include "sdk/time/NtpServerTimeRequest.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/reflection/Describe.h"
#include "engine/net/ServiceAddress.h"
#include "engine/net/Udp.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "sdk/time/ServerDateTimeConfigNode.h"

namespace Helvanta::ServerTime {
namespace {

constexpr std::size_t PacketSize = 48;
// In binary 00 100 011: no leap warning, version 4, and mode 3 for a client.
constexpr char Version4Client = 0x23;
constexpr int ModeMask = 0x07;
constexpr int ServerMode = 4;
// The transmit time fills the last eight bytes of the packet, 40 to 47.
constexpr std::size_t TransmitTimeOffset = 40;
// 0 is a "kiss of death", 16 an unsynchronised server: neither has a time to give.
constexpr int HighestStratum = 15;

struct ServerRotation {
    std::size_t next = 0;
};

// Seconds since 1900 in the upper half, and their fraction in the lower.
std::uint64_t TransmitTime(std::string_view reply) {
    // Big-endian, so each byte pushes the earlier ones up. The cast keeps a byte of 0x80 or more
    // from being sign-extended over them. The reply must already have passed the size check, so
    // that exactly eight bytes are read.
    std::uint64_t timestamp = 0;
    for (const char byte : reply.substr(TransmitTimeOffset))
        timestamp = timestamp << 8 | static_cast<unsigned char>(byte);
    return timestamp;
}

DateTime ToDate(std::uint64_t timestamp) {
    // The fraction counts in units of 1/2^32 second: 0x80000000 * 1000 >> 32 is 500 milliseconds.
    // Neither product can overflow 64 bits, as both factors before the 1000 are below 2^32.
    const std::uint64_t milliseconds = (timestamp >> 32) * 1000 + ((timestamp & 0xFFFF'FFFF) * 1000 >> 32);
    return DateTime(1900, 1, 1).AddMilliseconds(static_cast<double>(milliseconds));
}

// Empty for a reply that can be trusted. That it comes from the server asked is the socket's doing.
std::string FaultOf(const std::optional<std::string>& reply) {
    if (!reply) return "Timeout occurred.";
    // The size has to be checked before the lines below index into the reply.
    if (reply->size() != PacketSize) return fmt::format("Wrong received content length: {}.", reply->size());
    // A first byte of 0x24 gives mode 4 and passes; the request's own 0x23, echoed back, gives 3
    // and is refused.
    if ((reply->front() & ModeMask) != ServerMode) return "The reply is not a server's.";
    if (const int stratum = static_cast<unsigned char>((*reply)[1]); stratum < 1 || stratum > HighestStratum)
        return fmt::format("The reply's stratum {} is not 1 to {}.", stratum, HighestStratum);
    return TransmitTime(*reply) == 0 ? "The reply holds no time." : "";
}

std::string ReasonOf(const std::exception& error) {
    const auto* socketError = dynamic_cast<const std::system_error*>(&error);
    if (socketError && socketError->code() == std::errc::connection_refused) return "Connection refused.";
    return fmt::format("Exception type: {}, '{}'.", NameOfType(typeid(error)), error.what());
}

}  // namespace

DESCRIBE(NtpServerTimeRequest) {}

bool NtpServerTimeRequest::Send() {
    const auto config = Core::Config().GetConfigNode<ServerDateTimeConfigNode>();
    // Also keeps the modulo below from dividing by zero.
    if (config->ntpServers.empty()) return false;

    // With four servers the requests take 0, 1, 2, 3 and then 0 again.
    const std::size_t index = Engine::Get<ServerRotation>().next++ % config->ntpServers.size();
    std::string server = config->ntpServers[index];
    int port = config->ntpPort;
    if (ServiceAddress::NamesService(server)) {
        // The service's time server, as "HOST:PORT".
        server = Engine::Get<ServiceAddress>().Expand(server);
        const std::size_t colon = server.rfind(':');
        // "host:123" gives port 123 and, after the resize, server "host". The port is read first
        // because the resize cuts it off.
        const std::optional<int> servicePort =
            colon == server.npos ? std::nullopt : NumberFormat::TryParseInt(std::string_view(server).substr(colon + 1));
        if (!servicePort) {
            Log::WarningFormat("{0} The service answers no SNTP.", LogPrefix);
            return false;
        }
        port = *servicePort;
        server.resize(colon);
    }
    Ask(std::move(server), port, config->timeout).Forget();
    return true;
}

// The server is taken by value, so that the coroutine owns its copy after Send has returned.
Task<> NtpServerTimeRequest::Ask(std::string server, int port, int timeoutSeconds) {
    std::string packet(PacketSize, '\0');
    packet.front() = Version4Client;

    std::optional<std::string> reply;
    try {
        reply = co_await Udp::Exchange(server, port, packet, timeoutSeconds);
    } catch (const std::exception& error) {
        // Without this catch, an exception from the exchange would leave the request uncompleted
        // and its caller waiting.
        co_return Fail(server, ReasonOf(error));
    }
    if (const std::string fault = FaultOf(reply); !fault.empty()) co_return Fail(server, fault);
    Complete(ToDate(TransmitTime(*reply)));
}

void NtpServerTimeRequest::Fail(std::string_view server, std::string_view reason) {
    Log::ErrorFormat("{0} Can't get time from NTP server: '{1}'. {2}", LogPrefix, server, reason);
    Complete({});
}

}  // namespace Helvanta::ServerTime
