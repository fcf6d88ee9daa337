#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineFixture.h"
#include "tools/testscenes/Screenshot.h"
#include "tools/testscenes/TestSceneHelpers.h"

namespace {

class Door : public Component {
    REFLECTED(Door);

    void Slam() { ++slams; }
    void Creak() { ++creaks; }

    int slams = 0;
    int creaks = 0;
};

}  // namespace

DESCRIBE(Door) { type.Base<Component>(); }

namespace {

using TestScenesTest = EngineFixture;

TEST_F(TestScenesTest, MarkedMethodsRunByTheirTagAndUnmarkedObjectsIgnoreIt) {
    TestButtonTriggers& triggers = TestButtonTriggers::Current();
    triggers.Mark<Door>(&Door::Slam, "slam", 3);
    triggers.Mark<Door>(&Door::Creak, "creak");
    Door& door = *SceneObject::Create("Door")->AddComponent<Door>();
    EXPECT_TRUE(triggers.InvokeWithTag(door, "slam"));
    EXPECT_EQ(door.slams, 3);
    EXPECT_EQ(door.creaks, 0);
    EXPECT_FALSE(triggers.InvokeWithTag(door, "knock"));

    Screenshot& shot = *SceneObject::Create("Camera")->AddComponent<Screenshot>();
    EXPECT_FALSE(triggers.InvokeWithTag(shot, "slam"));
}

TEST(ScreenshotNamesTest, CharactersThatPathsCannotHoldBecomeUnderscores) {
    EXPECT_EQ(Screenshot::GetSafeFilename("shot: 1/2?"), "shot_ 1_2_");
    EXPECT_EQ(Screenshot::GetSafePath("shots/today"), "shots/today");
    EXPECT_EQ(Screenshot::GetSafePath("a|b"), "a_b");
}

}  // namespace
