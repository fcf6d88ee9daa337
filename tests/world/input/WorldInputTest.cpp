/*
 * Plays finger and wheel input through the main loop and checks what the input system asks for and
 * where the camera ends up. The fixture sets up a stub that records and refuses requests for lines
 * and sites, then the input system and the camera with fixed bounds. Gestures are queued one frame
 * at a time, so the number of frames sets their speed, and most are followed by enough frames for
 * springs and the tap delay to finish. The camera is judged by its position, its field of view or
 * where a world point lands on the screen.
 */
#include "app/Game.h"
#include "economy/systems/IInputCommandsHandlerSystem.h"
#include "engine/app/MainLoop.h"
#include "engine/app/Screen.h"
#include "engine/core/reflection/Describe.h"
#include "engine/input/Input.h"
#include "engine/scene/Template.h"
#include "engine/ui/pointer/EventSystem.h"
#include "support/SystemsFixture.h"
#include "world/input/CameraSystem.h"
#include "world/input/InputSystem.h"
#include "world/input/RaycastDispatcher.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Notes what gestures ask for, and turns it all down.
class SitesStub : public GameSystem, public IInputCommandsHandlerSystem {
    REFLECTED(SitesStub);

    bool TrySelectLine(int index) override { return Refuse(fmt::format("line {}", index)); }
    bool TrySwitchSite(int step) override { return Refuse(fmt::format("site {:+}", step)); }
    // The selected line never changes, so requests for the next and previous line are always 4 and
    // 2.
    int SelectedLineIndex() const override { return 3; }
    // The distance between neighbouring sites; a switch by one site takes the camera to z 600.
    int AssemblySiteOffset() const override { return 600; }

    bool Refuse(std::string request) {
        requests.push_back(std::move(request));
        return false;
    }
    std::vector<std::string> requests;
};
DESCRIBE(SitesStub) { type.Base<GameSystem>(); }

// The middle of the 540 by 960 screen that these tests start with.
constexpr Vector2 Centre(270, 480);

// The camera may rest from x 200 to 620, and be dragged from 160 to 660. It starts at 264.
class WorldInputTest : public SystemsFixture {
protected:
    WorldInputTest() : SystemsFixture(Game::RegisterTypes) {
        // Has to be written before the systems below are first asked for, so that they come up
        // with these values.
        WriteContent("settings/InputConfig.json",
                     R"({"DefaultCameraPosition": [264, 830, 0], "CameraBoundX": 10, "LineSwitchGameUnits": 50})");
        sites = Systems::Get<SitesStub>();
        input = Systems::Get<InputSystem>();
        cameras = Systems::Get<CameraSystem>();
        // The far bound counts from the near one: 160 + 500 = 660. The range for rest lies 40
        // inside both ends, from 200 to 620.
        cameras->SetBoundsFromPosition({MoveAxis::X, 160, 0, 0});
        cameras->SetFarBound(500);
        input->Select.Subscribe([this] { ++selects; }).AddTo(*input);
        Step();
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) MainLoop::Step();
    }
    // Presses and then moves in equal steps, one a frame, leaving the finger down so that a test
    // can look at the camera in mid-drag. With no way to go it is a still press.
    static void Slide(Vector2 from, Vector2 way, int frames) {
        Input::QueuePress(0, from);
        Step();
        for (int i = 1; i <= frames; ++i) {
            Input::QueueMove(0, from + way * (static_cast<float>(i) / frames));
            Step();
        }
    }
    static void Lift() {
        // Releasing at the last position adds no movement of its own to the gesture.
        Input::QueueRelease(0, Input::PointerPosition());
        Step();
    }
    static void Gesture(Vector2 way, int frames, Vector2 from = Centre) {
        Slide(from, way, frames);
        Lift();
        // Leaves time for a tap to be counted and for the camera to settle before the next
        // gesture.
        Step(45);
    }

    Vector3 CameraAt() const { return cameras->MainCam().WorldPosition(); }
    Vector2 OnScreen(Vector3 point) const { return cameras->MainCam().GetCamera()->WorldToScreenPoint(point); }
    Ref<SceneObject> Make(std::string_view xml) {
        // A new path for each object keeps a later template from replacing the content of an
        // earlier one.
        const std::string path = fmt::format("test/{}", ++made);
        WriteContent(path + ".xml", xml);
        const Ref<SceneObject> object = Template<>(path).Instantiate();
        Step();
        return object;
    }

    Ref<SitesStub> sites;
    Ref<InputSystem> input;
    Ref<CameraSystem> cameras;
    int selects = 0;
    int made = 0;
};

TEST_F(WorldInputTest, OnlyAShortStillPressIsATapAndItCountsAfterThreeTenthsOfASecond) {
    // Held too long, and then moved too far: neither is a tap.
    Gesture({}, 10);
    Gesture({45, 0}, 2);
    EXPECT_EQ(selects, 0);

    // Two quick taps, which together count as one. Nothing is reported three frames later, as the
    // wait is still running.
    Slide(Centre, {}, 1);
    Lift();
    Slide(Centre, {}, 1);
    Lift();
    Step(3);
    EXPECT_EQ(selects, 0);
    Step(30);
    EXPECT_EQ(selects, 1);
}

TEST_F(WorldInputTest, ATapGoesToTheColliderWithTheLowestZ) {
    // The upper box is nearer to the camera, but the lower one has the smaller z and so gets the
    // tap.
    const auto upper = Make(R"(<node position="-297 30 2"><BoxCollider size="40 2 40"/><RaycastDispatcher/></node>)");
    const auto lower = Make(R"(<node position="-318 0 -2"><BoxCollider size="40 2 40"/><RaycastDispatcher/></node>)");
    std::string tapped;
    upper->GetComponent<RaycastDispatcher>()->DispatchRaycastAction.Subscribe([&] { tapped += "upper "; }).Detach();
    lower->GetComponent<RaycastDispatcher>()->DispatchRaycastAction.Subscribe([&] { tapped += "lower "; }).Detach();

    Gesture({}, 1);
    // An inactive dispatcher still takes the tap without passing it on; the upper one gets its
    // turn only when the lower node is switched off. The fourth tap is locked out altogether,
    // which makes two dispatches and three selects.
    lower->GetComponent<RaycastDispatcher>()->active.SetValue(false);
    Gesture({}, 1);
    lower->SetActive(false);
    Gesture({}, 1);
    input->SetUnlockedKeyFunctions(KeyFunction::None);
    Gesture({}, 1);
    EXPECT_EQ(tapped, "lower upper ");
    EXPECT_EQ(selects, 3);
}

TEST_F(WorldInputTest, PressesOnTheInterfaceNeverReachTheWorld) {
    // The button lies under the middle of the screen, where both gestures begin.
    Make(R"(<node><Canvas/><button text="Hi"/></node>)");
    Gesture({}, 1);
    Gesture({0, 300}, 20);
    EXPECT_EQ(selects, 0);
    EXPECT_FLOAT_EQ(CameraAt().x, 264);
}

TEST_F(WorldInputTest, TheFloorSticksToTheFingerAndAQuickSwipeFliesFurther) {
    // The point of the floor under the finger before the drag. After 200 pixels of drag it has to
    // appear 200 pixels further along.
    const Vector3 grabbed = ClickerMath::TouchLocationOnGroundPlane(*cameras->MainCam().GetCamera(), Centre);
    Gesture({10, 200}, 20);
    EXPECT_NEAR(OnScreen(grabbed).y, Centre.y + 200, 1);
    EXPECT_NEAR(CameraAt().z, 0, 0.01);

    const float slowWay = CameraAt().x - 264;
    Gesture({10, 200}, 6);
    // The camera was not reset, so this distance includes the slow drag. The quick one, over the
    // same pixels in 6 frames instead of 20, must add more than 1.5 times the slow way.
    EXPECT_GT(CameraAt().x - 264, 2.5f * slowWay);
}

TEST_F(WorldInputTest, ADragOvershootsToTheHardBoundAndSpringsBack) {
    Slide({270, 900}, {0, -850}, 30);
    Step(30);
    // While the finger is down the camera may go past 200, but it stops at the hard bound of 160.
    EXPECT_NEAR(CameraAt().x, 160, 0.1);
    Lift();
    Step(15);
    // The spring eases in towards 200 and is still about 0.4 short of it at this point.
    EXPECT_NEAR(CameraAt().x, 200 - 0.4, 0.15);
}

TEST_F(WorldInputTest, SidewaysSwipesAskForAnotherSiteAndSpringBackWithoutOne) {
    // Five swipes of different length and speed, the last with switching locked, lead to only two
    // requests, one each way. The long ones start off centre so that they stay on the screen.
    Gesture({60, 0}, 3);
    Gesture({-200, 0}, 30);
    Gesture({-300, 0}, 30, {400, 480});
    Gesture({300, 0}, 1, {100, 480});
    input->LockKeyFunction(KeyFunction::SwitchSite);
    Gesture({-200, 0}, 4);
    EXPECT_THAT(sites->requests, ElementsAre("site -1", "site +1"));
    EXPECT_NEAR(CameraAt().z, 7, 0.01);
}

TEST_F(WorldInputTest, TheReleaseOfARefusedOrInterruptedPressDoesNotRepeatTheLastDrag) {
    Gesture({-100, 0}, 3);
    // Drops what the first swipe asked for; it is there only to leave a drag behind that the next
    // release could wrongly repeat.
    sites->requests.clear();
    input->SetUnlockedKeyFunctions(~KeyFunction::Select);
    Gesture({-350, 0}, 3, {400, 480});
    EXPECT_THAT(sites->requests, IsEmpty());

    input->SetUnlockedKeyFunctions(KeyFunction::All);
    Make(R"(<node><Canvas/><button text="Hi"/></node>)");
    Slide({270, 380}, {}, 1);
    // The finger lifts during the pause, so the press ends without the usual handling. The drag
    // afterwards starts on the button and must not move the camera.
    EventsManager::SendEvent(InputSystem::PauseInputGameEvent{.PauseStatus = true});
    Lift();
    Step(20);
    EventsManager::SendEvent(InputSystem::PauseInputGameEvent{.PauseStatus = false});
    Gesture({0, -150}, 20);
    EXPECT_NEAR(CameraAt().x, 264, 0.01);
}

TEST_F(WorldInputTest, PinchAndWheelZoomWithinTheLimitsUnlessLocked) {
    const auto pinch = [] {
        Input::QueuePress(0, {200, 480});
        Step();
        Input::QueuePress(1, {300, 480});
        // Queued together with the second press, so the fingers go from 100 to 140 pixels apart
        // within the pinch.
        Input::QueueMove(1, {340, 480});
        Step(2);
        // Read while both fingers are down, because the interface is switched off only during a
        // pinch.
        const bool interfaceListened = Engine::Get<EventSystem>().Enabled();
        Input::QueueRelease(0, {200, 480});
        Input::QueueRelease(1, {340, 480});
        Step(3);
        return interfaceListened;
    };
    EXPECT_FALSE(pinch());
    EXPECT_TRUE(Engine::Get<EventSystem>().Enabled());
    // Spreading the fingers by 40 pixels narrows the view from 13 to 12.
    EXPECT_FLOAT_EQ(cameras->CameraTargetFov(), 12);
    Step(15);
    EXPECT_EQ(selects, 0);

    // Far more than the range allows, so the view stops at its widest, 20.
    Input::QueueWheel(-30);
    Step();
    EXPECT_FLOAT_EQ(cameras->CameraTargetFov(), 20);

    input->LockKeyFunction(KeyFunction::Zoom);
    // The wheel waits in the queue until the first step inside pinch(). With zoom locked neither
    // changes the view, and the interface keeps listening throughout.
    Input::QueueWheel(3);
    EXPECT_TRUE(pinch());
    EXPECT_FLOAT_EQ(cameras->CameraTargetFov(), 20);
}

// The interface waits for every finger of a pinch to lift before it listens again; a reload that takes the input away
// meanwhile must not leave it deaf.
TEST_F(WorldInputTest, TheInterfaceListensAgainWhenTheInputGoesAwayDuringAPinch) {
    Input::QueuePress(0, {200, 480});
    Step();
    Input::QueuePress(1, {300, 480});
    Step(2);
    ASSERT_FALSE(Engine::Get<EventSystem>().Enabled());
    // Both fingers are still down, so the removal itself has to switch the interface back on.
    // Lifting them afterwards must not undo that.
    Systems::Remove<InputSystem>();
    EXPECT_TRUE(Engine::Get<EventSystem>().Enabled());
    Input::QueueRelease(0, {200, 480});
    Input::QueueRelease(1, {300, 480});
    Step(2);
    EXPECT_TRUE(Engine::Get<EventSystem>().Enabled());
}

TEST_F(WorldInputTest, InTheLineModeSwipesAlongTheSiteStepThroughTheLines) {
    cameras->LockPositionToTransform(Make(R"(<node position="-300 0 34"/>)"));
    input->SetInputMode(InputMode::AssemblyLineMode);
    Step(60);
    Gesture({0, 100}, 4);
    Gesture({-150, -50}, 4);
    Gesture({-150, 50}, 4);
    Gesture({}, 1);
    // A slow drag shifts the camera against its lock while the finger is down. Letting go clears
    // the shift at once and asks for no line.
    Slide(Centre, {0, 100}, 30);
    EXPECT_GT(cameras->LockOffset().x, 5);
    Lift();
    EXPECT_EQ(cameras->LockOffset(), Vector3());
    EXPECT_THAT(sites->requests, ElementsAre("line 4", "line 2"));
    EXPECT_EQ(selects, 0);
}

TEST_F(WorldInputTest, FieldOfViewFollowsTheScreensShape) {
    const struct {
        int width, height;
        float start, narrowest, widest;
    } cases[] = {{540, 960, 13, 10, 20}, {540, 1080, 14.625f, 11.25f, 20}, {768, 1024, 10, 10, 15}};
    for (const auto& shape : cases) {
        Screen::SetFramebufferSize(shape.width, shape.height);
        // The view is worked out from the screen's shape here, so this has to follow each change
        // of size.
        cameras->Initialize();
        EXPECT_FLOAT_EQ(cameras->MainCam().FieldOfView(), shape.start);
        cameras->SetCameraFov(0);
        EXPECT_FLOAT_EQ(cameras->CameraTargetFov(), shape.narrowest);
        cameras->SetCameraFov(90);
        EXPECT_FLOAT_EQ(cameras->CameraTargetFov(), shape.widest);
    }
}

// Pulled back as far as it springs to, the camera has the middle of the screen on the near bound plus the soft band,
// whatever the window's shape.
TEST_F(WorldInputTest, TheNearBoundIsWhereTheMiddleOfTheScreenLooksAtEveryShape) {
    for (const auto& [width, height] : {std::pair{540, 960}, {768, 1024}, {411, 960}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        Screen::SetFramebufferSize(width, height);
        cameras->Initialize();
        cameras->SetNearBound(100);
        cameras->SetFarBound(500);
        // Several swipes over most of the height make sure that the camera reaches its limit at
        // every shape.
        for (int swipe = 0; swipe < 4; ++swipe)
            Gesture({0, -0.8f * static_cast<float>(height)}, 20, {270, 0.9f * height});
        const Vector2 middle(static_cast<float>(width / 2), static_cast<float>(height / 2));
        // The near bound of 100 plus the band of 40.
        EXPECT_NEAR(ClickerMath::TouchLocationOnGroundPlane(*cameras->MainCam().GetCamera(), middle).x, 140, 0.5);
    }
}

TEST_F(WorldInputTest, ALockHoldsItsObjectOnTheScreenAndAnUnlockReturnsToFreePlay) {
    const auto stage = Make(R"(<node position="-100 5 34"/>)");
    cameras->LockPositionToTransform(stage, {}, {0.5f, 0.75f});
    // Neither this request nor the drag gets through the lock: the view settles at 7, below the
    // narrowest that free play allows, and the object stays at three quarters of the height, 0.75
    // * 960 = 720.
    cameras->SetCameraFov(18);
    Gesture({0, 200}, 20);
    Step(60);
    EXPECT_NEAR(glm::distance(OnScreen(stage->Position()), Vector2(270, 720)), 0, 1);
    EXPECT_NEAR(cameras->MainCam().FieldOfView(), 7, 0.01);

    cameras->UnlockTransformPosition(true);
    Step(60);
    // The camera returns to where it was before the lock, and to the starting view of 13, not the
    // 18 asked for meanwhile.
    EXPECT_NEAR(glm::distance(CameraAt(), Vector3(264, 830, 0)), 0, 0.01);
    EXPECT_NEAR(cameras->MainCam().FieldOfView(), 13, 0.01);
}

// A lesson's focus centres the bar at the club's near end, past where free play may rest; the bar's window locks on
// it there. Closing the window brings the camera back within reach of the stages below, not to the focus's place.
TEST_F(WorldInputTest, AnUnlockAfterAFocusPastTheBoundsComesToRestWithinThem) {
    // The camera looks at x from x + 581: these two lie beyond either end.
    for (const float x : {-500.0f, 200.0f}) {
        // To centre these bars the camera has to stand at x 81 and 781, outside the resting range
        // of 200 to 620. The unlock brings it to the nearer end.
        const auto bar = Make(fmt::format(R"(<node position="{} 0 0"/>)", x));
        cameras->FocusElement(bar, false, {}, false);
        Step(45);
        EXPECT_NEAR(glm::distance(OnScreen(bar->Position()), Centre), 0, 1) << x;
        cameras->LockPositionToTransform(bar, {}, {0.5f, 0.25f});
        Step(45);
        cameras->UnlockTransformPosition(true);
        Step(60);
        EXPECT_NEAR(CameraAt().x, x < 0 ? 200 : 620, 0.01) << x;
    }
}

TEST_F(WorldInputTest, SwitchesAndFocusesCompleteOnArrival) {
    int arrivals = 0;
    cameras->SwitchSite(1).SubscribeCompleted([&] { ++arrivals; }).Detach();
    Step(10);
    // Ten frames in, the switch is still under way; completion is reported once, on arrival.
    EXPECT_TRUE(cameras->SwitchingSite());
    Step(20);
    EXPECT_EQ(arrivals, 1);
    EXPECT_NEAR(CameraAt().z, 600, 1);

    // The offset of an earlier lock neither shifts the focus nor keeps it from arriving.
    const auto stage = Make(R"(<node position="-100 0 634"/>)");
    cameras->LockPositionToTransform(stage, {20, 0, 20});
    cameras->UnlockTransformPosition(true);
    cameras->FocusElement(stage, true, {}, false).SubscribeCompleted([&] { ++arrivals; }).Detach();
    Step(45);
    EXPECT_EQ(arrivals, 2);
    EXPECT_FALSE(cameras->IsCameraLocked());
    EXPECT_NEAR(glm::distance(OnScreen(stage->Position()), Centre), 0, 1);
    EXPECT_FLOAT_EQ(cameras->CameraTargetFov(), 13);

    // A window that opens on the way keeps its lock.
    cameras->FocusElement(Make("<node/>"), true, {}, false);
    cameras->LockPositionToTransform(stage);
    // Long enough for the focus to have run its course, so its end would have released the lock by
    // now if it could.
    Step(45);
    EXPECT_TRUE(cameras->IsCameraLocked());
}

}  // namespace
