#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "config/RemoteConfigSettings.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "engine/core/Log.h"
#include "events/company/TimedEventCompanySettings.h"
#include "framework/settings/GameSettings.h"
#include "playtest/GameReport.h"
#include "sdk/core/Core.h"
#include "sdk/firebase/FirebaseRemoteConfigService.h"
#include "sdk/time/ServerDateTimeConfigNode.h"
#include "sdk/time/ServerDateTimeService.h"
#include "server/Service.h"
#include "support/game/LaunchFixture.h"
#include "windows/rateus/RateUsSystem.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The game against a service of its own whose content a test writes: the shipped settings, and the main company's
// balance as the test changes it.
class RemoteConfigLaunchTest : public LaunchFixture {
protected:
    RemoteConfigLaunchTest() : _folder(options.profile.string() + "-service") {
        fs::create_directories(_folder / "content/balance");
        fs::copy(Service::ShippedContent() / "server", _folder / "content/server");
        std::ifstream shipped(Service::ShippedContent().parent_path() / "generated/balance/MainComp.json");
        _balance = json::parse(shipped);
    }
    ~RemoteConfigLaunchTest() override {
        game.reset();
        _service.reset();
        fs::remove_all(_folder);
    }

    void Serve(const std::string& version, double startingCash, const std::string& code) {
        json document = _balance;
        document["config_version"] = version;
        document["startingCash"][0] = startingCash;
        document["config_code"] = code;
        std::ofstream(_folder / "content/balance/MainComp.json") << document.dump();
        if (_service) return;
        _service =
            std::make_unique<Service>(Service::Options{.dataFolder = _folder / "data", .content = _folder / "content"});
        _service->Start();
        options.service = {"--server", _service->BaseUrl(), "--trust", _service->CertificateFile().string()};
    }

    void ServeParameters(const json& parameters) {
        std::ofstream(_folder / "content/server/remote-parameters.json") << parameters.dump();
        if (!_service) Serve("1.0", _balance["startingCash"][0], _balance["config_code"]);
    }

    static std::string AppliedCode() { return AssemblyCompanySettings::Of("MainComp").RemoteConfig->ConfigCode; }

    fs::path _folder;
    json _balance;
    std::unique_ptr<Service> _service;
};

TEST_F(RemoteConfigLaunchTest, AServedDocumentOfTheExpectedVersionIsAppliedAndCachedForARunWithoutTheService) {
    Serve("1.0.0", 1234, "Q");
    LaunchToReady();
    EXPECT_EQ(State()["cash"], 1234);
    EXPECT_EQ(AppliedCode(), "Q");
    game->Quit();

    _service.reset();
    LaunchToReady();
    EXPECT_EQ(AppliedCode(), "Q");
}

TEST_F(RemoteConfigLaunchTest, ADocumentOfAnotherVersionChangesNothing) {
    Serve("1.0.1", 1234, "Q");
    LaunchToReady();
    EXPECT_EQ(State()["cash"], _balance["startingCash"][0]);
    EXPECT_EQ(AppliedCode(), _balance["config_code"].get<std::string>());
}

TEST_F(RemoteConfigLaunchTest, OfflineTheBundledDocumentGivesWhatTheShippedServiceServes) {
    LaunchToReady();
    const json served = State()["cash"];
    game.reset();
    fs::remove_all(options.profile);
    options.service = {"--offline"};
    LaunchToReady();
    EXPECT_EQ(State()["cash"], served);
}

// Without the service's parameters the build's own stand: the game is not taken for one in the store's review, so
// the settings still offer a code.
TEST_F(RemoteConfigLaunchTest, AStartWithoutTheServiceIsNoStoreReviewAndTheSettingsOfferACode) {
    Serve("1.0.0", 1234, "Q");
    _service->Stop();
    for (const std::vector<std::string>& service : {options.service, std::vector<std::string>{"--offline"}}) {
        options.service = service;
        LaunchToReady();
        game->Run("wait 3");
        game->Run("tap Settings");
        game->Run("until window SettingsWindow");
        game->Run("wait 1");
        EXPECT_THAT(game->Run("see")["tappable"].dump(), testing::HasSubstr("\"RedeemCode\"")) << service.front();
        game.reset();
    }
}

// The remote parameters that cannot arrive are errors where they are written, but every line of a start without the
// service is on the log's list of such lines, so nothing counts it; a start with the service on loopback writes none
// of them. In turn: no service at all, the service, and the same service gone.
TEST_F(RemoteConfigLaunchTest, OnlyAStartWithoutTheServiceWritesTheFetchsErrorsAndNoCountTakesThem) {
    const std::vector<std::string> failed = {"ServiceFirebaseRemoteConfig OnFetchFailed.",
                                             "Downloading Firebase Remote Config failed."};
    const auto errorLines = [&](const std::vector<std::string>& service) {
        options.service = service;
        testing::internal::CaptureStderr();
        LaunchToReady();
        game->Wait(3);
        EXPECT_EQ(State()["errors"], 0);
        game.reset();
        std::vector<std::string> lines;
        std::istringstream log(testing::internal::GetCapturedStderr());
        for (std::string line; std::getline(log, line);)
            if (line.starts_with("error: ")) lines.push_back(line.substr(7));
        return lines;
    };
    const auto expectOffline = [&](const std::vector<std::string>& lines, const std::string& cause) {
        for (const std::string& line : lines) EXPECT_TRUE(EngineLog::IsOfflineError(line)) << line;
        EXPECT_THAT(lines, testing::IsSupersetOf({failed[0], failed[1], cause}));
        EXPECT_THAT(lines, testing::Contains(testing::EndsWith(" [NETWORK] Firebase config download failed")));
    };

    expectOffline(errorLines({"--offline"}), "No service to fetch the remote parameters from");
    Serve("1.0", _balance["startingCash"][0], _balance["config_code"]);
    const std::vector<std::string> online = errorLines(options.service);
    for (const std::string& line : online) EXPECT_FALSE(EngineLog::IsOfflineError(line)) << line;
    _service->Stop();
    expectOffline(errorLines(options.service), "The remote parameters did not arrive: Couldn't connect to server.");
}

TEST_F(RemoteConfigLaunchTest, AForcedUpdateHoldsLoadingAtItsDialogAndAnOptionalOneGoesOnOnceClosed) {
    ServeParameters({{"UPDATE_POLICY", "forced"}, {"ACTUAL_VERSION_ON_APPSTORE", "1.0.1"}});
    Launch();
    game->Run("until window UpdateWindow");
    game->Wait(20);
    EXPECT_EQ(State()["state"], "PRELOADING");
    EXPECT_THAT(game->Run("see").dump(), testing::Not(testing::HasSubstr("\"Skip\"")));
    game.reset();

    ServeParameters({{"UPDATE_POLICY", "OPTIONAL"}, {"ACTUAL_VERSION_ON_APPSTORE", "1.0.1"}});
    Launch();
    game->Run("until window UpdateWindow");
    game->Wait(1);
    game->Run("tap Skip");
    game->Run("until ready");
}

TEST_F(RemoteConfigLaunchTest, AStoreVersionThatIsNoneOrOlderNeitherStopsNorHoldsTheStart) {
    for (const char* store : {"1.0.0", "0.9", "one.two", ""}) {
        ServeParameters({{"UPDATE_POLICY", "FORCED"}, {"ACTUAL_VERSION_ON_APPSTORE", store}});
        Launch();
        game->Run("until ready");
        EXPECT_FALSE(GameReport::IsWindowOpen("UpdateWindow")) << store;
        game.reset();
    }
}

// Each reader takes its parameter as it stands: the rate-us style "safe" in any letter case, the events' banner
// hidden by "TRUE" alone, and left to the settings by an empty value.
TEST_F(RemoteConfigLaunchTest, EachReaderTakesItsParameterAsItStands) {
    const struct {
        const char* style;
        const char* events;
        RateUsStyle expectedStyle;
        bool banner;
    } rows[] = {
        {"SAFE", "FALSE", RateUsStyle::Safe, true},
        {"risky", "TRUE", RateUsStyle::Risky, false},
        {"Safe", "true", RateUsStyle::Safe, true},
        {"", "", RateUsStyle::Risky, false},
    };
    ServeParameters(json::object());
    LaunchToReady();
    const Ref<TimedEventCompanySettings> events = GameSettings::GetSetting<TimedEventCompanySettings>();
    events->SetShowEventsComingSoonBanner(false);
    for (const auto& row : rows) {
        ServeParameters({{"RATE_US_POPUP_VERSION", row.style}, {"ENABLE_EVENTS", row.events}});
        bool fetched = false;
        Core::GetService<Helvanta::Firebase::IFirebaseRemoteConfigService>()->FetchRemoteConfig(
            [&](const auto&) { fetched = true; }, {});
        game->Until("the parameters", [&] { return fetched; }, 10);
        EXPECT_EQ(RateUsSystem::GetRateUsStyle(), row.expectedStyle) << row.style;
        EXPECT_EQ(events->ShowEventsComingSoonBanner(), row.banner) << row.events;
    }
}

// The parameters may carry a patch of the SDK's settings: it is applied, and kept for the starts after, as a patch
// that is empty or missing leaves it.
TEST_F(RemoteConfigLaunchTest, TheParametersPatchTheSdksSettingsAndAStartWithoutAPatchKeepsTheLastOne) {
    const struct {
        json parameters;
        std::string line;
    } starts[] = {
        {{{"CORE_CONFIG_DIFF", R"({"core_time": {"timeout": 9}})"}},
         "Core Config patched with remote diff from Firebase Remote Config."},
        {{{"CORE_CONFIG_DIFF", ""}}, "Core Config patched with remote diff from Firebase Remote Config."},
        {{{"UPDATE_POLICY", "OPTIONAL"}},
         "Cannot apply remote diff from Firebase Remote Config. No Core Config diff with key: CORE_CONFIG_DIFF"},
    };
    // Without the shipped patch, which the service sends where the parameters hold none.
    fs::remove(_folder / "content/server/sdk-patch.json");
    for (const auto& [parameters, line] : starts) {
        ServeParameters(parameters);
        Launch();
        std::vector<std::string> lines;
        const Subscription listening =
            EngineLog::Listen([&](LogLevel, std::string_view written) { lines.emplace_back(written); });
        game->Run("until ready");
        game->Wait(1);
        EXPECT_THAT(lines, testing::Contains(testing::HasSubstr(line))) << parameters.dump();
        const auto& time = Core::GetService<Helvanta::ServerTime::ServerDateTimeService>()->ConfigNode();
        EXPECT_EQ(time.timeout, 9) << parameters.dump();
        game.reset();
    }
}

}  // namespace
