#include "engine/core/reflection/Describe.h"
#include "engine/scene/Template.h"
#include "flow/preload/APreloadSystem.h"
#include "framework/pools/PoolSystem.h"
#include "support/SystemsFixture.h"

namespace {

struct TimedPreloadSystem : APreloadSystem {
    REFLECTED(TimedPreloadSystem);
    Task<> PreloadCompanyInternal(Ref<AssemblyCompany>) override { return {}; }
    void PreloadCurrencyFloaters() override {
        PreloadTemplate("Floater", 4);
        PreloadTemplate("NoSuchTemplate", 4);
        Time::Skip(seconds);
    }

    double seconds = 0;
};
DESCRIBE(TimedPreloadSystem) { type.Base<APreloadSystem>(); }

using PreloadSystemTest = SystemsFixture;

TEST_F(PreloadSystemTest, FillsPoolsOnceAndHandsBackAFrameOnlyAfterLongWork) {
    WriteContent("Floater.xml", "<node/>");
    const auto preload = Systems::Get<TimedPreloadSystem>();
    preload->seconds = 0.01;
    EXPECT_FALSE(preload->Preload().IsPending());
    EXPECT_EQ(preload->InitializationTime(), TimeSpan::FromMilliseconds(10));

    preload->seconds = 0.04;
    const Task<> slow = preload->Preload();
    EXPECT_TRUE(slow.IsPending());
    RunFrames();
    EXPECT_FALSE(slow.IsPending());
    EXPECT_EQ(Systems::Get<PoolSystem>()->FindPool(&LoadPrototype("Floater"))->InstanceCount(), 4);
}

}  // namespace
