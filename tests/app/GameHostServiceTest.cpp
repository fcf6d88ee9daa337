#include <regex>

#include "engine/core/Strings.h"
#include "engine/net/ServiceAddress.h"
#include "sdk/SdkFixture.h"
#include "sdk/core/config/ConfigTools.h"
#include "sdk/gamehost/GameHostClient.h"
#include "sdk/time/ServerDateTimeService.h"
#include "server/Service.h"
#include "support/LoopbackServer.h"

using namespace Helvanta::GameHost;
using namespace std::chrono_literals;
using testing::ElementsAre;

// The backend client as the game ships it, against the real service on a free loopback port over a fresh folder.
class GameHostServiceTest : public SdkFixture {
protected:
    GameHostServiceTest() {
        service.Start();
        UseService();
    }

    void UseService() {
        Engine::Get<ServiceAddress>() = {service.BaseUrl(), service.CertificateFile(), service.TimeServer()};
    }

    // The network answers in real time.
    bool StartCore() {
        std::optional<bool> result;
        Core::Initialize([&result](bool succeeded) { result = succeeded; });
        EXPECT_TRUE(RunUntilAnswered([&] { return result.has_value(); }));
        return result.value_or(false);
    }

    void StopCore() {
        bool stopped = false;
        Core::Deinitialize([&] { stopped = true; });
        EXPECT_TRUE(RunUntilAnswered([&] { return stopped; }));
    }

    // A client that gives up after `timeoutSeconds`, with the given secret. Quick to give up is for a service that
    // misbehaves only: on a busy machine the real service may take longer than a second to answer over TLS, and a
    // request that timed out would be counted as one the service refused.
    static constexpr std::string_view ServiceSecret = "m643xZoNoVe+GSDp5GG%N?Xk1/MX9~Z";
    void ShipClientConfig(int timeoutSeconds, std::string_view secret = ServiceSecret) {
        ShipConfig(Strings::Format(R"({{"core_time": {{"useNtpServerDateTimeRequest": false,
                                     "httpsRequestProcessor": "Helvanta.ServerTime.SystemClockTimeRequest"}},
            "gameHostClient": {{"currentVersion": 1, "serverEndpointUrlFormat": "{{service}}/api/{{0}}",
                "authenticationStringFormat": "#{{0}}:{{1}}!", "authenticationSecretKey": "{0}",
                "startSessionOnInitialize": true,
                "startSessionEndpointConfiguration": {{"endpointName": "StartSession", "useCustomConfiguration": true,
                    "timeoutSeconds": {1}, "retryRequestOnFailure": true, "retryDelaySeconds": 0.1, "retryLimit": 2}},
                "defaultEndpointConfiguration": {{"timeoutSeconds": {1}, "retryRequestOnFailure": false}}}}}})",
                                   secret, timeoutSeconds));
        Helvanta::ConfigTools::ResetConfigCache();
    }
    // Three tries of a second each stay well inside the wait for an answer.
    void ShipImpatientConfig() { ShipClientConfig(1); }
    // Long enough for a loaded machine, yet inside the wait for an answer.
    void ShipPatientConfig(std::string_view secret = ServiceSecret) { ShipClientConfig(8, secret); }

    std::pair<bool, int> Validate(bool separate = false) {
        std::optional<std::pair<bool, int>> answer;
        auto args = std::make_shared<GameHostRequestArgs>(GameHostRequestArgs{{"ValidateSession", false}});
        args->useSeparateSession = separate;
        Core::GetService<GameHostClient>()->SendRequest<ValidateSessionResponse>(
            args, [&](const std::shared_ptr<ValidateSessionResponse>& reply) {
                answer.emplace(reply->isSessionActive, reply->error);
            });
        EXPECT_TRUE(RunUntilAnswered([&] { return answer.has_value(); }));
        return answer.value_or(std::pair(false, -1));
    }

    Service service{{.dataFolder = Scratch() / "service", .content = Service::ShippedContent(), .timePort = 0}};
};

TEST_F(GameHostServiceTest, TheShippedClientStartsItsSessionWithTheServiceAndKeepsItsIdOutOfTheLog) {
    std::vector<std::string> lines;
    const Subscription listener = EngineLog::Listen([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    ASSERT_TRUE(StartCore());
    const Ref<GameHostClient> client = Core::GetService<GameHostClient>();
    ASSERT_TRUE(client->IsInitialized());
    EXPECT_FALSE(client->IsStartingSession());

    std::optional<std::pair<bool, int>> validated;
    client->ValidateSession([&](bool valid, int error) { validated.emplace(valid, error); });
    ASSERT_TRUE(RunUntilAnswered([&] { return validated.has_value(); }));
    EXPECT_EQ(*validated, std::pair(true, 0));
    EXPECT_EQ(Validate(true), std::pair(true, 0));

    // The clock came from the service too, over SNTP.
    const auto clock = Core::GetService<Helvanta::ServerTime::ServerDateTimeService>();
    ASSERT_TRUE(RunUntilAnswered([&] { return clock->WasReceived(); }));
    EXPECT_TRUE(clock->CurrentRequestProcessorIsNtp());

    const std::regex secret("[0-9a-f]{32}");
    for (const std::string& line : lines) EXPECT_FALSE(std::regex_search(line, secret)) << line;
}

TEST_F(GameHostServiceTest, GarbageACutReplyOrSilenceLeaveTheGamePlayingAndTheNextStartLogsIn) {
    LoopbackServer broken(LoopbackServer::Scheme::Secure);
    const std::string envelope = R"({"Ss": true, "Err": 0, "Data": {"sessid": "0123"}})";
    const LoopbackServer::Reply replies[] = {
        {.body = "<html>Bad gateway</html>", .contentType = "text/html"},
        {.body = envelope, .cutAfter = 12, .contentType = "application/json"},
        {.body = envelope, .delay = 3s, .contentType = "application/json"},
    };
    for (const LoopbackServer::Reply& reply : replies) {
        broken.Serve("/api/StartSession", reply);
        ShipImpatientConfig();
        Engine::Get<ServiceAddress>() = {.baseUrl = broken.Url(), .trustedCertificate = broken.Certificate()};
        ASSERT_TRUE(StartCore()) << reply.body;
        EXPECT_EQ(Validate(), std::pair(false, static_cast<int>(UnableToStartSession)));
        StopCore();

        UseService();
        ShipPatientConfig();
        ASSERT_TRUE(StartCore());
        EXPECT_EQ(Validate(), std::pair(true, 0));
        StopCore();
    }
    TakeErrors();
}

TEST_F(GameHostServiceTest, AClientWithAnotherSecretIsRefused) {
    ShipPatientConfig("not the service's secret");
    ASSERT_TRUE(StartCore());
    EXPECT_EQ(Validate(), std::pair(false, static_cast<int>(UnableToStartSession)));
    // Once at the start, twice for the call.
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Invalid Request Parameters", "Invalid Request Parameters", "Invalid Request Parameters"));
}
