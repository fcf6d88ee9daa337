/*
 * Checks the life of scene objects and their components: the order of callbacks, resting, sleeping
 * and waking, destruction from inside a callback, world placement, and the loading of scenes. Most
 * tests hang their objects under one root, run simulated frames, and compare a log that the test
 * components Witness and Sleeper write. Those logs are held by shared pointer, so that they can be
 * read once the components are gone. The later tests write small scene files and follow loads and
 * unloads until they are done.
 */
#include <sanitizer/allocator_interface.h>

#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Writes down its callbacks, and runs an action in one of them.
class Witness : public Component {
public:
    // Shared, so that a test that took a copy of the pointer can read the calls after the
    // component's death.
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    std::string actIn;
    // Must be set whenever actIn names a callback, as calling an empty std::function throws.
    std::function<void()> action;

private:
    void Note(const std::string& call) {
        // Written down before the action, which may destroy this very component; no member is
        // touched after it.
        calls->push_back(call);
        if (call == actIn) action();
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

class SceneTest : public EngineFixture {
protected:
    Ref<Witness> AddWitness() { return SceneObject::Create("Child", root)->AddComponent<Witness>(); }

    const Ref<SceneObject> root = SceneObject::Create("Root");
};

TEST_F(SceneTest, CallbacksFollowTheActiveStateOfTheHierarchy) {
    // Made under an inactive parent, the component gets no callback at all, not even Awake, until
    // the root is active.
    root->SetActive(false);
    const Ref<Witness> witness = AddWitness();
    const auto calls = witness->calls;
    RunFrames();
    EXPECT_TRUE(calls->empty());

    root->SetActive(true);
    RunFrames();
    witness->SetEnabled(false);
    RunFrames();
    witness->SetEnabled(true);
    root->Destroy();
    // Destroy does not act at once: the object lives on until the next frame has run.
    EXPECT_TRUE(witness);
    RunFrames();
    // Enabling a second time brings OnEnable again but neither Awake nor Start. The frame after
    // Destroy still has its Update and LateUpdate before the component is disabled and destroyed.
    EXPECT_THAT(*calls, ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnEnable",
                                    "Update", "LateUpdate", "OnDisable", "OnDestroy"));
    EXPECT_FALSE(witness);
    EXPECT_THROW(witness->Enabled(), DeadReference);
}

TEST_F(SceneTest, ARestingComponentStartsButSkipsItsFramesUntilWokenOrMovedElsewhere) {
    const Ref<Witness> witness = AddWitness();
    const auto calls = witness->calls;
    witness->SetResting(true);
    RunFrames(2);
    // Resting holds back Update and LateUpdate only; Start still comes.
    EXPECT_THAT(*calls, ElementsAre("Awake", "OnEnable", "Start"));

    witness->SetResting(false);
    RunFrames(1);
    witness->SetResting(true);
    RunFrames(1);
    // Whoever let it rest does not look after it elsewhere.
    witness->Node().SetParent(nullptr);
    EXPECT_FALSE(witness->Resting());
    RunFrames(1);
    // Two rounds of updates in three frames: one when woken, none while it rests again, and one
    // after the move to another parent.
    EXPECT_THAT(*calls, ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate"));
}

// Writes its name into a log shared with others at each LateUpdate, and runs an action there.
class Sleeper : public Component {
public:
    std::shared_ptr<std::string> log;
    std::function<void()> action;

private:
    void LateUpdate() override {
        *log += Node().Name();
        if (action) action();
    }
};

TEST_F(SceneTest, ASleeperSkipsItsFramesAndComesBackInItsPlaceEvenWhenWokenLaterInTheFrame) {
    const auto log = std::make_shared<std::string>();
    std::vector<Ref<Sleeper>> sleepers;
    for (const char* name : {"A", "B", "C"}) {
        sleepers.push_back(SceneObject::Create(name, root)->AddComponent<Sleeper>());
        sleepers.back()->log = log;
    }
    const Ref<Sleeper> a = sleepers[0], b = sleepers[1], c = sleepers[2];
    // Gives the names in the order in which their LateUpdate ran in one frame.
    const auto frame = [&] {
        log->clear();
        RunFrames();
        return *log;
    };
    EXPECT_EQ(frame(), "ABC");
    b->Sleep();
    EXPECT_EQ(frame(), "AC");
    EXPECT_EQ(frame(), "AC");

    // Woken before its turn, it has it in the same frame; woken after it, in the next.
    a->action = [&] { b->Wake(); };
    EXPECT_EQ(frame(), "ABC");
    a->action = nullptr;
    b->Sleep();
    // C comes after B, so B has missed its turn in this frame; in the next it runs between A and C
    // again, not at the end.
    c->action = [&] { b->Wake(); };
    EXPECT_EQ(frame(), "AC");
    c->action = nullptr;
    EXPECT_EQ(frame(), "ABC");

    // Falling asleep in its own turn and woken in the same frame, it does not run twice.
    b->action = [&] { b->Sleep(); };
    c->action = [&] { b->Wake(); };
    EXPECT_EQ(frame(), "ABC");
    b->action = c->action = nullptr;
    // The waking by C was not lost, though B had gone to sleep earlier in that frame.
    EXPECT_EQ(frame(), "ABC");

    // Disabled and enabled again, it is awake, and goes last as one enabled anew does.
    a->Sleep();
    // Unlike Sleep and Wake, which keep the place in the order, this gives it up.
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_FALSE(a->Sleeping());
    EXPECT_EQ(frame(), "BCA");
}

TEST_F(SceneTest, ASleeperWakesOnceAtAChangeOfWhatItWatchesOrAtItsAlarm) {
    const auto log = std::make_shared<std::string>();
    const Ref<Sleeper> sleeper = SceneObject::Create("S", root)->AddComponent<Sleeper>();
    sleeper->log = log;
    // Given a parent of its own, so that a move further up the hierarchy can be tried without
    // moving the sleeper.
    const Ref<SceneObject> watched = SceneObject::Create("Watched", SceneObject::Create("Carrier", root));
    const Ref<Witness> beside = watched->AddComponent<Witness>();
    Alarm alarm;
    RunFrames();

    // Puts the sleeper to sleep, makes the change and tells whether that woke it. The watch and
    // the alarm are asked for anew each time, since a watch serves for one waking.
    const auto wokenBy = [&](const std::function<void()>& change) {
        sleeper->Sleep();
        watched->WakeOnChange(*sleeper);
        alarm.Wait(*sleeper);
        change();
        // Read before any frame runs, so the change itself must wake the sleeper.
        const bool woken = !sleeper->Sleeping();
        log->clear();
        RunFrames();
        // Exactly one S: woken, it runs once in the frame, and left asleep, not at all.
        EXPECT_EQ(*log, woken ? "S" : "");
        return woken;
    };
    // With no change it must stay asleep, or the cases below would prove nothing.
    EXPECT_FALSE(wokenBy([] {}));
    EXPECT_TRUE(wokenBy([&] { watched->RawParent()->SetLocalPosition({1, 0, 0}); }));
    EXPECT_TRUE(wokenBy([&] { watched->SetLocalPosition({0, 1, 0}); }));
    // The changes build on one another: from here on the watched object hangs under the root.
    EXPECT_TRUE(wokenBy([&] { watched->SetParent(root); }));
    EXPECT_TRUE(wokenBy([&] { beside->SetEnabled(false); }));
    EXPECT_TRUE(wokenBy([&] { watched->SetActive(false); }));
    EXPECT_TRUE(wokenBy([&] { alarm.Ring(); }));

    // Once woken by a move, it is not woken by the next one unless it watches again.
    sleeper->Sleep();
    watched->WakeOnChange(*sleeper);
    watched->SetLocalPosition({0, 2, 0});
    sleeper->Sleep();
    watched->SetLocalPosition({0, 3, 0});
    EXPECT_TRUE(sleeper->Sleeping());
}

TEST_F(SceneTest, DestroyingTheParentInsideAnyCallbackIsHarmless) {
    for (const char* callback : {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"}) {
        const Ref<SceneObject> parent = SceneObject::Create("Parent", root);
        // Inactive while it is put together, so that no callback runs before the action is set and
        // the sibling is there.
        parent->SetActive(false);
        const Ref<Witness> witness = SceneObject::Create("Child", parent)->AddComponent<Witness>();
        SceneObject::Create("Sibling", parent)->AddComponent<Witness>();
        const auto calls = witness->calls;
        witness->actIn = callback;
        // Destroys the witness, its sibling and their parent while a callback of the witness is
        // still running.
        witness->action = [&] { parent->DestroyImmediate(); };

        parent->SetActive(true);
        RunFrames();
        // Nothing so far has led to OnDisable or OnDestroy, so for these two the witness is
        // destroyed here. For the earlier callbacks it is already gone.
        if (witness) witness->Node().DestroyImmediate();
        RunFrames();
        // Only the root is left.
        EXPECT_EQ(Scene::ObjectCount(), 1) << callback;
        // Once and no more, even when the parent is destroyed from inside OnDestroy.
        EXPECT_EQ(std::ranges::count(*calls, "OnDestroy"), 1) << callback;
    }
}

TEST_F(SceneTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    const Ref<Witness> first = AddWitness(), second = AddWitness();
    first->actIn = "Update";
    first->action = [] { throw std::runtime_error("broken"); };
    RunFrames();
    // One error, which names both the object and what was thrown, so that the component at fault
    // can be found.
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::AllOf(HasSubstr("Child"), HasSubstr("broken"))));
    EXPECT_THAT(*second->calls, testing::Contains("Update"));
}

TEST_F(SceneTest, WorldPlacementFollowsTheParentAndCanBeKept) {
    const Ref<SceneObject> child = SceneObject::Create("Child", root);
    child->SetLocalPosition({0, 0, 1});
    EXPECT_EQ(child->Position(), Vector3(0, 0, 1));
    root->SetLocalEulerAngles({0, 90, 0});
    root->SetLocalScale(Vector3(2));
    // The child's offset of 1 along z is doubled by the scale and turned by 90 degrees about y,
    // which gives (2, 0, 0).
    EXPECT_LT(glm::distance(child->Position(), Vector3(2, 0, 0)), 1e-5f);

    // With true the child keeps its place in the world, so its local values become what its world
    // values were.
    child->SetParent(nullptr, true);
    EXPECT_LT(glm::distance(child->LocalPosition(), Vector3(2, 0, 0)), 1e-5f);
    EXPECT_NEAR(child->LocalEulerAngles().y, 90, 1e-3f);
    EXPECT_LT(glm::distance(Math::EulerAngles(Math::Euler({20, 300, 45})), Vector3(20, 300, 45)), 1e-2f);

    const Ref<SceneObject> grandchild = SceneObject::Create("Grandchild", child);
    grandchild->SetLocalEulerAngles({0, 30, 0});
    EXPECT_NEAR(grandchild->EulerAngles().y, 120, 1e-3f);
    child->SetLocalEulerAngles({0, 10, 0});
    // 10 and 30 degrees. The world angle was read before the parent turned, so a value remembered
    // from then would still say 120.
    EXPECT_NEAR(grandchild->EulerAngles().y, 40, 1e-3f);
}

#if __has_feature(address_sanitizer)
// Moves a little every frame, as most of a club's figures do.
class Drifter : public Component {
    void Update() override { Node().SetLocalPosition(Node().LocalPosition() + Math::Up); }
};

// One count for each thread, so that what other threads allocate does not disturb the test's own.
thread_local int allocations = 0;

TEST_F(SceneTest, FramesOfAScenePastItsFirstFramesAllocateNothing) {
    for (int group = 0; group < 500; ++group) {
        const Ref<SceneObject> parent = SceneObject::Create("Drifter", root);
        parent->AddComponent<Drifter>();
        for (int child = 0; child < 9; ++child) SceneObject::Create("Still", parent)->AddComponent<Component>();
    }
    // The first frames may still allocate, as for Start and for lists that grow.
    RunFrames(3);
    // The hooks are plain function pointers, so the lambdas capture nothing, and the one for
    // malloc must not allocate itself.
    ASSERT_TRUE(__sanitizer_install_malloc_and_free_hooks([](const volatile void*, std::size_t) { ++allocations; },
                                                          [](const volatile void*) {}));
    // Drops whatever was counted between installing the hooks and the frames to be measured.
    allocations = 0;
    RunFrames(30);
    EXPECT_EQ(allocations, 0);
}
#endif

}  // namespace

namespace {

// The order is kept as the engine gives it, since the tests compare it too.
std::vector<std::string> LoadedNames() {
    std::vector<std::string> names;
    for (const SceneHandle& scene : Scene::LoadedScenes()) names.push_back(scene.name);
    return names;
}

}  // namespace

TEST_F(SceneTest, AnAdditiveSceneComesBesideTheOthersAndGoesAloneWhileASingleOneReplacesThemAll) {
    // Street has index 0 and Cellar 1. Roof is left out, so it can be loaded by name only and
    // reports -1 as its index.
    WriteContent("scenes/build.json", R"(// by index
        ["Street", "Cellar"])");
    WriteContent("scenes/Street.xml", "<node><node name='Bar'/></node>");
    WriteContent("scenes/Cellar.xml", "<node><node name='Barrel'/></node>");
    WriteContent("scenes/Roof.xml", "<node><node name='Antenna'/></node>");
    std::vector<std::string> unloaded;
    const Subscription listener =
        Scene::Unloaded().Subscribe([&](const std::string& name) { unloaded.push_back(name); });
    // False both when the operation was refused, which gives a null pointer, and when it does not
    // get done.
    const auto finish = [&](const std::shared_ptr<SceneLoad>& operation) {
        return operation && RunUntil([&] { return operation->isDone; });
    };

    Scene::Load("Street");
    // Made while Street is the active scene, so it must go when Street does.
    const Ref<SceneObject> made = SceneObject::Create("Made");
    ASSERT_TRUE(finish(Scene::LoadAsync(1, LoadSceneMode::Additive)));
    ASSERT_TRUE(finish(Scene::LoadAsync("Roof", LoadSceneMode::Additive)));
    EXPECT_TRUE(Scene::Find("Bar") && Scene::Find("Barrel") && Scene::Find("Antenna") && made);
    EXPECT_THAT(LoadedNames(), ElementsAre("Street", "Cellar", "Roof"));
    EXPECT_EQ(Scene::CurrentName(), "Street");
    EXPECT_EQ(Scene::LoadedScenes()[1].buildIndex, 1);
    EXPECT_EQ(Scene::LoadedScenes()[2].buildIndex, -1);

    // An additive scene takes only its own roots; the active one also what was made while it was.
    ASSERT_TRUE(finish(Scene::UnloadAsync("Roof")));
    EXPECT_TRUE(Scene::Find("Bar") && made && !Scene::Find("Antenna"));
    const SceneHandle street = Scene::ActiveScene();
    // Street is the active scene; once it goes, Cellar, the one left, becomes the current one.
    ASSERT_TRUE(finish(Scene::UnloadAsync(street)));
    EXPECT_FALSE(Scene::Find("Bar") || made || street.IsLoaded());
    EXPECT_EQ(Scene::CurrentName(), "Cellar");
    EXPECT_TRUE(Scene::Find("Barrel"));

    // One scene always stays, and what is not loaded cannot go.
    EXPECT_FALSE(Scene::UnloadAsync(1));
    EXPECT_FALSE(Scene::UnloadAsync("Street"));
    // The build list has two entries, so index 2 names no scene.
    EXPECT_FALSE(Scene::LoadAsync(2));

    ASSERT_TRUE(finish(Scene::LoadAsync("Roof", LoadSceneMode::Additive)));
    ASSERT_TRUE(finish(Scene::LoadAsync(0)));
    EXPECT_THAT(LoadedNames(), ElementsAre("Street"));
    EXPECT_FALSE(Scene::Find("Barrel") || Scene::Find("Antenna"));
    // Roof and Street were unloaded on request; the single load of Street then removed Cellar and
    // the second Roof, in the order they were loaded.
    EXPECT_THAT(unloaded, ElementsAre("Roof", "Street", "Cellar", "Roof"));
}

TEST_F(SceneTest, OperationsRunInTheOrderAskedAndAHeldLoadHoldsThoseAfterIt) {
    WriteContent("scenes/Street.xml", "<node><node name='Bar'/></node>");
    WriteContent("scenes/Cellar.xml", "<node><node name='Barrel'/></node>");
    WriteContent("scenes/Roof.xml", "<node><node name='Antenna'/></node>");
    Scene::Load("Street");
    Scene::Load("Cellar", LoadSceneMode::Additive);
    const std::shared_ptr<SceneLoad> roof = Scene::LoadAsync("Roof", LoadSceneMode::Additive);
    // Holds the load back before its scene comes in, until the flag is set again.
    roof->allowActivation = false;
    const std::shared_ptr<SceneLoad> street = Scene::UnloadAsync("Street");
    ASSERT_TRUE(street);
    RunFrames(3);
    // The unload was accepted, but it was asked for after Roof and must wait behind it, so Bar is
    // still there.
    EXPECT_FALSE(street->isDone);
    EXPECT_TRUE(Scene::Find("Bar"));

    roof->allowActivation = true;
    EXPECT_TRUE(RunUntil([&] { return street->isDone; }));
    // Once Roof is let in, the unload of Street follows, with no further call needed.
    EXPECT_THAT(LoadedNames(), ElementsAre("Cellar", "Roof"));
}
