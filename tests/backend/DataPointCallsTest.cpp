/*
 * Drives the data-point client against a service that the fixture starts itself, and checks which
 * calls may bind an alias, what a player's proof opens and how a lost session comes back. The
 * constructor brings up service, config and signed-in player, so a test body begins with a running
 * core. The client answers through callbacks; Answer turns such a call into a plain return value
 * by running frames until the callback has stored a response. NewPoint and HolderOf build on it,
 * which lets the tests read as straight sequences of request and expectation.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/codec/Hash.h"
#include "engine/net/ServiceAddress.h"
#include "sdk/SdkFixture.h"
#include "sdk/core/info/Platform.h"
#include "sdk/datapoints/DataPointService.h"
#include "sdk/gamehost/GameHostClient.h"
#include "sdk/gameservices/IGameServicesService.h"
#include "server/Service.h"
#include "support/LoopbackServer.h"

namespace {

using namespace Helvanta;
using Helvanta::DataPoints::AliasParameters;
using Helvanta::DataPoints::DataPointClient;
using Helvanta::DataPoints::DataPointResponse;
using Helvanta::DataPoints::DataPointService;

// Two values here are repeated by the tests: the key "GameCenter", by which they look up the
// aliasing service, and uniqueAppId, which begins the alias types they build, as in
// "lurvan-nights-game_services_3". Change them together.
constexpr std::string_view Config = R"({
    "servicesFacade": {"servicesConfig": {"updateHostServiceType": "Helvanta.UpdateHostService",
        "appleGameServicesServiceType": "Helvanta.GameServices.GameCenterStandInService"}},
    "core_time": {"useNtpServerDateTimeRequest": false, "httpsRequestProcessor": "Helvanta.ServerTime.SystemClockTimeRequest"},
    "gameHostClient": {"currentVersion": 1, "webRequestType": "Helvanta.GameHost.GameHostEngineWebRequest",
        "serverEndpointUrlFormat": "{service}/api/{0}", "authenticationStringFormat": "#{0}:{1}!",
        "authenticationSecretKey": "m643xZoNoVe+GSDp5GG%N?Xk1/MX9~Z", "randomStringLength": 16,
        "startSessionOnInitialize": false},
    "dataPointService": {"currentVersion": 1, "dataPointClientConfiguration": {"uniqueAppId": "lurvan-nights"},
        "defaultAliasingServiceKey": "GameCenter", "aliasingServices": [{"key": "GameCenter",
        "dataPointAliasingServiceType": "Helvanta.DataPoints.Aliasing.GameServicesDataPointAliasingService"}]}
})";

// The data-point calls against the real service, in one session of a phone whose player is signed in.
class DataPointCallsTest : public SdkFixture {
protected:
    // The player file, the config and the service's address are all in place before StartCore, so
    // the core finds them as it starts. Waiting for the login at the end means that no test has to
    // deal with a player who is not signed in yet.
    DataPointCallsTest() : service({.dataFolder = Scratch() / "service", .content = Service::ShippedContent()}) {
        service.Start();
        std::filesystem::create_directories(options.dataFolder);
        std::ofstream(options.dataFolder / "game-services.json") << R"({"playerId": "g_GC1"})";
        ShipConfig(Config);
        Engine::Get<ServiceAddress>() = {.baseUrl = service.BaseUrl(), .trustedCertificate = service.CertificateFile()};
        EXPECT_TRUE(StartCore());
        const auto games = Core::GetService<GameServices::IGameServicesService>();
        EXPECT_TRUE(RunUntil([&] { return games->IsLoggedIn(); }));
    }
    ~DataPointCallsTest() override { service.Stop(); }

    static DataPointClient& Client() { return Core::GetService<DataPointService>()->Client(); }
    // The caller's lambda receives the callback and passes it on as the last argument of one
    // client call. Only a non-null response counts as an answer; when none comes in time the
    // expectation fails, and null is returned.
    template <class Call>
    std::shared_ptr<DataPointResponse> Answer(Call call) {
        std::shared_ptr<DataPointResponse> answer;
        call([&](std::shared_ptr<DataPointResponse> heard) { answer = std::move(heard); });
        EXPECT_TRUE(RunUntilAnswered([&] { return answer != nullptr; }));
        return answer;
    }
    std::string NewPoint() {
        return Answer([](auto done) { Client().GetDataPoint(false, done); })->data->dataPointId;
    }
    std::string HolderOf(const std::string& type, const std::string& id) {
        const auto info = Answer([&](auto done) { Client().GetDataPointsInfo({AliasParameters{type, id}}, done); });
        return info->data->aliasParameters.empty() ? "<none>" : info->data->aliasParameters[0].dataPointId;
    }

    // Built from Scratch(), which the base fixture provides, so it is initialised after the base
    // and before the constructor body starts it.
    Service service;
};

TEST_F(DataPointCallsTest, OneAliasAtATimeBindsNothingAndAccessCodesAreForDataPointsWithoutAnAlias) {
    const std::string first = NewPoint();
    const auto code = Answer([&](auto done) { Client().GetAccessCode(first, done); });
    ASSERT_TRUE(code->isSuccessful);
    // MatchesRegex has to match the whole string, so a code of thirteen digits or one with
    // lower-case letters fails.
    EXPECT_THAT(code->accessCode, testing::MatchesRegex("[0-9A-F]{12}"));
    bool overridden = false;
    // This call reports a plain bool, so Answer does not fit it. A refusal leaves the flag false
    // and shows up as a wait that runs out.
    Client().OverrideAppId(first, [&](bool success) { overridden = success; });
    EXPECT_TRUE(RunUntilAnswered([&] { return overridden; }));

    // One alias alone carries no token, so it proves no player and binds no alias, free or not.
    const std::string type = "lurvan-nights-game_services_3";
    // The player id must be the one the constructor wrote to game-services.json, as the alias id
    // carries its hash.
    const std::string mine = "alias_1_" + Hash::Md5("g_GC1");
    EXPECT_EQ(Answer([&](auto done) { Client().AssignAlias(first, type, mine, done); })->error, 814);
    EXPECT_EQ(Answer([&](auto done) { Client().ReplaceAlias(first, type, mine, done); })->error, 814);
    EXPECT_EQ(HolderOf(type, mine), "");

    // The signed-in player binds the alias with a token of the proof; then the data point needs its token, which none
    // of the single calls carries.
    auto* games = Core::GetService<DataPointService>()->Aliasing().TryGetAliasingService("GameCenter");
    ASSERT_TRUE(games);
    // The tokens come back in a map keyed by data point id, so the one for this point is taken out
    // by its id below.
    const auto granted = Answer([&](auto done) { games->AuthorizeDataPoints(Client(), {first}, done); });
    ASSERT_TRUE(granted->isSuccessful) << granted->error;
    DataPoints::DataPointAliasParameters alias;
    alias.aliasType = type;
    alias.aliasId = mine;
    alias.dataPointId = first;
    // The token travels inside the alias parameters, which the single calls above have no argument
    // for.
    alias.accessToken = granted->data->accessTokens.at(first);
    ASSERT_TRUE(Answer([&](auto done) { Client().AssignAliases({alias}, done); })->isSuccessful);
    EXPECT_EQ(HolderOf(type, mine), first);
    // The very call that gave a code at the start of the test is now refused, and the alias bound
    // in between is what changed.
    EXPECT_EQ(Answer([&](auto done) { Client().GetAccessCode(first, done); })->error, 814);
    EXPECT_EQ(Answer([&](auto done) { Client().RemoveAlias(first, type, done); })->error, 814);
    // NewPoint() is an argument, so it runs its own Answer to the end before ReplaceAlias is sent.
    // A fresh data point cannot take the alias over, and the lookup below still finds the first
    // one.
    EXPECT_EQ(Answer([&](auto done) { Client().ReplaceAlias(NewPoint(), type, mine, done); })->error, 814);
    EXPECT_EQ(HolderOf(type, mine), first);

    // Empty ids and types are refused by an exception from the call itself, not by a response, so
    // an empty callback is enough here.
    EXPECT_THROW(Client().AssignAlias("", "club", "anna", {}), std::invalid_argument);
    EXPECT_THROW(Client().ReplaceAlias(first, "club", "", {}), std::invalid_argument);
    EXPECT_THROW(Client().RemoveAlias(first, "", {}), std::invalid_argument);
}

// Runs when it goes out of scope.
struct Finally {
    std::function<void()> call;
    // The function must not be empty: calling an empty std::function throws, and an exception that
    // leaves a destructor ends the program.
    ~Finally() { call(); }
};

TEST_F(DataPointCallsTest, OnApplesPlatformsGameCenterProvesThePlayerOfTheAlias) {
    // This build as one for Apple's phones, for this test only.
    const auto become = [this](int platform) {
        // Both steps are needed: the file holds the platform's number as text, and the reload
        // makes Platform take up the new content.
        WriteContent("Core/BuildDefines/platformInfo.txt", std::to_string(platform));
        Platform::ReloadCurrentPlatformFile();
    };
    become(Platform::iOS);
    // Puts the platform back on every way out, also when a failed ASSERT returns early. It is
    // declared after the lambda it calls, so that lambda still exists when this destructor runs.
    const Finally back{[&] { become(Platform::Linux); }};
    auto* gameCenter = Core::GetService<DataPointService>()->Aliasing().TryGetAliasingService("GameCenter");
    ASSERT_TRUE(gameCenter);
    EXPECT_EQ(gameCenter->ServiceIdentifier(), "game_services_1");
    // Binds the alias of the given player to a data point and tells whether the service agreed.
    // The type is the app id, a hyphen and the identifier checked above.
    const auto bind = [&](const std::string& point, const std::string& player, const std::string& token) {
        DataPoints::DataPointAliasParameters alias;
        alias.aliasType = "lurvan-nights-game_services_1";
        alias.aliasId = "alias_1_" + Hash::Md5(player);
        alias.dataPointId = point;
        alias.accessToken = token;
        return Answer([&](auto done) { Client().AssignAliases({alias}, done); })->isSuccessful;
    };
    const std::string mine = NewPoint();
    const auto granted = Answer([&](auto done) { gameCenter->AuthorizeDataPoints(Client(), {mine}, done); });
    ASSERT_TRUE(granted->isSuccessful) << granted->error;
    // Checked before at() is used, so that a missing token fails as an assertion and not as an
    // exception.
    ASSERT_TRUE(granted->data->accessTokens.contains(mine));
    ASSERT_TRUE(bind(mine, "g_GC1", granted->data->accessTokens.at(mine)));
    const auto again = Answer([&](auto done) { gameCenter->AuthorizeDataPoints(Client(), {mine}, done); });
    EXPECT_TRUE(again->isSuccessful) << "the player's own aliased data point";

    // A proof claimed for another player gets nothing.
    std::string signature;
    // Of the five values handed over only the second, the signature, is kept; an empty string
    // stands for "not here yet" in the wait below.
    Core::GetService<GameServices::IAppleGameServicesService>()->FetchGameCenterVerificationSignature(
        [&](std::string, std::string given, std::string, std::string, std::string) { signature = std::move(given); });
    ASSERT_TRUE(RunUntilAnswered([&] { return !signature.empty(); }));
    // The signature was fetched for the signed-in player, but the proof names another one; the
    // remaining fields hold arbitrary text.
    const DataPoints::AuthorizationParameters forged = {{"BundleId", "x"},     {"GameCenterId", "g_OTHER"},
                                                        {"PublicKeyURL", "x"}, {"Signature", signature},
                                                        {"Salt", "x"},         {"Timestamp", "1"}};
    EXPECT_EQ(Answer([&](auto done) { Client().LoginWithGameCenter({mine}, forged, done); })->error, 813);
}

// A phone asleep for two days wakes to a session that the service forgot: the call that meets it fails as a call
// without a network would, a new session takes the old one's place by itself, and the next save lands as the one
// before it did, with no other device's save in its way.
TEST_F(DataPointCallsTest, ASessionForgottenWhileThePhoneSleptIsRenewedAndTheSavesGoOn) {
    const std::string id = NewPoint();
    const auto save = [&](int gold) {
        return Answer([&](auto done) { Client().UpdateDataPoint(id, "", nlohmann::json{{"gold", gold}}, done); });
    };
    ASSERT_TRUE(save(1)->isSuccessful);
    // Only the service's clock jumps ahead. The client gets no notice of it and sends the next
    // save with the session it already has.
    service.Clock().Set(std::chrono::system_clock::now() + std::chrono::hours(48));
    const auto woke = save(2);
    EXPECT_FALSE(woke->isSuccessful);
    EXPECT_EQ(woke->error, 105);
    const auto backend = Core::GetService<GameHost::GameHostClient>();
    // The save below must not go out while the new session is still being started, so the frames
    // run until that is over.
    EXPECT_TRUE(RunUntilAnswered([&] { return !backend->IsStartingSession(); }));
    // The backend's refusal is logged as every refusal of it is.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Invalid session"));
    const auto next = save(3);
    ASSERT_TRUE(next->isSuccessful) << next->error;
    const auto read = Answer([&](auto done) { Client().GetDataPoint(id, false, done); });
    ASSERT_TRUE(read->isSuccessful);
    // The timestamp read back equals the one the third save was answered with, so that save is the
    // one the service holds.
    EXPECT_EQ(read->data->lastUpdateTimestamp, next->data->lastUpdateTimestamp);
}

}  // namespace
