/*
 * Runs sign-ins of the Android game services against a profile file that the test writes into the
 * data folder. The fixture starts the core with manual authentication and records the two outcome
 * events; SettingsSay replaces the profile, and SignIn then makes one attempt and returns the
 * events it raised. The profile has to be written before the attempt that should see it.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "sdk/SdkFixture.h"
#include "sdk/gameservices/AndroidGameServicesService.h"

namespace {

using Helvanta::GameServices::Android::AndroidGameServicesService;

constexpr std::string_view ManualSignIn = R"({
    "servicesFacade": {"servicesConfig": {"updateHostServiceType": "Helvanta.UpdateHostService"}},
    "core_time": {"useNtpServerDateTimeRequest": false, "httpsRequestProcessor": "Helvanta.ServerTime.SystemClockTimeRequest"},
    "GameServices": {"manualAuthentication": true}
})";

class GameServicesServiceTest : public SdkFixture {
protected:
    GameServicesServiceTest() {
        ShipConfig(ManualSignIn);
        EXPECT_TRUE(StartCore());
        service = Core::GetService<AndroidGameServicesService>();
        succeeded = service->LogInSuccessful().Subscribe([this] { outcomes.push_back("success"); });
        failed = service->LogInFailed().Subscribe([this] { outcomes.push_back("failure"); });
    }

    void SettingsSay(std::string_view json) {
        std::filesystem::create_directories(options.dataFolder);
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before a sign-in reads it.
        std::ofstream(options.dataFolder / "game-services.json") << json;
    }

    // What one sign-in ends in.
    std::vector<std::string> SignIn() {
        // Outcomes of an earlier attempt are dropped, so ElementsAre also proves that one attempt
        // raises one event and not two.
        outcomes.clear();
        service->LogIn();
        RunFrames(3);
        return outcomes;
    }

    Ref<AndroidGameServicesService> service;
    std::vector<std::string> outcomes;
    Subscription succeeded;
    Subscription failed;
};

TEST_F(GameServicesServiceTest, OnlyAPlayerIdThatTheProfileNamesSignsIn) {
    RunFrames(3);
    EXPECT_THAT(outcomes, testing::IsEmpty()) << "manual: no sign-in of its own";
    EXPECT_EQ(service->PlayerID(), "no_id");
    EXPECT_EQ(service->DisplayName(), "no_name");

    for (const std::string_view bad :
         {"", "{}", R"({"playerId": "g_lower"})", R"({"playerId": "x_ANNA"})", "not json", R"({"playerId": 5})"}) {
        SCOPED_TRACE(bad);
        SettingsSay(bad);
        EXPECT_THAT(SignIn(), testing::ElementsAre("failure"));
        EXPECT_FALSE(service->IsLoggedIn());
    }
    std::string code = "unanswered";
    // No frame runs before the check: the callback has to be called inside
    // RequestServerSideAccess.
    service->RequestServerSideAccess(true, [&](std::string given) { code = std::move(given); });
    EXPECT_EQ(code, "") << "signed out: at once, and empty";

    SettingsSay(R"({"playerId": "g_ANNA1", "displayName": "Anna"})");
    EXPECT_THAT(SignIn(), testing::ElementsAre("success"));
    EXPECT_TRUE(service->IsLoggedIn());
    EXPECT_EQ(service->PlayerID(), "g_ANNA1");
    EXPECT_EQ(service->DisplayName(), "Anna");

    // Members of the wrong kind are as good as missing: the player's id names her, and she gets a secret.
    SettingsSay(R"({"playerId": "g_ANNA1", "displayName": 5, "secret": []})");
    EXPECT_THAT(SignIn(), testing::ElementsAre("success"));
    EXPECT_EQ(service->DisplayName(), "g_ANNA1");
}

}  // namespace
