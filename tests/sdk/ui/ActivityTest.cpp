/*
 * Checks that entering and leaving an activity shows and hides its window, and that the callbacks
 * report the right results in the right order. Without a state machine the window follows the
 * nested calls directly. With one, the activity asks for its own state and the window waits until
 * that state is active, which the tests steer through a hand-driven fake. Since transitions take
 * frames, the tests let the window settle before they look at it.
 */
#include "engine/core/reflection/Describe.h"
#include "engine/ui/pointer/EventSystem.h"
#include "sdk/core/activity/ActivityService.h"
#include "sdk/core/input/InputService.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/states/IStateService.h"
#include "sdk/ui/Hierarchy.h"
#include "sdk/ui/WindowFixture.h"
#include "sdk/ui/predefined/ActivityWindow.h"
#include "sdk/ui/predefined/PredefinedWindows.h"

using namespace Helvanta;
using namespace Helvanta::UI;
using testing::ElementsAre;

namespace ActivitySamples {

// Name returns a view into the state's own string, so the state must outlive whoever holds that
// view.
struct NamedState : States::IState {
    explicit NamedState(std::string name) : name(std::move(name)) {}
    std::string_view Name() const override { return name; }
    std::string name;
};

// A state machine the test drives by hand: it records what it is asked and changes states when told.
struct FakeStates : CoreService, States::IStateService {
    REFLECTED(FakeStates);
    void OnInitialize() override {}
    void OnDeinitialize() override {}
    bool IsStarted() const override { return started; }
    bool IsShuttingDown() const override { return false; }
    bool IsSwitching() const override { return switching; }
    // Asking changes nothing by itself. The test answers later with Activate, which lets it look
    // at the activity between the request and the change.
    void EnterState(std::string_view name) override { asked.push_back("enter " + std::string(name)); }
    void LeaveState(std::string_view name) override { asked.push_back("leave " + std::string(name)); }

    // The flag is set before the signal, so a listener that checks IsStarted during the call
    // already sees true.
    void Start() {
        started = true;
        StartSucceeded();
    }
    // Makes a new state even when the name was used before. The active state and the switching
    // flag are updated before the signal, because listeners may ask for another state from inside
    // it.
    void Activate(const std::string& name) {
        states.push_back(std::make_unique<NamedState>(name));
        const States::IState* previous = active;
        active = states.back().get();
        switching = false;
        ActiveStateChanged(previous, active);
    }

    bool started = false;
    bool switching = false;
    const States::IState* active = nullptr;
    // Holds past states too, so the previous pointer given to listeners stays valid. The
    // unique_ptrs keep each state at its address when the vector grows.
    std::vector<std::unique_ptr<NamedState>> states;
    std::vector<std::string> asked;
};
DESCRIBE(FakeStates) {}

}  // namespace ActivitySamples

class ActivityTest : public WindowFixture {
protected:
    static IActivityService& Activity() { return *Core::GetService<IActivityService>(); }
    // A core whose state machine is the fake, with "Busy" as the activity state.
    ActivitySamples::FakeStates& StartWithStates() {
        // The fake has to be in the catalog before StartCore, since the settings below choose it
        // by its type name. It requires no other services.
        ServiceCatalog::Current().AddService<ActivitySamples::FakeStates>({.required = ServicesOf<>()});
        ShipConfig(::Strings::Format(
            R"({{"servicesFacade": {{"servicesConfig": {{"stateServiceType": "ActivitySamples.FakeStates"}}}},
            "activityConfig": {{"activityStateKey": "Busy"}},
            "core_time": {{"useNtpServerDateTimeRequest": false, "httpsRequestProcessor": "SystemClockTimeRequest"}},
            "UI": {{"version": 2, "useCanvasHierarchy": true, "predefinedWindowsConfiguration": {{"preloadedWindowsPrefabsPaths": [{0}]}}}}}})",
            Predefined));
        EXPECT_TRUE(StartCore());
        return *Core::GetService<ActivitySamples::FakeStates>();
    }
    // Needs a preloaded activity window; a window of another type would make the cast throw.
    static Window& ActivityWindow() { return dynamic_cast<Window&>(*Service().PredefinedWindows()->ActivityWindow()); }
};

TEST_F(ActivityTest, NestedEntersShowTheActivityWindowOnceAndTheLastExitHidesIt) {
    Start();
    Window& window = ActivityWindow();
    int shows = 0;
    // Subscribed before the first Enter, so a second show caused by the nested Enter would be
    // counted.
    const Subscription counted = window.WillShow.Subscribe([&] { ++shows; });
    std::vector<std::string> calls;
    const auto note = [&](std::string name) {
        return [&calls, name](bool result) { calls.push_back(name + (result ? "+" : "-")); };
    };

    Activity().Enter(note("enter1"));
    Activity().Enter(note("enter2"));
    // Two enters and one exit leave one open, so the window must still be there after some frames.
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

// The dialog is shown first, so the activity window has something to cover. While it is up the
// dialog stays visible but disabled, and the last exit enables it again.
TEST_F(ActivityTest, TheActivityWindowLiesOverEveryWindowLocksThemAndSwallowsTheBackKey) {
    Start();
    WriteWindow("Dialog", "Helvanta.UI.ModalWindow");
    auto* dialog = dynamic_cast<Window*>(Service().LoadAndRegisterWindow("UI/Test/Dialog"));
    dialog->ShowWithoutTransition();

    Activity().Enter(true);
    ASSERT_TRUE(Settle(ActivityWindow()));
    EXPECT_EQ(Service().GetHierarchy().VisibleWindows().back().Get(), &ActivityWindow());
    EXPECT_FALSE(dialog->IsEnabled());
    // A back request would normally be a way to close a window; here both must stay visible.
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
    // Makes sure the next Enter really falls into the middle of the hide. Otherwise the test could
    // pass without trying the case.
    ASSERT_TRUE(ActivityWindow().IsHiding());
    Activity().Enter(true);
    ASSERT_TRUE(Settle(ActivityWindow()));
    EXPECT_TRUE(ActivityWindow().IsVisible());
    // The overtaken exit reports failure, once, rather than staying silent or claiming success.
    EXPECT_THAT(exits, ElementsAre(false));
}

// Canvases are off and the preload list is empty, so there is no window to wait for. Both
// callbacks have run by the time the calls return, without a frame between.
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

    // Shutting down takes frames, so the wait must end before the new settings are shipped and a
    // second core starts.
    Core::Deinitialize();
    ASSERT_TRUE(RunUntil([] { return !Core::IsDeinitializing(); }));
    ShipConfig(
        R"({"inputConfig": {"createEventSystem": false}, "core_time": {"useNtpServerDateTimeRequest": false, "httpsRequestProcessor": "SystemClockTimeRequest"}})");
    Relaunch();
    ASSERT_TRUE(StartCore());
    EXPECT_FALSE(Core::GetService<InputService>()->EventSystem());
    // Looks in the scene as well, since the service could hold no event system while a node for
    // one still existed.
    EXPECT_FALSE(Scene::Find("Event System"));
}

TEST_F(ActivityTest, WithAStateMachineTheActivityIsItsStateAndWaitsForIt) {
    ActivitySamples::FakeStates& states = StartWithStates();
    Window& window = ActivityWindow();
    std::vector<std::string> calls;
    const auto note = [&](std::string name) {
        return [&calls, name](bool result) { calls.push_back(name + (result ? "+" : "-")); };
    };

    // Not started yet: the activity waits, then asks for its state, and shows the window once that is active.
    Activity().Enter(note("enter"));
    EXPECT_TRUE(states.asked.empty());
    states.Start();
    EXPECT_THAT(states.asked, ElementsAre("enter Busy"));
    // The state has been asked for but isn't active, so the enter can't report success yet.
    EXPECT_TRUE(calls.empty());
    states.Activate("Busy");
    ASSERT_TRUE(Settle(window));
    EXPECT_TRUE(window.IsVisible());

    // Something else taking over hides the window, and the activity asks for its state again.
    states.Activate("Shop");
    ASSERT_TRUE(Settle(window));
    EXPECT_TRUE(window.IsHidden());
    // The second request comes from the activity itself; the test made no new Enter.
    EXPECT_THAT(states.asked, ElementsAre("enter Busy", "enter Busy"));
    states.Activate("Busy");
    ASSERT_TRUE(Settle(window));
    EXPECT_TRUE(window.IsVisible());

    Activity().Exit(note("exit"));
    ASSERT_TRUE(Settle(window));
    EXPECT_TRUE(window.IsHidden());
    // The fake only records the leave and Busy remains its active state, yet the window hides and
    // the exit succeeds. The exit therefore doesn't wait for another state to take over.
    EXPECT_THAT(states.asked, ElementsAre("enter Busy", "enter Busy", "leave Busy"));
    // The enter reports once, although its state became active twice.
    EXPECT_THAT(calls, ElementsAre("enter+", "exit+"));
}

TEST_F(ActivityTest, AnEnterRevivesAnExitThatWaitsForASwitchOfStates) {
    ActivitySamples::FakeStates& states = StartWithStates();
    states.Start();
    // Set by hand to stand for a change of states under way; Activate clears it.
    states.switching = true;
    std::vector<std::string> calls;
    Activity().Enter([&](bool result) { calls.push_back(result ? "enter+" : "enter-"); });
    Activity().Exit([&](bool result) { calls.push_back(result ? "exit+" : "exit-"); });
    Activity().Enter([&](bool result) { calls.push_back(result ? "again+" : "again-"); });
    // The second Enter cancels the waiting exit and succeeds at once, while the first Enter still
    // waits for its state and has reported nothing.
    EXPECT_THAT(calls, ElementsAre("exit-", "again+"));

    // The switch ends: the entry that waited for it goes on.
    states.Activate("Shop");
    // One request for two enters: the revived activity goes on with the entry already waiting.
    EXPECT_THAT(states.asked, ElementsAre("enter Busy"));
    states.Activate("Busy");
    ASSERT_TRUE(Settle(ActivityWindow()));
    EXPECT_TRUE(ActivityWindow().IsVisible());
    EXPECT_THAT(calls, ElementsAre("exit-", "again+", "enter+"));
}
