/*
 * Checks the life of pooled instances: taken under a parent, returned together with the template
 * they came from, and destroyed when their pool shrinks, is removed or loses its template. Guest
 * records the two pool hooks in its story, while most checks ask which instances are handed out or
 * survive. Survivors are counted after RunFrames, so that pending destruction is finished first.
 */
#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "framework/pools/ExtensionMethodsPoolManager.h"
#include "framework/pools/PoolSystem.h"
#include "support/SystemsFixture.h"

using namespace ExtensionMethodsPoolManager;

namespace {

struct Guest : Component, IPoolObject {
    REFLECTED(Guest);
    void OnPreEnable() override { story += Node().ActiveSelf() ? "in " : "in-asleep "; }
    void OnPreDisable() override { story += Node().ActiveSelf() ? "out " : "out-asleep "; }

    std::string story;
};
DESCRIBE(Guest) { type.Base<Component>(); }

class PoolSystemTest : public SystemsFixture {
protected:
    PoolSystemTest() {
        TypeRegistry::Current().Add<Guest>();
        WriteContent("Guest.xml", "<node name='Guest'><Guest/></node>");
    }

    // Member initializers run before the constructor body, so this template is named before
    // Guest.xml is written. Making it must therefore not need the content yet.
    const Template<Guest> guest{"Guest"};
    const Ref<SceneObject> club = SceneObject::Create("Club");
};

TEST_F(PoolSystemTest, ReusesWhatIsReturnedAndGrowsWhenEmpty) {
    const Ref<Guest> first = GetPoolObject(guest, club), second = GetPoolObject(guest, club);
    EXPECT_NE(first, second);
    EXPECT_EQ(club->ChildCount(), 2);
    const auto idle = [] { return Systems::Get<PoolSystem>()->IdleObjectCount(); };
    EXPECT_EQ(idle(), 1) << "the holder alone";

    Recycle(first, guest);
    EXPECT_FALSE(first->Node().ActiveSelf());
    EXPECT_EQ(idle(), 2);
    EXPECT_EQ(GetPoolObject(guest, club, false), first);
    // Both hooks first ran with the node active, so on return the hook comes before the node is
    // switched off. Taking with false leaves the node inactive yet still calls the enable hook.
    EXPECT_EQ(first->story, "in out in-asleep ");
    EXPECT_THROW(Recycle(second, nullptr), std::invalid_argument);
}

TEST_F(PoolSystemTest, AFixedPoolRunsOut) {
    CreatePool(guest, 2, false);
    // The pool already exists, so this call changes nothing: it neither adds instances nor lets
    // the pool grow, as the empty third take shows.
    CreatePool(guest, 50);
    EXPECT_TRUE(GetPoolObject(guest, club) && GetPoolObject(guest, club));
    EXPECT_FALSE(GetPoolObject(guest, club));
    EXPECT_FALSE(GetPoolObject(Template<>(), club));
}

TEST_F(PoolSystemTest, OutlivesInstancesThatDieInUse) {
    const Ref<Guest> lost = GetPoolObject(guest, club);
    club->DestroyImmediate();
    // The instance died with its parent. Returning it is accepted, and the pool can still hand out
    // another.
    Recycle(lost, guest);
    EXPECT_TRUE(GetPoolObject(guest));
}

TEST_F(PoolSystemTest, RemovingAPoolSparesWhatIsInUse) {
    CreatePool(guest, 3);
    const Ref<Guest> taken = GetPoolObject(guest, club);
    RemovePool(guest);
    RunFrames();
    EXPECT_THAT(Scene::FindAll<Guest>(true), testing::ElementsAre(taken));
}

// What a club hands back goes at once, even before the end of the frame that destroys it; what is taken stays, the
// pool grows again on demand, and a pool that may not grow keeps what it has.
TEST_F(PoolSystemTest, AShrunkPoolKeepsOnlyWhatIsInUse) {
    CreatePool(guest, 4);
    const Ref<Guest> taken = GetPoolObject(guest, club);
    const Ref<Guest> returned = GetPoolObject(guest, club);
    const Ref<SceneObject> elsewhere = SceneObject::Create("Elsewhere");
    const Ref<Guest> away = GetPoolObject(guest, elsewhere);
    // Two guests stand under the club, yet their template is listed once.
    EXPECT_THAT(TemplatesUsedUnder(*club), testing::ElementsAre(PoolArgument(guest).object));
    EXPECT_THAT(TemplatesUsedUnder(*SceneObject::Create("Empty")), testing::IsEmpty());
    Recycle(returned, guest);

    // Two instances are idle now, the returned one and the fourth that was never taken. Both go,
    // so the next take has to make a new one.
    Shrink(guest);
    const Ref<Guest> next = GetPoolObject(guest, club);
    EXPECT_NE(next, returned) << "a destroyed instance was handed out again";
    RunFrames();
    EXPECT_FALSE(returned);
    EXPECT_THAT(Scene::FindAll<Guest>(true), testing::UnorderedElementsAre(taken, away, next));

    const Ref<SceneObject> other = SceneObject::Create("Other");
    WriteContent("Fixed.xml", "<node name='Fixed'><Guest/></node>");
    const Template<Guest> spare{"Fixed"};
    CreatePool(spare, 2, false);
    // A fixed pool could not replace what it lost, so both instances must remain for the two takes
    // below.
    Shrink(spare);
    EXPECT_TRUE(GetPoolObject(spare, other) && GetPoolObject(spare, other));
}

// What is taken from a pool holds its template as a copy would; once the template is let go of, what comes back goes,
// and the pool with its last instance, while the template built anew gets a pool of its own.
TEST_F(PoolSystemTest, APoolOfATemplateThatWentEndsWithWhatItHandedOut) {
    PrototypeHolds holds;
    // This reference does not keep the template alive. It goes empty when the template is
    // destroyed, but still identifies the old pool afterwards.
    const Ref<SceneObject> original = PoolArgument(guest).object;
    CreatePool(guest, 2);
    Ref<Guest> first, second;
    {
        // Holds are recorded only inside this block, and two takes of one template count as a
        // single hold.
        const PrototypeHolds::Scope recording = holds.Record();
        first = GetPoolObject(guest, club);
        second = GetPoolObject(guest, club);
    }
    EXPECT_EQ(holds.Count(), 1u) << "taking from the pool held nothing";
    holds.Clear();
    RunFrames();
    ASSERT_FALSE(original);
    const auto pools = Systems::Get<PoolSystem>();
    ASSERT_TRUE(pools->FindPool(original));

    Recycle(first, original);
    // The template is built anew for this take, so the instance belongs to a new pool while the
    // old one still waits for second.
    const Ref<Guest> fresh = GetPoolObject(guest, club);
    ASSERT_TRUE(fresh);
    EXPECT_NE(PoolArgument(guest).object, original);
    EXPECT_TRUE(pools->FindPool(original)) << "went while an instance was out";
    Recycle(second, original);
    RunFrames();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    WriteContent("Other.xml", "<node name='Other'><Guest/></node>");
    // Keep this take from another template ahead of the check, which expects the old pool to be
    // gone only by then.
    GetPoolObject(Template<Guest>("Other"), club);
    EXPECT_FALSE(pools->FindPool(original));
    EXPECT_THAT(Scene::FindAll<Guest>(true), testing::Contains(fresh));
}

}  // namespace
