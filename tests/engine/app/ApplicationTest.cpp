/*
 * Tests the application's shell: quitting with work still pending, the viewport for odd window
 * shapes, and the limit on a frame's time step.
 */
#include "engine/app/Application.h"
#include "engine/app/MainLoop.h"
#include "engine/app/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/async/Task.h"
#include "support/EngineFixture.h"

namespace {

using ApplicationTest = EngineFixture;

Task<> SaveSlowly(bool* saved) {
    // The hold is a local of the coroutine, so it ends only after saved is set, five frames after
    // quitting began.
    const Subscription hold = Application::Hold("the save");
    co_await DelayFrames(5);
    *saved = true;
}

TEST_F(ApplicationTest, QuittingWaitsForASaveThatItStarts) {
    bool saved = false;
    const Subscription onQuit = Application::OnQuit([&] { SaveSlowly(&saved).Forget(); });
    MainLoop::Finish();
    EXPECT_TRUE(saved);
    EXPECT_FALSE(Application::IsHeld());
}

TEST_F(ApplicationTest, AHoldThatNeverEndsIsNamedAndGivenUp) {
    // Outlives Finish, which must therefore give up by itself and report the hold by name.
    const Subscription hold = Application::Hold("a stuck save");
    MainLoop::Finish();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("a stuck save")));
}

TEST_F(ApplicationTest, TheScreenIsAlwaysAPortraitShapeInsideTheWindow) {
    // Too wide is cut to 9:16 and centred: 960 * 9 / 16 = 540, leaving 690 on each side. Too tall
    // is cut to 9:21, and an empty window still gives 1 x 1.
    const struct {
        int width, height;
        Rect viewport;
    } cases[] = {{540, 960, {0, 0, 540, 960}},
                 {768, 1024, {0, 0, 768, 1024}},
                 {1920, 960, {690, 0, 540, 960}},
                 {360, 1040, {0, 100, 360, 840}},
                 {0, 0, {0, 0, 1, 1}}};
    for (const auto& [width, height, viewport] : cases) {
        Screen::SetFramebufferSize(width, height);
        EXPECT_EQ(Screen::Viewport(), viewport) << width << "x" << height;
        EXPECT_GT(Screen::Dpi(), 0);
    }
}

TEST_F(ApplicationTest, ALongFrameIsSeenAsAThirdOfASecondWhileRealTimeRunsOn) {
    Time::SetTimeScale(2);
    const double before = Time::RealTime(), played = Time::GameTime();
    engine->RunFrame(5);
    // The limit applies before the time scale: 1/3, then doubled.
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 3);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 2.0f / 3);
    EXPECT_NEAR(Time::GameTime() - played, 2.0 / 3, 1e-6);
    EXPECT_DOUBLE_EQ(Time::RealTime() - before, 5);
}

}  // namespace
