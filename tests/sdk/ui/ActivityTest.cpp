#include "engine/ui/pointer/EventSystem.h"
#include "sdk/core/activity/ActivityService.h"
#include "sdk/core/input/InputService.h"
#include "sdk/ui/Hierarchy.h"
#include "sdk/ui/WindowFixture.h"
#include "sdk/ui/predefined/ActivityWindow.h"
#include "sdk/ui/predefined/PredefinedWindows.h"

using namespace Helvanta;
using namespace Helvanta::UI;
using testing::ElementsAre;

class ActivityTest : public WindowFixture {
protected:
    static IActivityService& Activity() { return *Core::GetService<IActivityService>(); }
    static Window& ActivityWindow() { return dynamic_cast<Window&>(*Service().PredefinedWindows()->ActivityWindow()); }
};

TEST_F(ActivityTest, NestedEntersShowTheActivityWindowOnceAndTheLastExitHidesIt) {
    Start();
    Window& window = ActivityWindow();
    int shows = 0;
    const Subscription counted = window.WillShow.Subscribe([&] { ++shows; });
    std::vector<std::string> calls;
    const auto note = [&](std::string name) {
        return [&calls, name](bool result) { calls.push_back(name + (result ? "+" : "-")); };
    };

    Activity().Enter(note("enter1"));
    Activity().Enter(note("enter2"));
    Activity().Exit(note("exit1"));
    RunFrames(3);
    EXPECT_TRUE(window.IsVisible());
    EXPECT_TRUE(Activity().IsEntered());

    Activity().Exit(note("exit2"));
    ASSERT_TRUE(Settle(window));
    EXPECT_TRUE(window.IsHidden());
    EXPECT_EQ(shows, 1);
    EXPECT_THAT(calls, ElementsAre("enter1+", "enter2+", "exit1+", "exit2+"));
}

TEST_F(ActivityTest, TheActivityWindowLiesOverEveryWindowLocksThemAndSwallowsTheBackKey) {
    Start();
    WriteWindow("Dialog", "Helvanta.UI.ModalWindow");
    auto* dialog = dynamic_cast<Window*>(Service().LoadAndRegisterWindow("UI/Test/Dialog"));
    dialog->ShowWithoutTransition();

    Activity().Enter(true);
    ASSERT_TRUE(Settle(ActivityWindow()));
    EXPECT_EQ(Service().GetHierarchy().VisibleWindows().back().Get(), &ActivityWindow());
    EXPECT_FALSE(dialog->IsEnabled());
    Core::RequestBack();
    RunFrames(2);
    EXPECT_TRUE(ActivityWindow().IsVisible() && dialog->IsVisible());

    Activity().Exit(true);
    ASSERT_TRUE(Settle(ActivityWindow()));
    EXPECT_TRUE(dialog->IsEnabled());
}

TEST_F(ActivityTest, AnEnterDuringTheLastExitsHideRevivesTheActivity) {
    Start();
    std::vector<bool> exits;
    Activity().Enter();
    Activity().Exit(true, [&](bool result) { exits.push_back(result); });
    ASSERT_TRUE(ActivityWindow().IsHiding());
    Activity().Enter(true);
    ASSERT_TRUE(Settle(ActivityWindow()));
    EXPECT_TRUE(ActivityWindow().IsVisible());
    EXPECT_THAT(exits, ElementsAre(false));
}

TEST_F(ActivityTest, WithoutAnActivityWindowEnteringStillSucceeds) {
    Start(R"("useCanvasHierarchy": false)", "");
    EXPECT_FALSE(Service().PredefinedWindows()->ActivityWindow());
    std::vector<bool> results;
    Activity().Enter([&](bool result) { results.push_back(result); });
    Activity().Exit([&](bool result) { results.push_back(result); });
    EXPECT_THAT(results, ElementsAre(true, true));
}

TEST_F(ActivityTest, TheInputServiceSetsUpTheEnginesOneEventSystemUnlessTold) {
    Start();
    const Ref<InputService> input = Core::GetService<InputService>();
    EXPECT_EQ(input->EventSystem(), &Engine::Get<EventSystem>());
    EXPECT_TRUE(input->Holder());

    Core::Deinitialize();
    ASSERT_TRUE(RunUntil([] { return !Core::IsDeinitializing(); }));
    ShipConfig(
        R"({"inputConfig": {"createEventSystem": false}, "core_time": {"useNtpServerDateTimeRequest": false, "httpsRequestProcessor": "SystemClockTimeRequest"}})");
    Relaunch();
    ASSERT_TRUE(StartCore());
    EXPECT_FALSE(Core::GetService<InputService>()->EventSystem());
    EXPECT_FALSE(Scene::Find("Event System"));
}
