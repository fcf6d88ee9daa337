/*
 * Covers the SDK's small helpers one test at a time: error policy, files, threads, text,
 * serialization, pools, queues, scene waits, type selection, application data, fonts, timing and
 * legacy data. The tests share SdkFixture, whose frames have to be run by hand before deferred
 * work such as main-thread calls, object destruction or scene loading takes effect. Helpers that
 * log a failure instead of throwing are checked through TakeErrors, which also empties the list
 * for the next check.
 */
#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "engine/text/FontLibrary.h"
#include "sdk/SdkFixture.h"
#include "sdk/core/collections/PrefabObjectPool.h"
#include "sdk/core/collections/SimplePriorityQueue.h"
#include "sdk/core/collections/Worker.h"
#include "sdk/core/info/ApplicationMetadataService.h"
#include "sdk/core/info/CoreModuleInfo.h"
#include "sdk/core/info/Platform.h"
#include "sdk/core/json/JsonParser.h"
#include "sdk/core/json/JsonSerializer.h"
#include "sdk/core/system/AsyncOperationYieldInstruction.h"
#include "sdk/core/system/BinarySerializer.h"
#include "sdk/core/system/Exceptions.h"
#include "sdk/core/system/FileUtility.h"
#include "sdk/core/system/FontUtility.h"
#include "sdk/core/system/Performance.h"
#include "sdk/core/system/ReflectionUtility.h"
#include "sdk/core/system/SelectorAttribute.h"
#include "sdk/core/system/SimpleGuid.h"
#include "sdk/core/system/TextUtility.h"
#include "sdk/core/system/ThreadUtility.h"
#include "sdk/data/config/DataConfigNode.h"
#include "sdk/data/providers/IDataProvider.h"

using namespace Helvanta;
using namespace Helvanta::Utility;
using testing::ElementsAre;
using testing::HasSubstr;
using SdkUtilitiesTest = SdkFixture;

TEST_F(SdkUtilitiesTest, TheErrorPolicyFollowsItsLeaf) {
    const auto diagnostics = JsonParser::ParseJsonToPropertyTree(R"({"throwExceptions": "TRUE"})");
    // The policy stays tied to this tree: changing the leaf below alters the behaviour without a
    // second Initialize. The value is read regardless of case.
    Exceptions::Initialize(diagnostics.get());
    Semaphore semaphore;
    EXPECT_THROW(semaphore.Release(), std::logic_error);

    diagnostics->AddOrUpdateProperty("throwExceptions", "false");
    // The same release without a matching lock now only logs, and the semaphore remains unlocked
    // afterwards.
    semaphore.Release();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Exception has not been thrown! Semaphore")));
    EXPECT_TRUE(semaphore.IsUnlocked());
}

TEST_F(SdkUtilitiesTest, AFailedFileChangeIsLoggedAndReported) {
    constexpr auto data = TargetDirectory::PersistentDataPath;
    // Writing creates the missing folder a, and moving creates c.
    EXPECT_TRUE(FileUtility::WriteTextFile("a/b.txt", "text", data));
    EXPECT_TRUE(FileUtility::MoveFile("a/b.txt", "c/d.txt", data));
    EXPECT_EQ(FileUtility::ReadTextFile("c/d.txt", data), "text");
    EXPECT_FALSE(FileUtility::ReadTextFile("a/b.txt", data));

    // Three ways to fail: a file stands where a folder is needed, a folder stands where the file
    // should go, and StreamingAssets takes no writes. Each logs one error, so the missing file
    // read just before adds none.
    EXPECT_FALSE(FileUtility::WriteTextFile("c/d.txt/inside", "text", data));
    EXPECT_FALSE(FileUtility::WriteTextFile("c", "text", data));
    EXPECT_FALSE(FileUtility::WriteTextFile("x.txt", "text", TargetDirectory::StreamingAssets));
    EXPECT_EQ(TakeErrors().size(), 3u);
}

TEST_F(SdkUtilitiesTest, WorkFromAnotherThreadWaitsForTheFrame) {
    bool ran = false;
    // The completion callback runs even though the job throws, and the exception is logged instead
    // of ending the process. Joining first ensures that the main-thread call is already queued
    // when ran is checked, so only the missing frame can explain the false.
    ThreadUtility::RunMethodInThread(
        "job", [] { throw std::runtime_error("spilt"); },
        [&] { ThreadUtility::ExecuteOnMainThread([&] { ran = true; }); })
        .join();
    EXPECT_FALSE(ran);
    RunFrames();
    EXPECT_TRUE(ran);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("spilt")));
}

TEST_F(SdkUtilitiesTest, TextsAndIdentifiers) {
    // Outer spaces are trimmed while the double space inside stays, and the accented É shows that
    // case conversion is not limited to ASCII.
    EXPECT_EQ(TextUtility::ToSentenceCase(" hello.  élan WORLD. "), "Hello.  Élan world.");
    // A hyphen starts a new word but an apostrophe does not, so the s in "Dj's" stays small.
    EXPECT_EQ(TextUtility::ToTitleCase("the DJ's hip-hop"), "The Dj's Hip-Hop");
    EXPECT_TRUE(TextUtility::IsAnyCharacterRightToLeft("club שלום"));
    // The Arabic digit does not count, because digits are not right-to-left letters.
    EXPECT_FALSE(TextUtility::IsAnyCharacterRightToLeft("клуб ٣"));

    // Identifiers count in base 36 with the digits 0-9 and A-Z, reading small letters too. So "0z"
    // becomes "10", "9" becomes "A", and "zz" carries into a third place as "000".
    EXPECT_EQ(SimpleGuid::NextGuid("0z") + SimpleGuid::NextGuid("9") + SimpleGuid::NextGuid("zz"), "10A000");
    // With a length limit of 2 there is no room for that third place, so the call throws.
    EXPECT_THROW(SimpleGuid::NextGuid("zz", 2), std::overflow_error);
}

TEST_F(SdkUtilitiesTest, BinaryDataIsExactAndDamageIsNoticed) {
    using namespace Serialization::BinarySerializer;
    // 0.1 + 0.2 is not exactly the double nearest to 0.3, so any rounding in the text form would
    // make the comparison fail.
    const std::vector<double> values{0.1 + 0.2, 1e300};
    const std::string text = Serialize(values, Form::Text);
    EXPECT_EQ(Deserialize<std::vector<double>>(text, Form::Text), values);
    // Eight characters cannot hold two doubles, so the cut text has to be noticed.
    EXPECT_THROW(Deserialize<std::vector<double>>(text.substr(0, 8), Form::Text), DataError);
}

TEST_F(SdkUtilitiesTest, APoolKeepsItsLimitAndSkipsTheDead) {
    PrefabObjectPool pool(SceneObject::Create("Glass"));
    pool.MaximumInactiveElements = 2;
    const std::array glasses{pool.Get(), pool.Get(), pool.Get()};
    // The pool did not make this object and must not keep it. If it did, the stranger would use up
    // one of the two idle places, and glasses[1] would be lost as well as glasses[2].
    pool.Release(SceneObject::Create("Stranger"));
    for (const auto& glass : glasses) pool.Release(glass);
    // The third glass exceeds the limit and is destroyed, which shows after a frame.
    RunFrames();
    EXPECT_FALSE(glasses[2]);
    EXPECT_EQ(pool.Count(), 2);

    // Destroyed behind the pool's back, this glass is still on its list. Get has to pass over it
    // and hand out glasses[0].
    glasses[1]->DestroyImmediate();
    EXPECT_EQ(pool.Get(), glasses[0]);
    EXPECT_EQ(pool.Count(), 1);

    // The factory makes a 1 and the last callback resets it, so the 0 below shows both that the
    // number was reused and that the reset ran.
    ObjectPool<int> numbers([] { return std::make_shared<int>(1); }, {}, [](int& number) { number = 0; });
    numbers.Release(numbers.Get());
    EXPECT_EQ(*numbers.Get(), 0);
}

TEST_F(SdkUtilitiesTest, ThePriorityQueueIsStable) {
    SimplePriorityQueue<char> queue;
    for (const char item : {'a', 'b', 'a', 'c'}) queue.Enqueue(item, 1);
    // The item is already queued, so the call is refused and b keeps priority 1 although 0 was
    // offered.
    EXPECT_FALSE(queue.EnqueueWithoutDuplicates('b', 0));
    // The new priority applies to both a's. Lower numbers leave first, so b now precedes them, and
    // items of equal priority keep their order of arrival.
    queue.UpdatePriority('a', 2);
    queue.Remove('c');
    EXPECT_THAT(queue.Items(), ElementsAre('b', 'a', 'a'));
    // The elements of a braced list are evaluated from left to right, so the two Dequeue calls run
    // in a fixed order.
    EXPECT_EQ(std::string({queue.Dequeue(), queue.Dequeue()}), "ba");
    EXPECT_EQ(queue.GetPriority('a'), 2);
    queue.Clear();
    EXPECT_THROW(queue.Dequeue(), std::logic_error);
}

TEST_F(SdkUtilitiesTest, AWorkerDropsRedundantTasksAndRunsTheRestInTurn) {
    // A capital undoes its small letter.
    struct Step : WorkerTask {
        explicit Step(char name) : name(name) {}
        // Adding 32 turns an ASCII capital into its small letter: 'X' is 88 and 'x' is 120. The
        // casts rely on this worker holding nothing but Steps.
        bool WouldCancel(const WorkerTask& other) const override {
            return static_cast<const Step&>(other).name == name + 32;
        }
        bool IsTheSameAs(const WorkerTask& other) const override {
            return static_cast<const Step&>(other).name == name;
        }
        char name;
    };
    Worker worker;
    // While the worker is locked no task starts, so all six are registered before any of them
    // runs.
    worker.Lock();
    // X and x cancel out. The second a adds no repeat of the first and also removes the need for
    // the b between them, which leaves a and c.
    for (const char name : std::string("axXbac")) worker.RegisterTask(std::make_shared<Step>(name));
    worker.Unlock();

    std::string ran;
    // A finished task gives way to the next one when frames run; the loop ends once there is no
    // current task.
    for (; worker.CurrentTask(); RunFrames()) {
        ran += static_cast<Step&>(*worker.CurrentTask()).name;
        // At this point c is still the current task, and a task equal to the running one is
        // refused too.
        if (ran == "ac") EXPECT_FALSE(worker.RegisterTask(std::make_shared<Step>('c')));
        worker.CurrentTask()->Success();
    }
    EXPECT_EQ(ran, "ac");
}

TEST_F(SdkUtilitiesTest, SceneWaitsFollowTheirOperationAndLogWhatTheEngineRefused) {
    // The position in this list is the scene's build index: Lobby is 0 and Cellar is 1.
    WriteContent("scenes/build.json", R"(["Lobby", "Cellar"])");
    WriteContent("scenes/Lobby.xml", R"(<node><node name="Desk"/></node>)");
    WriteContent("scenes/Cellar.xml", R"(<node><node name="Barrel"/></node>)");
    // The waits passed in below are temporaries. They live until the whole expression ends, which
    // is long enough for this polling.
    const auto finished = [&](const AsyncOperationYieldInstruction& wait) {
        return RunUntil([&] { return wait.GetTask().IsCompleted(); });
    };
    WaitForSceneLoad lobby("Lobby");
    std::vector<float> progress;
    const auto listener = lobby.ProgressChangedTo.Subscribe([&](float now) { progress.push_back(now); });
    EXPECT_TRUE(finished(lobby));
    // Listeners hear two steps, 0.9 and then 1.
    EXPECT_THAT(progress, ElementsAre(0.9f, 1));

    // An additive load keeps the Lobby, which also stays the active scene and is therefore the one
    // unloaded next.
    EXPECT_TRUE(finished(WaitForSceneLoad(1, LoadSceneMode::Additive)));
    EXPECT_TRUE(Scene::Find("Desk") && Scene::Find("Barrel"));
    EXPECT_TRUE(finished(WaitForSceneUnload(Scene::ActiveScene())));
    EXPECT_TRUE(!Scene::Find("Desk") && Scene::Find("Barrel"));
    // The Lobby is loaded again so that unloading by index leaves the Cellar behind.
    EXPECT_TRUE(finished(WaitForSceneLoad(0, LoadSceneMode::Additive)));
    EXPECT_TRUE(finished(WaitForSceneUnload(0)));
    EXPECT_TRUE(TakeErrors().empty());

    // No scene at that index, and the last scene, which the engine keeps: each wait ends at once with both lines.
    for (const auto& refused : {std::function<void()>([] { EXPECT_TRUE(WaitForSceneLoad(5).GetTask().IsCompleted()); }),
                                std::function<void()>([] { EXPECT_EQ(WaitForSceneUnload("Cellar").Progress(), 0); })}) {
        refused();
        EXPECT_THAT(TakeErrors(),
                    ElementsAre(HasSubstr("AsyncOperation that is assigned in the constructor is null. This is not "
                                          "supported."),
                                HasSubstr("AsyncOperation has to be set in the constructor of the "
                                          "AsyncOperationYieldInstruction.")));
    }
}

namespace SelectorSamples {

struct Mixer : Object {
    REFLECTED(Mixer);
};
DESCRIBE(Mixer) {}
struct Shaker : Mixer {
    REFLECTED(Shaker);
};
DESCRIBE(Shaker) { type.Base<Mixer>(); }
struct Blender : Mixer {
    REFLECTED(Blender);
};
DESCRIBE(Blender) { type.Base<Mixer>(); }
struct Electric : Blender {
    REFLECTED(Electric);
};
// Electric reaches Mixer through Blender, which lets the tests check both indirect descent and
// exclusion of a whole branch.
DESCRIBE(Electric) { type.Base<Blender>(); }

}  // namespace SelectorSamples

TEST_F(SdkUtilitiesTest, ATypeSelectorOffersTheClassesThatCanBeMadeByTheirFullNames) {
    using namespace SelectorSamples;
    // The expected lists follow this order of registration, not the alphabet.
    for (const ClassType* type :
         {&Mixer::StaticType(), &Shaker::StaticType(), &Blender::StaticType(), &Electric::StaticType()})
        TypeRegistry::Current().Add(*type);
    TypeSelectorAttribute all(typeid(Mixer));
    // The base class itself is left out unless IncludeBaseType is set.
    EXPECT_THAT(all.InsertElements(),
                ElementsAre("SelectorSamples.Shaker", "SelectorSamples.Blender", "SelectorSamples.Electric"));
    EXPECT_EQ(all.Elements(), all.InsertElements());
    EXPECT_TRUE(all.AllowSearch && !all.AllowEmpty && all.EmptyLabel == "<Empty>");

    TypeSelectorAttribute some(typeid(Mixer));
    some.IncludeBaseType = true;
    // Excluding a class removes it along with its descendants, so both Blender and Electric
    // disappear.
    some.ExcludeDerivingFrom = &typeid(Blender);
    some.ShortenTypeNames = true;
    // Shortening affects the labels offered, while the inserted values keep the full names that
    // are needed to create the class.
    EXPECT_THAT(some.Elements(), ElementsAre("Mixer", "Shaker"));
    EXPECT_THAT(some.InsertElements(), ElementsAre("SelectorSamples.Mixer", "SelectorSamples.Shaker"));

    // What the data configuration offers for a container's provider, once its description is read, is what a
    // container can be made with.
    using Data::Configuration::DataContainerDefinition;
    DataContainerDefinition::StaticType();
    const SelectorAttribute* providers = SelectorAttribute::Of(typeid(DataContainerDefinition), "providerTypeName");
    ASSERT_TRUE(providers);
    // Without this check an empty list would let the loop below pass without testing anything.
    EXPECT_FALSE(providers->InsertElements().empty());
    for (const std::string& name : providers->InsertElements())
        EXPECT_TRUE(Utility::ReflectionUtility::CreateInstance<Data::IDataProvider>(name)) << name;
}

TEST_F(SdkUtilitiesTest, TheApplicationKnowsItsBuildAndItsLinks) {
    EXPECT_EQ(Platform::CurrentPlatformName(), "Linux");
    EXPECT_TRUE(CoreModuleInfo::HasKey("core"));
    // The suffix after the slash is ignored, and a text without numbers yields zeros instead of an
    // error.
    EXPECT_THAT(CoreModuleData{.version = "2.3.1/beta"}.Version(), ElementsAre(2, 3, 1));
    EXPECT_THAT(CoreModuleData{.version = "abc"}.Version(), ElementsAre(0, 0, 0));

    ShipConfig(R"({"core_applicationMetadata": {"privacyPolicyUrl": "all",
        "localizedUrls": [{"isoLanguageCode": "PL", "privacyPolicyUrl": "polish"}]}})");
    ApplicationMetadataService service;
    service.Initialize();
    // The language is looked up at each call, so the service needs no second Initialize. "pl"
    // matches the configured "PL" regardless of case, and the C locale falls back to the general
    // address.
    setenv("LC_ALL", "pl_PL.UTF-8", 1);
    EXPECT_EQ(service.GetPrivacyPolicyUrl(true), "polish?layout=mobile");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(service.GetPrivacyPolicyUrl(false), "all");
    // The environment belongs to the whole process, so the variable must not leak into later
    // tests.
    unsetenv("LC_ALL");
}

TEST_F(SdkUtilitiesTest, AComponentPoolReusesItsComponentsAndDestroysOnlyTheIdle) {
    ComponentObjectPool<Light> pool;
    const Ref<Light> idle = pool.Get();
    const Ref<Light> busy = pool.Get();
    pool.Release(idle);
    EXPECT_EQ(pool.Get(), idle);

    pool.Release(idle);
    // Clearing concerns the released component only. The one still handed out keeps its node.
    pool.Clear();
    RunFrames();
    EXPECT_FALSE(idle);
    EXPECT_EQ(busy->Node().Name(), "LightRoot");
}

TEST_F(SdkUtilitiesTest, AFontThatLacksALetterGivesWayToTheDefault) {
    // This is a copy with the same letters at another address, so comparing addresses shows which
    // font was returned.
    Font other = FontUtility::DefaultFont();
    EXPECT_EQ(&FontUtility::ValidateText(other, "It\u2019s\nfine"), &other);
    // U+0378 is an unassigned code point, so the font has no glyph for it. The line break in the
    // text above does not count as a missing letter.
    EXPECT_EQ(&FontUtility::ValidateText(other, "Unassigned \u0378"), &FontUtility::DefaultFont());
}

TEST_F(SdkUtilitiesTest, AStopwatchStandsStillOnceItHasEnded) {
    using namespace Diagnostics::Performance;
    EXPECT_FALSE(TryGetExecutionTime("load"));
    StartExecution("load");
    EndExecution("load");
    const std::optional<TimeSpan> measured = TryGetExecutionTime("load");
    // Two empty results would also compare equal, so the measurement must exist before the last
    // check means anything.
    ASSERT_TRUE(measured);
    RunSeconds(1);
    EXPECT_EQ(TryGetExecutionTime("load"), measured);
}

TEST_F(SdkUtilitiesTest, FlatGenericDataBecomesATree) {
    // The child comes before its parent here, so building the tree must not depend on the parent
    // being there first.
    const auto tree = ConvertLegacyGenericDataToContainer({{"offer/price", "Price", "5"}, {"offer", "Offer", ""}});
    EXPECT_EQ(
        JsonParser::GetJsonFromPropertyTree(*tree),
        R"({"offer":{"core_InstanceType":"Offer","price":{"core_InstanceType":"Price","core_InstanceValue":"5"}}})");
}
