#include "app/Game.h"
#include "backend/time/TimeSystem.h"
#include "config/DebugSettings.h"
#include "engine/core/Time.h"
#include "engine/net/ServiceAddress.h"
#include "engine/scene/Scene.h"
#include "save/SaveSystem.h"
#include "sdk/core/Core.h"
#include "support/LoopbackServer.h"
#include "support/SystemsFixture.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/WindowCommands.h"
#include "windows/dialogs/GeneralInfoWindow.h"

class TimeSystemTest : public SystemsFixture {
protected:
    TimeSystemTest() : SystemsFixture(Game::RegisterTypes) {}

    static Ref<TimeSystem> Clock() { return Systems::Get<TimeSystem>(); }

    // A scene with a canvas for each window layer, so that the clock's notices can open.
    void LoadWindowLayers() {
        WriteContent("scenes/Windows.xml", R"(<node>
            <repeat in="HUD Dialog OverlayDialog Tutorial Loading LoadingOverlay DataConflict" as="layer">
                <node name="{layer}Canvas"><Canvas/></node>
            </repeat></node>)");
        Scene::Load("Windows");
    }

    void StartCoreOn(const LoopbackServer& server) {
        WriteContent("Core/config.json",
                     R"({"consent": {}, "ServerDatePageConfigNode": {"host": ")" + server.Url() + R"("},
            "core_time": {"useNtpServerDateTimeRequest": false, "startupRetryInterval": 0.1,
                          "httpsRequestProcessor": "BrintWebRequestTimeRequest"}})");
        Core::Initialize();
    }
};

TEST_F(TimeSystemTest, AsShippedItStartsAtOnceAndThenIgnoresTheDevicesDate) {
    EXPECT_EQ(Clock()->GetCurrentTime(), DateTime::UtcNow());
    EXPECT_THROW(Clock()->SetServerTime().Result(), std::runtime_error);

    Core::Initialize();
    EXPECT_TRUE(Clock()->SetServerTime().IsSucceeded());
    Time::Skip(60);
    Time::ShiftWallClock(86400);
    EXPECT_EQ(Clock()->GetCurrentTime(), DateTime(2027, 1, 4, 12, 1));

    const Ref<DebugSettings> debug = GameSettings::GetSetting<DebugSettings>();
    debug->SetUseDeviceTime(true);
    debug->SetTimeServerOffsetInSeconds(3600);
    EXPECT_EQ(Clock()->GetCurrentTime(), DateTime::Now().AddHours(1));
}

// As shipped: the service serves no SNTP, so the start waits a second after that attempt and asks over HTTPS. A check
// under way has not failed, and no notice says it has, on any frame.
TEST_F(TimeSystemTest, ACheckStillUnderWaySaysNothing) {
    LoadWindowLayers();
    const Ref<CanvasUISystem> windows = Systems::Get<CanvasUISystem>();
    LoopbackServer server;
    server.Serve("/docs/_server_date_time.html",
                 {.body = "2030-06-01T10:00:00Z", .delay = std::chrono::milliseconds(500)});
    WriteContent("Core/config.json", R"({"consent": {}, "ServerDatePageConfigNode": {"host": ")" + server.Url() + R"("},
        "core_time": {"ntpServers": ["{serviceTime}"], "startupRetryInterval": 1, "startupRetryAttempts": 0,
                      "httpsRequestProcessor": "BrintWebRequestTimeRequest"}})");
    // Nothing answers at the SNTP address.
    Engine::Get<ServiceAddress>() = {.baseUrl = server.Url(), .timeServer = "127.0.0.1:1"};
    Core::Initialize();

    const Task<> wait = Clock()->SetServerTime();
    int noticed = 0;
    ASSERT_TRUE(RunUntilAnswered([&] {
        noticed += static_cast<bool>(windows->GetWindowInstance<IGeneralInfoWindow>());
        return wait.IsCompleted();
    }));
    EXPECT_EQ(noticed, 0) << "frames with a notice";
    TakeErrors();
    EXPECT_EQ(Clock()->GetCurrentTime().Date(), DateTime(2030, 6, 1));
}

// Once the service has answered nothing, the notice says so, and it comes back every 25 s until the time comes.
TEST_F(TimeSystemTest, WhileNoTimeComesThePopupKeepsComingBack) {
    LoadWindowLayers();
    const auto popup = [windows = Systems::Get<CanvasUISystem>()] {
        return windows->GetWindowInstance<IGeneralInfoWindow>().As<UIWindow>();
    };
    LoopbackServer server;
    StartCoreOn(server);

    const Task<> wait = Clock()->SetServerTime();
    ASSERT_TRUE(RunUntilAnswered([&] { return popup() != nullptr; }));
    CloseWindowCommand(popup()->Node()).Execute();
    RunSeconds(23);
    EXPECT_FALSE(popup());
    RunSeconds(2);
    EXPECT_TRUE(popup() && !Clock()->TimeSystemNetworkCheckDone());

    server.Serve("/docs/_server_date_time.html", {.body = "2030-06-01T10:00:00Z"});
    ASSERT_TRUE(RunUntilAnswered([&] { return wait.IsCompleted(); }));
    RunSeconds(30);
    EXPECT_TRUE(!popup() && Clock()->TimeSystemNetworkCheckDone());
    EXPECT_EQ(Clock()->GetCurrentTime().Date(), DateTime(2030, 6, 1));
}

// The no-internet notice comes without a dim; the next "Oops!" of the same window dims the club as every dialog does.
TEST_F(TimeSystemTest, TheNoticeWithoutADimLeavesTheNextNoticeItsDim) {
    LoadWindowLayers();
    const Ref<CanvasUISystem> windows = Systems::Get<CanvasUISystem>();
    const auto popup = [&] { return windows->GetWindowInstance<IGeneralInfoWindow>().As<UIWindow>(); };
    const auto dimmed = [&] { return windows->GetLayer(popup()->WindowLayer())->HasOverlay(); };
    LoopbackServer server;
    StartCoreOn(server);

    const Task<> wait = Clock()->SetServerTime();
    ASSERT_TRUE(RunUntilAnswered([&] { return popup() != nullptr; }));
    EXPECT_FALSE(dimmed());
    CloseWindowCommand(popup()->Node()).Execute();
    RunSeconds(1);

    windows->OpenErrorDialog({}, "error", GeneralInfoWindowType::Error);
    RunSeconds(1);
    ASSERT_TRUE(popup());
    EXPECT_TRUE(dimmed());
}

// The service may answer garbage: that is a request that failed, tried again, and no error of the game's.
TEST_F(TimeSystemTest, AnAnswerThatIsNoDateIsTriedAgain) {
    LoadWindowLayers();
    LoopbackServer server;
    server.Serve("/docs/_server_date_time.html", {.body = "\x8f\x02 no date"});
    StartCoreOn(server);
    const Task<> wait = Clock()->SetServerTime();
    RunSeconds(3);
    EXPECT_FALSE(wait.IsCompleted());
    EXPECT_TRUE(TakeErrors().empty());
    server.Serve("/docs/_server_date_time.html", {.body = "2030-06-01T10:00:00Z"});
    ASSERT_TRUE(RunUntilAnswered([&] { return wait.IsCompleted(); }));
    EXPECT_EQ(Clock()->GetCurrentTime().Date(), DateTime(2030, 6, 1));
}

TEST_F(TimeSystemTest, ForcedOfflineItDoesNotWaitAndUsesTheDevice) {
    const LoopbackServer server;
    StartCoreOn(server);
    Systems::Get<SaveSystem>()->SaveInt(PrefsKeysEnum::ForceOfflineMode, PrefsTypeEnum::Setting, 1);
    EXPECT_TRUE(Clock()->SetServerTime().IsSucceeded());
    EXPECT_TRUE(Clock()->TimeSystemNetworkCheckDone());
    EXPECT_EQ(Clock()->GetCurrentTime(), DateTime::UtcNow());
}

// As shipped, a service that is gone is given up on at its first refusal over HTTPS: the notice says so then, and
// stays when the wait ends.
TEST_F(TimeSystemTest, OnceTheServiceGivesUpThePlayGoesOnWithTheDevicesClock) {
    LoadWindowLayers();
    const Ref<CanvasUISystem> windows = Systems::Get<CanvasUISystem>();
    WriteContent("Core/config.json", R"({"consent": {}, "core_time": {"ntpServers": ["{serviceTime}"],
        "httpsRequestURL": "{service}/time", "startupRetryInterval": 0.1, "startupRetryAttempts": 0}})");
    // A service that is gone: nothing listens at its address.
    Engine::Get<ServiceAddress>() = {.baseUrl = "https://127.0.0.1:1", .timeServer = "127.0.0.1:1"};
    Core::Initialize();

    const Task<> wait = Clock()->SetServerTime();
    ASSERT_TRUE(RunUntilAnswered([&] { return wait.IsCompleted(); }));
    EXPECT_TRUE(wait.IsSucceeded() && Clock()->TimeSystemNetworkCheckDone());
    RunSeconds(1);
    EXPECT_TRUE(windows->GetWindowInstance<IGeneralInfoWindow>());
    EXPECT_EQ(Clock()->GetCurrentTime(), DateTime::UtcNow());
    EXPECT_TRUE(Clock()->OnTheDevicesClock());
    TakeErrors();

    // The device's date is taken as the service's would be: setting it on during play moves nothing.
    const DateTime taken = Clock()->GetCurrentTime();
    Time::Skip(60);
    Time::ShiftWallClock(86400);
    EXPECT_EQ(Clock()->GetCurrentTime(), taken.AddSeconds(60));
}
