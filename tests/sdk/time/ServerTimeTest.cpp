#include <arpa/inet.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/JsonMapping.h"
#include "engine/net/ServiceAddress.h"
#include "sdk/SdkFixture.h"
#include "sdk/time/ServerDateTimeConfigNode.h"
#include "sdk/time/ServerDateTimeService.h"
#include "support/LoopbackServer.h"

using namespace Helvanta::ServerTime;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// A UDP port on this machine that answers when the test says so.
class UdpPort {
public:
    UdpPort() {
        // The port number stays zero, so the system picks a free one and getsockname reads back
        // which. The socket already exists here, because member initialisers run before the
        // constructor's body.
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(_socket, reinterpret_cast<sockaddr*>(&address), size), 0);
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &size);
        number = ntohs(address.sin_port);
    }
    ~UdpPort() { close(_socket); }

    // Waits for a client's packet, and gives its address.
    sockaddr AwaitRequest() const {
        sockaddr client{};
        socklen_t size = sizeof client;
        char packet[64];
        // The socket doesn't block, so recvfrom returns -1 at once while nothing has come and the
        // wait can go on running. A packet of another length than 48 bytes is dropped and the wait
        // continues.
        EXPECT_TRUE(
            RunUntilAnswered([&] { return recvfrom(_socket, packet, sizeof packet, 0, &client, &size) == 48; }));
        // In NTP's first byte 0x23 is version 4 with mode 3, a client's request. A server's reply
        // has mode 4, hence the 0x24 in NtpReply.
        EXPECT_EQ(packet[0], 0x23);
        return client;
    }
    void Send(const sockaddr& client, const std::string& bytes) const {
        sendto(_socket, bytes.data(), bytes.size(), 0, &client, sizeof client);
    }

    int number = 0;

private:
    int _socket = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
};

// Builds a 48-byte reply: header, stratum, 38 zero bytes, then the 8-byte transmit time from
// offset 40. The tests expect the default time to read as 2024-01-01 00:00:00.500. The s suffix
// matters, as a plain literal would end at its first zero byte.
std::string NtpReply(char header = 0x24, const std::string& time = "\xE9\x3C\x7F\x00\x80\x00\x00\x00"s,
                     char stratum = 2) {
    // The inner parentheses make the stratum join the string first; without them the two chars
    // would be added as numbers.
    return header + (stratum + std::string(38, '\0')) + time;
}

}  // namespace

class ServerTimeTest : public SdkFixture {
protected:
    // Takes extra settings as the inside of a JSON object, without a leading comma. The
    // certificate has to be in place before the core starts, since the first request may already
    // need it. Both retry intervals are 0, so failed attempts follow each other without a wait.
    void Start(std::string_view settings) {
        Engine::Get<ServiceAddress>().trustedCertificate = web.Certificate();
        ShipConfig(
            Strings::Format(R"({{"core_time": {{"ntpServers": ["127.0.0.1"], "ntpPort": {0}, "httpsRequestURL": "{1}",
            "startupRetryInterval": 0, "manualRetryInterval": 0{2} }} }})",
                            ntp.number, web.Url("/time"), settings.empty() ? "" : ", " + std::string(settings)));
        ASSERT_TRUE(StartCore());
        service = Core::GetService<ServerDateTimeService>();
    }
    void AwaitOutcome() {
        ASSERT_TRUE(RunUntilAnswered([&] { return !service->IsDateTimeRequestPending(); }));
    }

    UdpPort ntp;
    LoopbackServer web{LoopbackServer::Scheme::Secure};
    Ref<ServerDateTimeService> service;
    // For the tests that ship their own settings instead of calling Start. One of them has a local
    // server named service, which hides the member above.
    Ref<ServerDateTimeService> service_;
};

TEST_F(ServerTimeTest, NtpTimeComesOnlyFromTheServerAndRunsOnWithRealTime) {
    Start("");
    EXPECT_EQ(service->Current(), DateTime::MinValue());
    bool refused = false;
    // The startup request is still pending, so this one is refused, and the failure callback runs
    // before the call returns.
    service->RefreshDateTimeFromServer({}, [&] { refused = true; });
    EXPECT_TRUE(refused);

    const sockaddr client = ntp.AwaitRequest();
    // A stranger's reply, well formed but from another port, goes out first. If the sender weren't
    // checked, its time would be taken instead of the real one.
    UdpPort().Send(client, NtpReply(0x24, std::string(8, '\xFF')));
    ntp.Send(client, NtpReply());
    AwaitOutcome();

    // The wall clock jumps a day and 90 seconds pass. Only the 90 seconds may count: 00:00:00.500
    // becomes 00:01:30.500.
    Time::ShiftWallClock(86400);
    Time::Skip(90);
    EXPECT_EQ(service->Current(), DateTime(2024, 1, 1, 0, 1, 30, 500));
    EXPECT_TRUE(service->CurrentRequestProcessorIsNtp());
}

// Each round spoils the NTP reply in one way and expects exactly one error, then the HTTPS time.
// The body's 12:00 at +02:00 is 10:00 UTC, and its trailing newline does no harm.
TEST_F(ServerTimeTest, EveryNtpFailureFallsBackToHttpsAndNtpIsTriedAgainNextTime) {
    web.Serve("/time", {.body = "2024-03-07T12:00:00+02:00\n"});
    Start(R"("timeout": 1)");
    const std::pair<std::string, const char*> cases[] = {
        {NtpReply().substr(0, 44), "Wrong received content length: 44."},
        {NtpReply(0x23), "not a server's"},
        {NtpReply(0x24, std::string(8, '\0')), "holds no time"},
        {NtpReply(0x24, NtpReply().substr(40), 0), "stratum 0 is not 1 to 15"},
        {NtpReply(0x24, NtpReply().substr(40), 16), "stratum 16 is not 1 to 15"},
        {"", "Timeout occurred."}};
    for (const auto& [reply, reason] : cases) {
        // The first round uses the request made at startup; later rounds ask for a new one. That
        // AwaitRequest gets a packet every time shows that an earlier fallback doesn't turn NTP
        // off.
        if (service->WasReceived()) service->RefreshDateTimeFromServer();
        const sockaddr client = ntp.AwaitRequest();
        if (!reply.empty()) ntp.Send(client, reply);
        AwaitOutcome();
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(reason)));
        EXPECT_EQ(service->Received(), DateTime(2024, 3, 7, 10));
    }
}

TEST_F(ServerTimeTest, StartedAgainTheServiceForgetsItsTimeAndLetsARequestUnderWayAnswer) {
    web.Serve("/time", {.body = "2024-03-07T12:00:00Z"});
    Start(R"("useNtpServerDateTimeRequest": false)");
    AwaitOutcome();
    ASSERT_TRUE(service->WasReceived());
    service->Deinitialize();
    service->Initialize();
    EXPECT_FALSE(service->WasReceived());
    EXPECT_EQ(service->Received(), DateTime::MinValue());
    AwaitOutcome();
    EXPECT_EQ(service->Received(), DateTime(2024, 3, 7, 12));

    // Started again while it waits for the clock server: no second request, and the first one's time is taken.
    int refusals = 0;
    // Listening starts before the restarts, because the refusal shows only in the log.
    const Subscription listening = EngineLog::Listen([&](LogLevel, std::string_view line) {
        if (line.find("Another request is already pending.") != std::string_view::npos) ++refusals;
    });
    service->Deinitialize();
    service->Initialize();
    EXPECT_EQ(refusals, 0);
    ASSERT_TRUE(service->IsDateTimeRequestPending());
    service->Deinitialize();
    service->Initialize();
    // Deinitialize leaves the request under way, so the second Initialize tries to send its own
    // and is refused.
    EXPECT_EQ(refusals, 1);
    AwaitOutcome();
    EXPECT_TRUE(service->WasReceived());
    // One request from Start, one from the first restart and one from the second; the refused one
    // never reached the server.
    EXPECT_EQ(web.RequestCount(), 3);
}

// Two retries after the first attempt make three parse errors, and only then one failure. The
// second processor name is the obsolete one, which has to give the same sequence.
TEST_F(ServerTimeTest, ABodyThatIsNoDateUsesUpTheAttempts) {
    for (const char* processor : {"EngineWebRequestTimeRequest", "Helvanta.ServerTime.CoreWebRequestTimeRequest"}) {
        Relaunch();
        web.Serve("/time", {.body = "<html>"});
        Start(Strings::Format(
            R"("useNtpServerDateTimeRequest": false, "startupRetryAttempts": 2, "httpsRequestProcessor": "{0}")",
            processor));
        std::string heard;
        const auto parseErrors = service->ParseError.Subscribe([&] { heard += "parse "; });
        const auto failure = service->FailedToReceive.Subscribe([&] { heard += "failed "; });
        AwaitOutcome();
        EXPECT_FALSE(service->WasReceived());
        TakeErrors();

        // The same address now serves a date in the HTTP header style, so a resend after the final
        // failure can still succeed.
        web.Serve("/time", {.body = "Thu, 07 Mar 2024 10:00:00 GMT"});
        service->ResendDateTimeSetRequest([&] { heard += "received"; });
        AwaitOutcome();
        EXPECT_EQ(heard, "parse parse parse failed received") << processor;
    }
}

TEST_F(ServerTimeTest, TheSettingsNameTheServiceWhoseTimeComesOverSntpThenHttps) {
    LoopbackServer service(LoopbackServer::Scheme::Secure);
    service.Serve("/time", {.body = "2024-03-07T10:00:00Z"});
    // The time server's address carries its own port, so the settings below need no ntpPort. They
    // name both servers by placeholders, which are filled from this address.
    Engine::Get<ServiceAddress>() = {.baseUrl = service.Url(),
                                     .trustedCertificate = service.Certificate(),
                                     .timeServer = "127.0.0.1:" + std::to_string(ntp.number)};
    ShipConfig(R"({"core_time": {"ntpServers": ["{serviceTime}"], "httpsRequestURL": "{service}/time",
                   "startupRetryInterval": 0, "manualRetryInterval": 0, "timeout": 1}})");
    ASSERT_TRUE(StartCore());
    service_ = Core::GetService<ServerDateTimeService>();

    ntp.Send(ntp.AwaitRequest(), NtpReply());
    ASSERT_TRUE(RunUntilAnswered([&] { return service_->WasReceived(); }));
    EXPECT_EQ(service_->Received(), DateTime(2024, 1, 1, 0, 0, 0, 500));

    service_->RefreshDateTimeFromServer();
    // The request is taken but left unanswered, so the timeout of 1 passes and HTTPS supplies the
    // time.
    ntp.AwaitRequest();
    ASSERT_TRUE(RunUntilAnswered([&] { return !service_->IsDateTimeRequestPending(); }));
    EXPECT_EQ(service_->Received(), DateTime(2024, 3, 7, 10));
    EXPECT_EQ(service.LastRequest().target, "/time");
    TakeErrors();
}

// No service address is filled in here, though the settings still name its placeholders. The time
// must then come from the device's clock and not count as NTP.
TEST_F(ServerTimeTest, OfflineTheDevicesClockStandsInForTheService) {
    ShipConfig(R"({"core_time": {"ntpServers": ["{serviceTime}"], "httpsRequestURL": "{service}/time"}})");
    ASSERT_TRUE(StartCore());
    service_ = Core::GetService<ServerDateTimeService>();
    ASSERT_TRUE(RunUntil([&] { return service_->WasReceived(); }, 1));
    EXPECT_EQ(service_->Received(), DateTime::UtcNow());
    EXPECT_FALSE(service_->CurrentRequestProcessorIsNtp());
}

TEST_F(ServerTimeTest, AnAddressWithoutHttpsIsMadeOneAndTheObsoleteProcessorIsReplaced) {
    const std::pair<std::string, std::string> addresses[] = {
        {"http://time.example.com/now", "https://time.example.com/now"},
        {"http://127.0.0.1:8620/time", "https://127.0.0.1:8620/time"},
        {"https://time.example.com/http", "https://time.example.com/http"},
        {"{service}/time", "{service}/time"},
    };
    for (const auto& [given, taken] : addresses) {
        ServerDateTimeConfigNode node;
        FromJsonText(nlohmann::json{{"httpsRequestURL", given}}.dump(), node);
        EXPECT_EQ(node.httpsRequestURL, taken) << given;
    }
    ServerDateTimeConfigNode node;
    FromJsonText(R"({"httpsRequestProcessor": "Helvanta.ServerTime.CoreWebRequestTimeRequest"})", node);
    EXPECT_EQ(node.httpsRequestProcessor, "Helvanta.ServerTime.HttpClientTimeRequest");
}
