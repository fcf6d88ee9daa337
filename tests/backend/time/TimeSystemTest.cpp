#include "app/Game.h"
#include "backend/time/TimeSystem.h"
#include "config/DebugSettings.h"
#include "engine/core/Time.h"
#include "save/SaveSystem.h"
#include "sdk/core/Core.h"
#include "support/LoopbackServer.h"
#include "support/SystemsFixture.h"

using testing::ElementsAre;

class TimeSystemTest : public SystemsFixture {
protected:
    TimeSystemTest() : SystemsFixture(Game::RegisterTypes) {}

    static Ref<TimeSystem> Clock() { return Systems::Get<TimeSystem>(); }

    void StartCoreOn(const LoopbackServer& server) {
        WriteContent("Core/config.json", R"({"ServerDatePageConfigNode": {"host": ")" + server.Url() + R"("},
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

TEST_F(TimeSystemTest, WhileNoTimeComesItAsksForThePopup) {
    LoopbackServer server;
    StartCoreOn(server);
    std::vector<bool> popup;
    const auto listener = Clock()->NoInternetPopupWanted.Subscribe([&](bool wanted) { popup.push_back(wanted); });
    const Task<> wait = Clock()->SetServerTime();
    RunSeconds(26);
    EXPECT_FALSE(Clock()->TimeSystemNetworkCheckDone());

    server.Serve("/docs/_server_date_time.html", {.body = "2030-06-01T10:00:00Z"});
    ASSERT_TRUE(RunUntilAnswered([&] { return wait.IsCompleted(); }));
    RunSeconds(30);
    EXPECT_THAT(popup, ElementsAre(true, true, false));
    EXPECT_EQ(Clock()->GetCurrentTime().Date(), DateTime(2030, 6, 1));
    EXPECT_TRUE(Clock()->TimeSystemNetworkCheckDone());
}

TEST_F(TimeSystemTest, ForcedOfflineItDoesNotWaitAndUsesTheDevice) {
    const LoopbackServer server;
    StartCoreOn(server);
    Systems::Get<SaveSystem>()->SaveInt(PrefsKeysEnum::ForceOfflineMode, PrefsTypeEnum::Setting, 1);
    EXPECT_TRUE(Clock()->SetServerTime().IsSucceeded());
    EXPECT_TRUE(Clock()->TimeSystemNetworkCheckDone());
    EXPECT_EQ(Clock()->GetCurrentTime(), DateTime::UtcNow());
}
