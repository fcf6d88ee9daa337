/*
 * Adds an endpoint called Keep to a route table of the test's own and calls its handler directly,
 * without HTTP, to test the checks around an endpoint. The handler writes a session and then
 * returns whatever the test has put in outcome, which shows whether a refusal undoes the write.
 * The other tests cover how signed text is filled in and what a running service leaves out of its
 * log.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <regex>

#include "server/api/ApiEndpoint.h"
#include "server/api/Sessions.h"
#include "server/storage/SqliteDatabase.h"
#include "server/support/ServiceFixture.h"

namespace {

// An endpoint of a later module, added through the same checks, on the service's own database.
class ApiEndpointTest : public ServiceFixture {
protected:
    // The table must exist before a session can be started in it. Members are initialised in
    // declaration order, so those that context is built from stand above it.
    ApiEndpointTest() : database(Folder() / "endpoint.db"), context{database, clock, settings} {
        database.Write([](Storage::Transaction& t) { Sessions::CreateTable(t); });
        database.Write([&](Storage::Transaction& t) {
            session = Sessions::Start(t, std::chrono::system_clock::to_time_t(clock.Now())).id;
        });
        // The handler reads outcome when it is called, not when it is added, so a test can change
        // the answer between calls.
        Api::AddEndpoint(routes, context, "Keep", {.checksAppId = true, .writes = true}, [this](Api::Call& call) {
            Sessions::Start(call.transaction, 1);
            return outcome;
        });
    }

    nlohmann::json Call(const Fields& fields) {
        const Reply reply =
            (*routes.Find("POST", "/api/Keep"))(Request{.method = "POST", .path = "/api/Keep", .body = Signed(fields)});
        EXPECT_EQ(reply.status, 200);
        return nlohmann::json::parse(reply.body);
    }

    std::int64_t SessionCount() {
        std::int64_t count = 0;
        database.Read([&](Storage::Transaction& t) {
            count = Storage::AsInteger(*t.QueryValue("SELECT count(*) FROM sessions"));
        });
        return count;
    }

    ServiceSettings settings{Service::ShippedContent(), {}};
    ServiceClock clock;
    Storage::SqliteDatabase database;
    ServiceContext context;
    Routes routes;
    std::string session;
    Api::Answer outcome;
};

TEST_F(ApiEndpointTest, TheAppIdMustBeTheGamesAndTheLastOfItsName) {
    const std::string appId = settings.Text("appId");
    EXPECT_EQ(Call({{"AppID", appId}, {"sessid", session}})["Err"], 0);
    EXPECT_EQ(Call({{"AppID", "another"}, {"sessid", session}})["Err"], 811);
    // The right id comes first here and the call still fails, because the last field of that name
    // decides.
    EXPECT_EQ(Call({{"AppID", appId}, {"AppID", "another"}, {"sessid", session}})["Err"], 811);
    EXPECT_EQ(Call({{"sessid", session}})["Err"], 811);
}

TEST_F(ApiEndpointTest, ARefusedCallLeavesNothingOfItsWork) {
    const Fields call = {{"AppID", settings.Text("appId")}, {"sessid", session}};
    ASSERT_EQ(SessionCount(), 1);
    EXPECT_EQ(Call(call)["Err"], 0);
    EXPECT_EQ(SessionCount(), 2);

    // The handler writes before it returns this failure, so without a rollback the count would be
    // 3.
    outcome = Api::Answer::Failure(Api::InvalidRequestParameters);
    EXPECT_EQ(Call(call)["Err"], 100);
    EXPECT_EQ(SessionCount(), 2);
}

TEST(ApiSignedText, FillsTheFormatLikeTheGame) {
    EXPECT_EQ(Api::SignedText("#{0}:{1}!", "s", "n"), "#s:n!");
    // Doubled braces give one literal brace: {{ becomes {, {1} becomes n, }} becomes } and {0}
    // becomes s.
    EXPECT_EQ(Api::SignedText("{{{1}}}{0}", "s", "n"), "{n}s");
}

using LogTest = ServiceFixture;

TEST_F(LogTest, TellsEachRequestButNoCredential) {
    testing::internal::CaptureStderr();
    const std::string body = Signed({});
    const ServiceClient::Answer started = Client().Post("/api/StartSession", body);
    const std::string id = nlohmann::json::parse(started.body)["Data"]["sessid"];
    const std::string validate = Signed({{"sessid", id}});
    Client().Post("/api/ValidateSession", validate);
    // Stopping first means the service can log nothing more once the capture is read.
    TheService().Stop();
    const std::string log = testing::internal::GetCapturedStderr();

    std::smatch session;
    ASSERT_TRUE(
        std::regex_search(log, session, std::regex(R"(POST /api/StartSession 200 code 0 account (session \d+))")))
        << log;
    EXPECT_THAT(log, testing::HasSubstr("POST /api/ValidateSession 200 code 0 account " + session[1].str()));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr(id)));
    // Signed puts the digest last, so its value is what follows the last equals sign.
    const std::string auth = body.substr(body.rfind('=') + 1);
    EXPECT_THAT(log, testing::Not(testing::HasSubstr(auth)));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr(
                         ServiceSettings(Service::ShippedContent(), {}).Text("authenticationSecretKey"))));
}

}  // namespace
