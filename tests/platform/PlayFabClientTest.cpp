#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/net/ServiceAddress.h"
#include "platform/playfab/PlayFabClient.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;
using PlayFab::PlayFabErrorCode;

// The client against a service that misbehaves: each way ends in the error callback, once, with the player's login
// left as it was.
class PlayFabClientTest : public EngineFixture {
protected:
    PlayFabClientTest() {
        Engine::Get<ServiceAddress>() = {.baseUrl = server.Url(), .trustedCertificate = server.Certificate()};
        // A busy machine can spend a second on the handshake alone.
        client().settings.TimeoutSeconds = 10;
    }

    static PlayFab::PlayFabClient& client() { return Engine::Get<PlayFab::PlayFabClient>(); }

    // The error that a device login ends in, or none when it succeeded.
    std::optional<PlayFab::PlayFabError> Login() {
        int calls = 0;
        std::optional<PlayFab::PlayFabError> failure;
        client().LoginWithAndroidDeviceID(
            {.AndroidDeviceId = "D1", .CreateAccount = true}, [&](const PlayFab::LoginResult&) { ++calls; },
            [&](const PlayFab::PlayFabError& error) {
                ++calls;
                failure = error;
            });
        EXPECT_EQ(calls, 0) << "answered inside the call";
        EXPECT_TRUE(RunUntilAnswered([&] { return calls > 0; }));
        RunFrames(3);
        EXPECT_EQ(calls, 1);
        return failure;
    }

    LoopbackServer server{LoopbackServer::Scheme::Secure};
};

TEST_F(PlayFabClientTest, AnAnswerThatIsNoLoginIsAnError) {
    const struct {
        const char* what;
        LoopbackServer::Reply reply;
        PlayFabErrorCode error;
    } cases[] = {
        {"garbage", {.body = "<html>", .contentType = "text/html"}, PlayFabErrorCode::JsonParseError},
        {"a login without a ticket", {.body = R"({"PlayFabId": "A1"})"}, PlayFabErrorCode::JsonParseError},
        {"a refusal",
         {.status = 404, .body = R"({"error": 1001, "errorName": "AccountNotFound"})"},
         PlayFabErrorCode::AccountNotFound},
        {"a refusal in no known form", {.status = 500, .body = "oops"}, PlayFabErrorCode::Unknown},
        {"closed in the middle",
         {.body = R"({"SessionTicket": "T", "PlayFabId": "A1"})", .cutAfter = 10},
         PlayFabErrorCode::ConnectionError},
        {"never answered", {.body = "{}", .delay = 5s}, PlayFabErrorCode::ConnectionError},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.what);
        server.Serve("/playfab/LoginWithAndroidDeviceID", bad.reply);
        // Impatient only for the answer that never comes: any other answer that took longer than the timeout would
        // end as a connection error instead of its own.
        client().settings.TimeoutSeconds = bad.reply.delay > 0s ? 1 : 10;
        const std::optional<PlayFab::PlayFabError> failure = Login();
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->Error, bad.error) << failure->GenerateErrorReport();
        EXPECT_FALSE(client().IsClientLoggedIn());
    }

    client().settings.TimeoutSeconds = 10;
    server.Serve("/playfab/LoginWithAndroidDeviceID", {.body = R"({"SessionTicket": "T", "PlayFabId": "A1"})"});
    EXPECT_EQ(Login(), std::nullopt);
    EXPECT_EQ(client().PlayerContext().PlayFabId, "A1");
    EXPECT_EQ(server.LastRequest().headers.count("X-Session-Ticket"), 0u) << "a login sends no ticket";
}

TEST_F(PlayFabClientTest, OfflineEveryCallFailsOnTheNextFrame) {
    Engine::Get<ServiceAddress>() = {};
    const std::optional<PlayFab::PlayFabError> failure = Login();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Error, PlayFabErrorCode::ConnectionError);
    EXPECT_EQ(server.LastRequest().method, "");
}

}  // namespace
