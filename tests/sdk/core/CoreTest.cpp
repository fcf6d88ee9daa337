#include "engine/app/Application.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"
#include "sdk/SdkFixture.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/config/IRemoteConfigHandler.h"
#include "sdk/core/services/IPluginsService.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/time/ServerDateTimeConfigNode.h"
#include "sdk/time/ServerDateTimeService.h"

using namespace Helvanta;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

namespace CoreSamples {

// What the services below do, and are told to do.
struct Script {
    std::vector<std::string> steps;
    bool doorSucceeds = true;
    bool barThrows = false;
    std::string remotePatch;
    std::function<void()> downloaded;
};
Script& TheScript() { return Engine::Get<Script>(); }

struct IDoor : virtual ICoreService {};

struct Door : AsyncCoreService, IDoor {
    REFLECTED(Door);
    void OnInitialize(std::function<void(bool)> callback) override {
        Core::UpdateHost()
            ->InvokeAfterRealtime(
                [callback] {
                    TheScript().steps.push_back("+door");
                    callback(TheScript().doorSucceeds);
                },
                1)
            .Forget();
    }
    void OnDeinitialize(std::function<void()> callback) override {
        TheScript().steps.push_back("-door");
        Engine::Post(callback);
    }
};
DESCRIBE(Door) {}

struct SideDoor : Door {
    REFLECTED(SideDoor);
};
DESCRIBE(SideDoor) {}

struct Bar : CoreService {
    REFLECTED(Bar);
    void OnInitialize() override {
        if (TheScript().barThrows) throw std::runtime_error("no ice");
        TheScript().steps.push_back("+bar");
    }
    void OnDeinitialize() override { TheScript().steps.push_back("-bar"); }
};
DESCRIBE(Bar) {}

struct FakePlugins : CoreService,
                     IPluginsService,
                     Plugins::IConfig,
                     Plugins::ITracking,
                     Plugins::ISocial,
                     Plugins::IMail {
    REFLECTED(FakePlugins);
    void OnInitialize() override {}
    void OnDeinitialize() override {}
    Plugins::IConfig& Config() override { return *this; }
    Plugins::ITracking& Tracking() override { return *this; }
    Plugins::ISocial& Social() override { return *this; }
    Plugins::IMail& Mail() override { return *this; }
    void ShowComposer(std::string_view, std::string_view, std::string_view, bool) override {}
    std::string GetParameter(std::string_view key, std::string_view) const override {
        return key == "CORE_CONFIG_DIFF" ? TheScript().remotePatch : "";
    }
    void LogEvent(std::string_view name) override { TheScript().steps.emplace_back(name); }
};
DESCRIBE(FakePlugins) {}

struct SlowHandler : Object, Initialization::IRemoteConfigHandler {
    REFLECTED(SlowHandler);
    bool IsAwaitable() const override { return true; }
    void Initialize(std::function<void()> callback) override { TheScript().downloaded = callback; }
    void Deinitialize(std::function<void()> callback) override {
        TheScript().steps.push_back("-handler");
        callback();
    }
};
DESCRIBE(SlowHandler) {}

}  // namespace CoreSamples

using namespace CoreSamples;

class CoreTest : public SdkFixture {
protected:
    CoreTest() {
        Catalog().AddContract<IDoor>({.failsCore = true});
        Catalog().AddService<Bar>({.required = ServicesOf<IDoor>()});
        Catalog().AddService<Door>({.required = ServicesOf<IUpdateHostService>()});
    }
    static ServiceCatalog& Catalog() { return ServiceCatalog::Current(); }

    void StopCore() {
        Core::Deinitialize();
        EXPECT_TRUE(RunUntil([] { return !Core::IsDeinitializing(); }));
    }
};

TEST_F(CoreTest, StartsInDependencyOrderAndStopsInReverse) {
    Core::Boot();
    EXPECT_FALSE(Core::IsInitializing() || Core::UpdateHost());

    ASSERT_TRUE(StartCore());
    const Ref<Bar> first = Core::GetService<Bar>();
    EXPECT_EQ(Core::GetService<ServerTime::ServerDateTimeService>()->Current().Date(), DateTime::UtcNow().Date());
    StopCore();
    EXPECT_THAT(TheScript().steps, ElementsAre("+door", "+bar", "-bar", "-door"));
    EXPECT_FALSE(Core::IsInitialized() || Core::UpdateHost());

    ASSERT_TRUE(StartCore());
    EXPECT_FALSE(first);
    EXPECT_TRUE(Core::GetService<Bar>());
}

TEST_F(CoreTest, EveryKindOfFailedStartCanBeRetried) {
    const auto expectFailure = [&](const char* error) {
        EXPECT_FALSE(StartCore());
        EXPECT_FALSE(Core::IsInitializing());
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr(error)));
    };

    Core::Config().GetProperty("servicesFacade/servicesConfig/pluginsServiceType")->SetValue("");
    Catalog().AddService<Door>({.required = ServicesOf<IPluginsService>()});
    expectFailure("Missing required services: 'Helvanta.IPluginsService'.");
    Catalog().AddService<Door>({.after = ServicesOf<Bar>()});
    expectFailure("Cyclic dependency found on item");
    Catalog().AddService<Door>();
    TheScript() = {.doorSucceeds = false};
    expectFailure("Service that failed to initialize is 'CoreSamples.Door'");
    TheScript() = {.barThrows = true};
    expectFailure("no ice");

    TheScript() = {};
    EXPECT_TRUE(StartCore());
    EXPECT_THAT(TheScript().steps, ElementsAre("-door", "+door", "+bar"));
}

TEST_F(CoreTest, ARequirementWithTwoImplementationsFails) {
    Catalog().AddService<SideDoor>();
    EXPECT_FALSE(StartCore());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Redundant implementations found")));
}

TEST_F(CoreTest, TheConfigurationCanWaitForItsPatchAndForgiveAFailure) {
    TypeRegistry::Current().Add<SlowHandler>();
    ShipConfig(
        R"({"servicesFacade": {"remoteConfigHandlerTypeName": "CoreSamples.SlowHandler", "waitForRemoteConfig": true,
        "ignoredInitializationFailureTypes": ["CoreSamples.Door"]},
        "core_time": {"useNtpServerDateTimeRequest": false, "httpsRequestProcessor": "SystemClockTimeRequest"}})");
    TheScript().doorSucceeds = false;
    Core::Boot();
    RunSeconds(3);
    EXPECT_TRUE(Core::IsInitializing() && !Core::UpdateHost());

    TheScript().downloaded();
    EXPECT_TRUE(RunUntil(Core::IsInitialized));
    StopCore();
    EXPECT_THAT(TheScript().steps, ElementsAre("+door", "+bar", "-bar", "-handler"));
}

TEST_F(CoreTest, RunningServicesTakePatchesFromThePlugins) {
    Catalog().AddService<FakePlugins>();
    Core::Config().GetProperty("servicesFacade/servicesConfig/pluginsServiceType")->SetValue("CoreSamples.FakePlugins");
    Core::Config()
        .GetProperty("servicesFacade/remoteConfigHandlerTypeName")
        ->SetValue("Helvanta.Initialization.PluginsRemoteConfigHandler");
    TheScript().remotePatch = R"({"core_time": {"timeout": 9}})";
    ASSERT_TRUE(StartCore());
    const auto& node = Core::GetService<ServerTime::ServerDateTimeService>()->ConfigNode();
    EXPECT_EQ(node.timeout, 9);

    TheScript().remotePatch = R"({"core_time": {"ntpPort": 1}})";
    Core::Plugins()->Config().NewConfigDownloaded();
    EXPECT_EQ(std::pair(node.timeout, node.ntpPort), std::pair(5, 1));
}

TEST_F(CoreTest, TheUpdateHostRunsOnlyWhileTheCoreDoes) {
    ASSERT_TRUE(StartCore());
    std::string heard;
    const Ref<IUpdateHostService> host = Core::UpdateHost();
    const auto pause = host->ApplicationPause.Subscribe([&](bool paused) { heard += paused ? "pause " : "resume "; });
    host->InvokeAfterRealtime([&] { heard += "due "; }, 0.5).Forget();
    host->InvokeAfterRealtime([&] { heard += "late "; }, 5).Forget();
    host->CancelInvokeAfter(host->InvokeAfterRealtime([&] { heard += "cancelled "; }, 0.5));

    Application::NotifyPause(true);
    RunSeconds(1);
    StopCore();
    Application::NotifyPause(false);
    RunSeconds(6);
    EXPECT_EQ(heard, "pause due ");
}

TEST_F(CoreTest, StoppingDestroysTheSdksSceneObjects) {
    ASSERT_TRUE(StartCore());
    const Ref<SceneObject> overlay = SceneObject::Create("Overlay", &Core::Scene());
    StopCore();
    EXPECT_FALSE(overlay);
    EXPECT_TRUE(Core::Scene().Children().empty());
}
