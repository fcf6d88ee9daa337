/*
 * Exercises the components behind the test scenes: methods run by tag, screenshots from a camera,
 * a reward box opened in a dialog, test notifications and a log line tied to the cloud copy. The
 * tag and recorder tests need only an engine and build their objects by hand, while the others
 * launch the game first and use the component inside it. The recorder tests read the written file
 * back, so size and colours are judged by what reached the disk.
 */
#include "backend/notifications/ALocalNotificationsSystem.h"
#include "engine/app/GameWindow.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/JsonMapping.h"
#include "engine/render/Camera.h"
#include "engine/render/Picture.h"
#include "engine/render/PngFile.h"
#include "engine/scene/SceneObject.h"
#include "framework/systems/Systems.h"
#include "sdk/core/Core.h"
#include "sdk/core/system/ApplicationPaths.h"
#include "sdk/data/IDataService.h"
#include "support/EngineFixture.h"
#include "support/game/LaunchFixture.h"
#include "tools/testscenes/Screenshot.h"
#include "tools/testscenes/ScreenshotRecorder.h"
#include "tools/testscenes/TestGrantRewardBox.h"
#include "tools/testscenes/TestNotifications.h"
#include "tools/testscenes/TestSceneHelpers.h"
#include "tools/testscenes/TestScore.h"
#include "windows/chest/ChestAnimationCommand.h"

namespace {

class Door : public Component {
    REFLECTED(Door);

    void Slam() { ++slams; }
    void Creak() { ++creaks; }

    int slams = 0;
    int creaks = 0;
};

// Its marks are those of a door.
class FrontDoor final : public Door {
    REFLECTED(FrontDoor);
};

}  // namespace

DESCRIBE(Door) { type.Base<Component>(); }
DESCRIBE(FrontDoor) { type.Base<Door>(); }

namespace {

using TestScenesTest = EngineFixture;

TEST_F(TestScenesTest, MarkedMethodsRunByTheirTagAlsoOnDerivedClassesAndUnmarkedObjectsIgnoreIt) {
    TestButtonInvoker& triggers = TestButtonInvoker::Current();
    triggers.Mark<Door>(&Door::Slam, {"slam", 3});
    triggers.Mark<Door>(&Door::Creak, {"creak"});
    Door& door = *SceneObject::Create("Door")->AddComponent<Door>();
    // Slam was marked with a count of 3, so a single call runs it three times, while Creak has
    // another tag and stays at 0.
    EXPECT_TRUE(triggers.InvokeWithTag(door, "slam"));
    EXPECT_EQ(door.slams, 3);
    EXPECT_EQ(door.creaks, 0);
    EXPECT_FALSE(triggers.InvokeWithTag(door, "knock"));

    // Only Door was given marks, and an object of the derived class answers to them too. Creak was
    // marked without a count and runs once.
    FrontDoor& front = *SceneObject::Create("FrontDoor")->AddComponent<FrontDoor>();
    EXPECT_TRUE(triggers.InvokeWithTag(front, "creak"));
    EXPECT_EQ(front.creaks, 1);

    Screenshot& shot = *SceneObject::Create("Camera")->AddComponent<Screenshot>();
    EXPECT_FALSE(triggers.InvokeWithTag(shot, "slam"));
}

TEST(ScreenshotNamesTest, CharactersThatPathsCannotHoldBecomeUnderscores) {
    // The colon, the slash and the question mark are replaced and the space stays. In a path, as
    // in the next line, the slash is kept because it separates folders.
    EXPECT_EQ(Screenshot::GetSafeFilename("shot: 1/2?"), "shot_ 1_2_");
    EXPECT_EQ(Screenshot::GetSafePath("shots/today"), "shots/today");
    EXPECT_EQ(Screenshot::GetSafePath("a|b"), "a_b");
}

// A base, so that the window outlives the engine.
struct Offscreen {
    GameWindow window{{.offscreen = true}};
};

// Bases are built in the order they are listed, so Offscreen has to stay ahead of EngineFixture.
class ScreenshotRecorderTest : Offscreen, public EngineFixture {
protected:
    // "RRGGBBAA" of the top left pixel.
    static std::string Corner(const Picture& picture) {
        // Reads the first four bytes of the pixel data, so the picture must have at least one
        // pixel.
        const std::uint8_t* pixel = picture.pixels.data();
        return fmt::format("{:02x}{:02x}{:02x}{:02x}", pixel[0], pixel[1], pixel[2], pixel[3]);
    }
};

TEST_F(ScreenshotRecorderTest, TheCameraIsDrawnAtItsOwnSizeIntoASafeNameAndKeepsItsBackground) {
    const Ref<SceneObject> object = SceneObject::Create("Camera");
    Camera& camera = *object->AddComponent<Camera>();
    camera.SetBackgroundColor({1, 0, 0, 1});
    ScreenshotRecorder& recorder = *object->AddComponent<ScreenshotRecorder>();
    recorder.width = 40;
    recorder.height = 20;
    // The outer slashes here and the colon in the prefix are there to be cleaned up by the
    // recorder.
    recorder.folder = "/shots/";
    recorder.filenamePrefix = "chest:open";
    recorder.ensureTransparentBackground = true;

    const std::filesystem::path clear = recorder.TakeScreenshot();
    // TakeScreenshot writes the cleaned names back into the recorder's own fields, so a second
    // shot starts from them.
    EXPECT_EQ(recorder.folder, "shots");
    EXPECT_EQ(recorder.filenamePrefix, "chest_open");
    EXPECT_EQ(clear.parent_path(), Engine::Get<Helvanta::ApplicationPaths>().PersistentDataPath() / "shots");
    EXPECT_THAT(clear.filename().string(), testing::MatchesRegex("chest_open_[0-9]{6}_[0-9]{6}\\.png"));
    const Picture picture = ReadPng(clear);
    // Nothing is drawn in the corner, and the opaque red set above was put aside for this shot, so
    // even the alpha is zero.
    EXPECT_EQ(Corner(picture), "00000000");
    EXPECT_EQ(picture.width, 40);
    EXPECT_EQ(picture.height, 20);
    // The camera is left without a target after the shot; one left behind would keep it drawing
    // into the picture.
    EXPECT_FALSE(camera.TargetTexture());

    // The camera's own background is back, and without the transparent one it fills the picture.
    recorder.ensureTransparentBackground = false;
    EXPECT_EQ(Corner(ReadPng(recorder.TakeScreenshot())), "ff0000ff");
    EXPECT_TRUE(camera.Clears());

    // Without a camera on its object the recorder returns an empty path and logs exactly one
    // error.
    EXPECT_EQ(SceneObject::Create("Nothing")->AddComponent<ScreenshotRecorder>()->TakeScreenshot(),
              std::filesystem::path());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("needs a camera")));
}

using TestGrantRewardBoxTest = LaunchFixture;

TEST_F(TestGrantRewardBoxTest, TheBoxOpensInTheChestDialogWithNoInterstitialAfter) {
    LaunchToReady();
    TestGrantRewardBox grant;
    FromJsonText(R"({"box": {"_boxTypeId": "vip", "_boxRarity": "Gold", "rewardCollectibles": {"RewardCollectibles": [
        {"reward": {"$type": "TrophyReward", "num": 4}}]}}})",
                 grant);
    ASSERT_THAT(grant.Rewards(), testing::SizeIs(1));
    EXPECT_EQ(grant.Rewards().front()->Quantity(), "4");

    grant.GrantRewardBoxWithDialog();
    const auto animations = Systems::Get<AnimationSystem>();
    ASSERT_TRUE(animations->IsPlayingChestAnimation());
    // The current animation is known only by its base type, so the cast both proves that it is the
    // chest's and gives access to the flag.
    const auto* command = dynamic_cast<ChestAnimationCommand*>(animations->CurrentAnimation());
    ASSERT_TRUE(command);
    EXPECT_FALSE(command->ShowInterstitialWhenFinished());
}

using TestNotificationsTest = LaunchFixture;

// The pending test notifications, as seconds from now.
std::vector<double> PendingTests() {
    std::vector<double> offsets;
    // The launched game may have notifications of its own pending, so only those with the test
    // title are counted.
    for (const auto& pending : Systems::Get<ALocalNotificationsSystem>()->Pending())
        if (pending.title == "Test notification")
            offsets.push_back((pending.fireDate.AsDateTime() - DateTime::Now()).TotalSeconds());
    return offsets;
}

TEST_F(TestNotificationsTest, EachPressSchedulesOneAndTheNextSceneTakesTheOldOnesBack) {
    LaunchToReady();
    TestNotifications& first = *SceneObject::Create("Notes")->AddComponent<TestNotifications>();
    first.ScheduleNotification(120);
    first.ScheduleNotification(240);
    // The clock moves on between scheduling and reading, so 120 may come back as 119.9; two
    // seconds of leeway cover that.
    EXPECT_THAT(PendingTests(), testing::IsSupersetOf({testing::DoubleNear(120, 2), testing::DoubleNear(240, 2)}));

    // Adding the second component is enough to withdraw the notifications at 120 and 240 seconds.
    // Whatever is still pending must be due within two seconds, and an empty list passes as well.
    SceneObject::Create("Notes again")->AddComponent<TestNotifications>();
    for (const double offset : PendingTests()) EXPECT_LT(offset, 2);
}

using TestScoreTest = LaunchFixture;

// Added on the first frame of a launch, long before the start-up brings the cloud copy up itself.
TEST_F(TestScoreTest, InitializedIsLoggedOnceTheCloudCopyIsUp) {
    Launch();
    int initialized = 0;
    bool cloudUpAtTheLine = false;
    // The listener has to be in place before the component is added, or an early line would be
    // missed. It looks at the cloud copy at the moment of the line, since a check after the loop
    // could find it up even if the line had come too soon.
    const Subscription listener = EngineLog::Listen([&](LogLevel, std::string_view message) {
        if (message != "Initialized") return;
        ++initialized;
        const auto data = Core::Data();
        cloudUpAtTheLine = data && data->IsContainerInitialized("PlayFabDataPoint");
    });
    SceneObject::Create("Score")->AddComponent<TestScore>();
    // Waits a second at a time and stops at the first line, giving up after 30.
    for (int second = 0; second < 30 && initialized == 0; ++second) game->Wait(1);
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(cloudUpAtTheLine);
    game->Run("until ready");
}

}  // namespace
