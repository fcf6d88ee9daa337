/*
 * Checks that preloading fills object pools to a set size, gives a frame back when its work took
 * long, and waits for the core before a company's preload completes. A small subclass of
 * APreloadSystem supplies the templates and a simulated duration, so the timing does not depend on
 * the machine. Templates and window lists are written as content before each preload reads them.
 */
#include "app/Game.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/site/AssemblySite.h"
#include "economy/transport/AssemblyTrain.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/Template.h"
#include "flow/preload/APreloadSystem.h"
#include "framework/pools/PoolSystem.h"
#include "sdk/core/Core.h"
#include "support/SystemsFixture.h"

namespace {

struct TimedPreloadSystem : APreloadSystem {
    REFLECTED(TimedPreloadSystem);
    Task<> PreloadCompanyInternal(Ref<AssemblyCompany>) override { return {}; }
    void PreloadCurrencyFloaters() override {
        PreloadTemplate("t/Floater", 4);
        // A name without content sits among the templates, so the tests also show that it does not
        // stop the preload.
        PreloadTemplate("NoSuchTemplate", 4);
        // Moves the simulated clock to stand for the time the work took.
        Time::Skip(seconds);
    }

    double seconds = 0;
};
DESCRIBE(TimedPreloadSystem) { type.Base<APreloadSystem>(); }

using PreloadSystemTest = SystemsFixture;

TEST_F(PreloadSystemTest, FillsPoolsOnceAndHandsBackAFrameOnlyAfterLongWork) {
    WriteContent("t/Floater.xml", "<node/>");
    const auto preload = Systems::Get<TimedPreloadSystem>();
    preload->seconds = 0.01;
    // 10 ms of work finishes within the call, while the 40 ms below leave the task pending until a
    // frame has run.
    EXPECT_FALSE(preload->Preload().IsPending());
    EXPECT_EQ(preload->InitializationTime(), TimeSpan::FromMilliseconds(10));

    preload->seconds = 0.04;
    const Task<> slow = preload->Preload();
    EXPECT_TRUE(slow.IsPending());
    RunFrames();
    EXPECT_FALSE(slow.IsPending());
    // Two preloads each asked for 4 and the pool holds 4, not 8: it is filled up to the number,
    // not by it.
    EXPECT_EQ(Systems::Get<PoolSystem>()->FindPool(&LoadPrototype("t/Floater"))->InstanceCount(), 4);
}

TEST_F(PreloadSystemTest, ACompanyPoolsItsWindowsAndSharedModelsOnceTheTextsAreThere) {
    // The fixture is used here without the game's types, which the company settings need.
    Game::RegisterTypes();
    WriteContent("t/Tray.xml", "<node/>");
    AssemblyCompany* company = GameSettings::GetSetting<AssemblyCompanyConfigs>()->MainCompanyTemplate();
    // Every site gets the same cart template, so their requests meet in one pool.
    for (const auto& site : company->AssemblySites()) site->GetAssemblyTrain().cartPrefabName = "t/Tray";
    WriteContent("few/Popup.xml", "<node/>");
    WriteContent("FewWindows.json", R"({"UIWindows": ["few"]})");
    company->Settings()->UiWindowContainer = Asset<UIWindowContainer>("FewWindows");

    const Task<> preload = Systems::Get<TimedPreloadSystem>()->PreloadAssemblyCompany(company);
    RunFrames(3);
    // Three frames are not enough, because the preload waits for the core, which is initialized on
    // the next line.
    EXPECT_TRUE(preload.IsPending());
    Core::Initialize({});
    ASSERT_TRUE(RunUntil([&] { return !preload.IsPending(); }));
    EXPECT_TRUE(Systems::Get<PoolSystem>()->FindPool(&LoadPrototype("few/Popup")));
    // The shared pool adds up 5 carts per site, so three sites would make 15.
    EXPECT_EQ(Systems::Get<PoolSystem>()->FindPool(&LoadPrototype("t/Tray"))->InstanceCount(),
              5 * std::ssize(company->AssemblySites()));
}

}  // namespace
