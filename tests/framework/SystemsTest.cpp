/*
 * Checks the life of systems: waking in two passes, ticking, removal and quitting. Probes append
 * each step to a shared script, which can also hold a reaction to run at that step, so a test can
 * ask for, remove or break systems in the middle of a pass. Most tests load a small scene, let
 * frames run and compare the recorded steps with the expected order.
 */
#include "engine/app/Application.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "framework/FrameworkTypes.h"
#include "support/SystemsFixture.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// What the probes did, as "step name", and what they should do next.
struct Script {
    std::vector<std::string> steps;
    std::map<std::string, std::function<void()>> reactions;
};
// The engine creates probes by type, so they reach the running test's script through this pointer.
Script* script = nullptr;

class Probe : public UpdatedSystem {
    REFLECTED(Probe);

    void AwakeSystem() override { Step("awake"); }
    void PostAwakeSystem() override { Step("post"); }
    void UpdateSystem() override { Step("tick"); }
    void RemoveSystem() override { Step("remove"); }

private:
    void Step(const std::string& what) {
        const std::string step = script->steps.emplace_back(what + " " + Node().Name());
        // The step is recorded before its reaction runs, so steps caused by the reaction follow
        // it. Extracting the reaction first makes it run once, even if the same step comes again.
        if (auto reaction = script->reactions.extract(step)) reaction.mapped()();
    }
};
DESCRIBE(Probe) { type.Base<UpdatedSystem>(); }

class Extra : public Probe {
    REFLECTED(Extra);
};
DESCRIBE(Extra) { type.Base<Probe>(); }

class Themed : public Extra {
    REFLECTED(Themed);
};
DESCRIBE(Themed) { type.Base<Extra>(); }

struct ScriptOwner : Script {
    ScriptOwner() { script = this; }
};

// The order of the bases matters: ScriptOwner is built before SystemsFixture and destroyed after
// it, so probes removed while the fixture is torn down can still record.
class SystemsTest : protected ScriptOwner, public SystemsFixture {
protected:
    SystemsTest() {
        RegisterFrameworkTypes(TypeRegistry::Current());
        TypeRegistry::Current().Add<Probe>();
        TypeRegistry::Current().Add<Extra>();
    }

    void LoadScene(const std::string& children) {
        WriteContent("scenes/Test.xml", "<node><node name='Systems'><Systems/>" + children + "</node></node>");
        Scene::Load("Test");
    }
    // Empties the record, so that later expectations see only newer steps.
    std::vector<std::string> TakeSteps() { return std::exchange(steps, {}); }
};

// A lower ExecutionOrder ticks earlier, but a higher RemoveOrder is removed earlier, so B comes
// first in both.
const std::string TwoProbes = R"(<node name="A"><Probe ExecutionOrder="5"/></node> <node name="Scenery"/>
                                 <node name="B"><Probe ExecutionOrder="-5" RemoveOrder="5"/></node>)";

// Extra, asked for during the first pass, wakes at the end of that pass. Themed, asked for during
// the second, wakes at once, but its post step still waits for those of B and Extra.
TEST_F(SystemsTest, WakesInTwoPassesThatIncludeWhatIsAskedForMeanwhile) {
    reactions["awake A"] = [] { Systems::Get<Extra>(); };
    reactions["post A"] = [] { Systems::Get<Themed>(); };
    LoadScene(TwoProbes);
    EXPECT_THAT(steps, ElementsAre("awake A", "awake B", "awake Extra", "post A", "awake Themed", "post B",
                                   "post Extra", "post Themed"));
}

// Both types satisfy a request for Extra; Themed is created because it was registered first.
// Exists creates nothing.
TEST_F(SystemsTest, CreatesTheFirstRegisteredImplementationOnDemand) {
    Systems::RegisterSystemType<Themed>();
    Systems::RegisterSystemType<Extra>();
    EXPECT_FALSE(Systems::Exists<Extra>());

    const Ref<Extra> system = Systems::Get<Extra>();
    EXPECT_EQ(Systems::Get<IUpdated>().As<Extra>(), system);
    EXPECT_THAT(steps, ElementsAre("awake Themed", "post Themed"));
}

TEST_F(SystemsTest, TicksEachSystemOnceInOrderWhateverHappensDuringTheFrame) {
    LoadScene(TwoProbes);
    TakeSteps();
    reactions["tick B"] = [] { throw std::runtime_error("broken"); };
    reactions["tick A"] = [] { Systems::Get<Extra>(); };
    RunFrames();
    EXPECT_THAT(TakeSteps(), ElementsAre("tick B", "tick A", "awake Extra", "post Extra", "tick Extra"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken")));

    // With the default order Extra ticks between B at -5 and A at 5. Removing itself there must
    // neither skip A nor leave Extra in the next frame.
    reactions["tick Extra"] = [] { Systems::Remove<Extra>(); };
    RunFrames(2);
    EXPECT_THAT(steps, ElementsAre("tick B", "tick Extra", "remove Extra", "tick A", "tick B", "tick A"));
}

TEST_F(SystemsTest, RemoveTakesOnlyTheFirstMatchAndItsObject) {
    LoadScene(TwoProbes);
    const Ref<Probe> first = Systems::Get<Probe>();
    Systems::Remove<Probe>();
    EXPECT_FALSE(first);
    EXPECT_EQ(Systems::Get<Probe>()->Node().Name(), "B");
}

TEST_F(SystemsTest, QuitRemovesInOrderWhileAllStayReachable) {
    LoadScene("<node><EventsManager/></node>" + TwoProbes + "<node name='C'><Probe/></node>");
    const EventLog<int> heard;
    TakeSteps();
    // C is removed last, yet events still arrive and the already removed A can still be found. A
    // missing system is no longer created during the quit.
    reactions["remove C"] = [] {
        EventsManager::SendEvent(7);
        EXPECT_EQ(Systems::Get<Probe>()->Node().Name(), "A");
        EXPECT_FALSE(Systems::Get<Extra>());
    };
    Scene::NotifyQuit();
    EXPECT_FALSE(Systems::Get<Probe>());
    EventsManager::SendEvent(8);
    EXPECT_THAT(heard, ElementsAre(7));

    RunFrames();
    // Destroying the engine after the quit must not remove the probes a second time.
    engine.reset();
    EXPECT_THAT(steps, ElementsAre("remove B", "remove A", "remove C"));
}

// While the hold lasts, A is neither removed nor ticked; its removal follows in the first frame
// after the hold is disposed.
TEST_F(SystemsTest, ASystemThatHoldsTheQuitKeepsTheLaterOnesAlive) {
    LoadScene(TwoProbes);
    TakeSteps();
    Subscription hold;
    reactions["remove B"] = [&] { hold = Application::Hold("saving"); };
    Scene::NotifyQuit();
    RunFrames(3);
    EXPECT_THAT(TakeSteps(), ElementsAre("remove B"));
    EXPECT_TRUE(Systems::Exists<Probe>());

    hold.Dispose();
    RunFrames();
    EXPECT_THAT(steps, ElementsAre("remove A"));
}

TEST_F(SystemsTest, TheMainSceneJoinsSystemsThatTheLoadingSceneAskedFor) {
    const Ref<Extra> early = Systems::Get<Extra>();
    const EventLog<int> heard;
    TakeSteps();
    // The scene's own Extra does not wake, as one exists already, but its orders are passed on:
    // the early one now ticks after A, 9 against 5, and is removed before B, again 9 against 5.
    LoadScene("<node><EventsManager/></node><node><Extra ExecutionOrder='9' RemoveOrder='9'/></node>" + TwoProbes);
    EXPECT_THAT(TakeSteps(), ElementsAre("awake A", "awake B", "post A", "post B"));
    EXPECT_EQ(Systems::Get<Extra>(), early);
    EventsManager::SendEvent(1);
    EXPECT_EQ(heard.size(), 1u);

    RunFrames();
    engine.reset();
    EXPECT_THAT(steps, ElementsAre("tick B", "tick A", "tick Extra", "remove Extra", "remove B", "remove A"));
}

}  // namespace
