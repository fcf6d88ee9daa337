/*
 * Checks the time that the service tells over HTTP and over SNTP. The first two tests give the
 * service's clock a known moment and compare the answer with it, over a real socket for SNTP. The
 * last one hands datagrams straight to the responder's static function, where an empty string
 * stands for no answer.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <regex>

#include "engine/core/DateTime.h"
#include "server/clock/SntpResponder.h"
#include "server/support/ServiceFixture.h"

namespace {

using namespace std::chrono_literals;
using ClockTest = ServiceFixture;

// One datagram to the port and the first answer within a second; empty for none.
std::string ExchangeDatagram(int port, const std::string& datagram) {
    const int sock = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::sendto(sock, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
    pollfd waiting{.fd = sock, .events = POLLIN};
    std::string answer;
    // Waits 1000 ms at most. A timeout leaves the answer empty, so a silent server fails the
    // caller's size check instead of hanging the test.
    if (::poll(&waiting, 1, 1000) > 0) {
        char buffer[512];
        const ssize_t size = ::recv(sock, buffer, sizeof buffer, 0);
        if (size > 0) answer.assign(buffer, static_cast<std::size_t>(size));
    }
    ::close(sock);
    return answer;
}

std::uint64_t ReadBigEndian(const std::string& bytes, std::size_t at, int count) {
    std::uint64_t value = 0;
    // The cast to unsigned char keeps bytes above 7F from being sign-extended into the higher
    // bits. E9 3C 7F 00 grows as E9, E93C, E93C7F, E93C7F00.
    for (int i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

ServiceClock::Time At(const char* text) {
    return ServiceClock::Time(std::chrono::milliseconds(DateTime::Parse(text).ToUnixMilliseconds()));
}

TEST_F(ClockTest, TimeIsTheServicesClockInIsoUtc) {
    TheService().Clock().Set(At("2031-05-06T07:08:09.250Z"));
    const ServiceClient::Answer answer = Client().Get("/time");
    EXPECT_EQ(answer.status, 200);
    EXPECT_TRUE(std::regex_match(answer.body, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)"))) << answer.body;
    const std::optional<DateTime> told = DateTime::TryParse(answer.body);
    ASSERT_TRUE(told);
    // Five seconds either way leave room for the time between setting the clock and the answer.
    EXPECT_NEAR(static_cast<double>(told->ToUnixMilliseconds() -
                                    DateTime::Parse("2031-05-06T07:08:09.250Z").ToUnixMilliseconds()),
                0, 5000);
}

TEST_F(ClockTest, SntpAnswersAClientRequestFromTheSameClock) {
    TheService().Clock().Hold(At("2024-01-01T00:00:00.500Z"));
    std::string request(48, '\0');
    request[0] = 0x23;  // version 4, client
    // Eight different bytes, 40 to 47, so that an echo taken from the wrong offset or in the wrong
    // order doesn't match.
    for (int i = 40; i < 48; ++i) request[i] = static_cast<char>(i);
    const int port = std::stoi(TheService().TimeServer().substr(TheService().TimeServer().rfind(':') + 1));

    const std::string reply = ExchangeDatagram(port, request);
    ASSERT_EQ(reply.size(), 48u);
    // The lowest three bits hold the mode and the next three the version: 0x23 is version 4 with
    // mode 3, and the answer has mode 4.
    EXPECT_EQ(reply[0] & 7, 4) << "server mode";
    EXPECT_EQ((reply[0] >> 3) & 7, 4) << "the client's version";
    EXPECT_THAT(static_cast<int>(reply[1]), testing::AllOf(testing::Ge(1), testing::Le(15)));
    EXPECT_EQ(reply.substr(24, 8), request.substr(40, 8)) << "originate time";
    // The transmit time, as the game reads it: E9 3C 7F 00 80 00 00 00 is 2024-01-01 00:00:00.500.
    EXPECT_EQ(ReadBigEndian(reply, 40, 4), 0xE93C7F00u);
    // The fraction counts in units of 1/2^32 of a second, so half a second is 0x80000000.
    EXPECT_EQ(ReadBigEndian(reply, 44, 4), 0x80000000u);
}

TEST_F(ClockTest, SntpIgnoresWhatIsNoClientRequest) {
    std::string server(48, '\0');
    server[0] = 0x24;  // server mode
    EXPECT_EQ(SntpResponder::Answer(server, {}, {}), "");
    // The first byte is that of a proper client request; only the length, one short of 48, gives a
    // reason to refuse it.
    EXPECT_EQ(SntpResponder::Answer(std::string(47, '\x23'), {}, {}), "");
}

}  // namespace
