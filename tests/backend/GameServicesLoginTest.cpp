#include <gmock/gmock.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>

#include "engine/core/Engine.h"
#include "engine/net/Http.h"
#include "engine/net/ServiceAddress.h"
#include "platform/playfab/PlayFabClient.h"
#include "sdk/SdkFixture.h"
#include "sdk/gameservices/IGameServicesService.h"
#include "sdk/playfab/GameServicesPlayFabLoginController.h"
#include "sdk/playfab/LocalFlag.h"
#include "sdk/playfab/PlayFabLoginService.h"
#include "server/Service.h"
#include "support/LoopbackServer.h"

namespace {

using Helvanta::PlayFab::GameServicesPlayFabLoginController;
using Helvanta::PlayFab::PlayFabLoginService;
using testing::ElementsAre;
namespace LocalFlag = Helvanta::PlayFab::LocalFlag;

// A game that moves players who reached their account through their Google account over to game services.
constexpr std::string_view Config = R"({
    "servicesFacade": {"servicesConfig": {"updateHostServiceType": "Helvanta.UpdateHostService"}},
    "core_time": {"useNtpServerDateTimeRequest": false, "httpsRequestProcessor": "Helvanta.ServerTime.SystemClockTimeRequest"},
    "GameServices": {"manualAuthentication": true},
    "playFabClient": {"titleId": "LURVAN"},
    "playFabAuth": {
        "loginCombinedInfoRequestParam": {"GetUserAccountInfo": true},
        "anonymousLoginControllerDefinition": {"key": "DeviceId", "type": "Helvanta.PlayFab.DeviceIdPlayFabLoginController"},
        "defaultLoginControllerKey": "GameServices",
        "loginControllersDefinitions": [{"key": "GameServices", "type": "Helvanta.PlayFab.GameServicesPlayFabLoginController"}],
        "isGoogleAccountLinkingSupported": true,
        "unlinkGoogleAccountIfNotSupported": true
    }
})";

// The game-services login against the real service, which tells what was asked of it in its log.
class GameServicesLoginTest : public SdkFixture {
protected:
    GameServicesLoginTest() : service({.dataFolder = Scratch() / "service", .content = Service::ShippedContent()}) {
        service.Start();
        ShipConfig(Config);
        EXPECT_TRUE(StartCore());
        Engine::Get<ServiceAddress>() = {.baseUrl = service.BaseUrl(), .trustedCertificate = service.CertificateFile()};
        listening = EngineLog::Listen([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning && line.starts_with("Game services:")) warnings.emplace_back(line);
            // The logins, links and unlinks; the profile that each login fetches comes when it comes.
            static const std::regex call(R"(\[service\] POST /playfab/((?:Log|Link|Unlink)\w+) (\d+))");
            if (std::cmatch found; std::regex_search(line.begin(), line.end(), found, call))
                calls.push_back(found[1].str() + " " + found[2].str());
        });
    }
    ~GameServicesLoginTest() override { service.Stop(); }

    void SignInAs(std::string_view playerId) {
        std::filesystem::create_directories(options.dataFolder);
        std::ofstream(options.dataFolder / "game-services.json") << R"({"playerId": ")" << playerId << R"("})";
    }

    std::shared_ptr<Helvanta::GameBackend::ILoginResult> LogIn(const std::string& key) {
        calls.clear();
        const auto login = Core::GetService<PlayFabLoginService>()->LogInAsync(key);
        EXPECT_TRUE(RunUntilAnswered([&] { return login.IsCompleted(); }));
        // The log of the last call may still be on its way.
        RunFrames(3);
        EXPECT_TRUE(login.Result()->IsSuccessful()) << login.Result()->ErrorMessage();
        return login.Result();
    }

    static std::string AccountOf(const Helvanta::GameBackend::ILoginResult& login) {
        return std::any_cast<PlayFab::LoginResult>(login.GameBackendLoginResult()).PlayFabId;
    }

    // Which account holds each identity of the player: "games ACCOUNT", "google ACCOUNT".
    std::vector<std::string> IdentitiesOf(const std::string& playerId) {
        std::vector<std::string> held;
        sqlite3* db = nullptr;
        sqlite3_open_v2((Scratch() / "service/service.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT kind, account FROM pf_identities WHERE identity = ? ORDER BY kind", -1,
                           &statement, nullptr);
        sqlite3_bind_text(statement, 1, playerId.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW)
            held.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) + " " +
                           reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return held;
    }

    // A code for the player now signed in, "" when the service gives none.
    std::string MintCode() {
        std::optional<std::string> code;
        Core::GetService<Helvanta::GameServices::IAndroidGameServicesService>()->RequestServerSideAccess(
            true, [&](std::string given) { code = std::move(given); });
        EXPECT_TRUE(RunUntilAnswered([&] { return code.has_value(); }));
        return code.value_or("");
    }

    Service service;
    std::vector<std::string> calls;
    std::vector<std::string> warnings;
    Subscription listening;
};

TEST_F(GameServicesLoginTest, APlayerWithoutAGoogleAccountOfTheirsGetsOneAccountForBothAndIsCheckedOnce) {
    SignInAs("g_ANNA1");
    const std::string anna = AccountOf(*LogIn("GameServices"));
    EXPECT_THAT(calls, ElementsAre("LoginWithGoogleAccount 404", "LoginWithGooglePlayGamesServices 200",
                                   "LinkGoogleAccount 200", "LinkAndroidDeviceID 200"));
    EXPECT_THAT(IdentitiesOf("g_ANNA1"), ElementsAre("games " + anna, "google " + anna));
    EXPECT_TRUE(LocalFlag::Get(GameServicesPlayFabLoginController::GoogleAccountLinkingCheckedKey));

    // The check is done on this install: the next login goes straight to game services.
    EXPECT_EQ(AccountOf(*LogIn("GameServices")), anna);
    EXPECT_THAT(calls, ElementsAre("LoginWithGooglePlayGamesServices 200"));
}

TEST_F(GameServicesLoginTest, AnAccountReachedThroughTheGoogleAccountTakesTheGameServicesIdentityOver) {
    // Before game services, the player's Google account was linked to the account of this device.
    const std::string device = AccountOf(*LogIn("DeviceId"));
    SignInAs("g_BERT2");
    const auto games = Core::GetService<Helvanta::GameServices::IGameServicesService>();
    games->LogIn();
    ASSERT_TRUE(RunUntil([&] { return games->IsLoggedIn(); }));
    std::string code;
    Core::GetService<Helvanta::GameServices::IAndroidGameServicesService>()->RequestServerSideAccess(
        true, [&](std::string given) { code = std::move(given); });
    ASSERT_TRUE(RunUntilAnswered([&] { return !code.empty(); }));
    bool linked = false;
    Engine::Get<PlayFab::PlayFabClient>().LinkGoogleAccount(
        {.ServerAuthCode = code}, [&](const PlayFab::Empty&) { linked = true; }, [](const PlayFab::PlayFabError&) {});
    ASSERT_TRUE(RunUntilAnswered([&] { return linked; }));
    ASSERT_THAT(IdentitiesOf("g_BERT2"), ElementsAre("google " + device));

    // The first game-services login finds that account, adds the game-services identity to it and lets the Google
    // account go, as the game no longer links those.
    EXPECT_EQ(AccountOf(*LogIn("GameServices")), device);
    EXPECT_THAT(calls, ElementsAre("LoginWithGoogleAccount 200", "LinkGooglePlayGamesServicesAccount 200",
                                   "UnlinkGoogleAccount 200"));
    EXPECT_THAT(IdentitiesOf("g_BERT2"), ElementsAre("games " + device));
    EXPECT_TRUE(LocalFlag::Get(GameServicesPlayFabLoginController::GoogleAccountLinkingCheckedKey));
}

// Two friends who pick one player id: the first profile's secret holds it, and the second is refused its codes. It
// plays on, on its device's account, and its log tells the one who runs the game why, once.
TEST_F(GameServicesLoginTest, AProfileThatNamesAnotherOnesPlayerIsRefusedItsCodesAndTheLogSaysWhyOnce) {
    const Task<HttpResponse> claim =
        Http::Send({.url = service.BaseUrl() + "/gameservices/ServerAuthCode",
                    .method = "POST",
                    .body = R"({"PlayerId": "g_ANNA1", "DisplayName": "Anna", "Secret": "theotherprofilessecret"})"});
    ASSERT_TRUE(RunUntilAnswered([&] { return claim.IsCompleted(); }));
    ASSERT_TRUE(claim.Result().Succeeded()) << claim.Result().body;

    SignInAs("g_ANNA1");
    const auto games = Core::GetService<Helvanta::GameServices::IGameServicesService>();
    games->LogIn();
    ASSERT_TRUE(RunUntil([&] { return games->IsLoggedIn(); }));
    EXPECT_EQ(MintCode(), "");
    EXPECT_EQ(MintCode(), "");
    ASSERT_EQ(warnings.size(), 1u) << testing::PrintToString(warnings);
    EXPECT_THAT(warnings[0], testing::HasSubstr("refuses the player g_ANNA1, whom another profile signed in as first"));
}

// The road to a merge: a login finds an account whose link of this device is refused, as the device's own account holds
// it; for a short while that refusal lets the player merge into the device's account. Its id alone opens nothing.
TEST_F(GameServicesLoginTest, AMergeGivesTheCallersOwnAccountOnlyToOneWhoseIdentityItJustProved) {
    const std::string device = AccountOf(*LogIn("DeviceId"));
    SignInAs("g_ANNA1");
    const std::string anna = AccountOf(*LogIn("GameServices"));
    ASSERT_NE(anna, device);
    // The refused link follows the login, and the service's log of it may come a little after its answer.
    const auto refusedLink = [&] { return std::ranges::find(calls, "LinkAndroidDeviceID 409") != calls.end(); };
    EXPECT_TRUE(RunUntilAnswered(refusedLink)) << "the device is its own account's: " << testing::PrintToString(calls);
    const auto merge = [](const std::string& from, const std::string& to) {
        const Task<bool> merged = Core::GetService<PlayFabLoginService>()->MergeAccount(
            from, to, "GameServices", Helvanta::GameBackend::BackendLoginType::GameCenter);
        EXPECT_TRUE(RunUntilAnswered([&] { return merged.IsCompleted(); }));
        return merged.Result();
    };

    // Logged in as Anna: the device's account is not hers to give, and a proof that has run out opens nothing.
    EXPECT_FALSE(merge(device, anna));
    EXPECT_THAT(TakeErrors(), ElementsAre("Error on player device get Merge result NotOwnAccount"));
    service.Clock().Set(std::chrono::system_clock::now() + std::chrono::minutes(11));
    EXPECT_FALSE(merge(anna, device));
    EXPECT_THAT(TakeErrors(), ElementsAre("Error on player device get Merge result AccountNotProven"));

    // The next login meets the refused link again, and the merge follows it.
    EXPECT_EQ(AccountOf(*LogIn("GameServices")), anna);
    EXPECT_TRUE(RunUntilAnswered(refusedLink)) << testing::PrintToString(calls);
    EXPECT_TRUE(merge(anna, device));
    EXPECT_THAT(IdentitiesOf("g_ANNA1"), ElementsAre("games " + device, "google " + device));
}

}  // namespace
