/*
 * Checks how the UI fits its canvases to the screen, brings older settings up to date, spreads
 * windows over canvases and chooses the camera that draws them. The safe area and settings tests
 * call plain calculations and need no core. The others start one through WindowFixture and watch
 * canvases being split, joined and attached to cameras as windows and scenes come and go. Camera
 * changes are picked up by the next frame, so those tests run a frame after each change.
 */
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/pointer/EventSystem.h"
#include "sdk/ui/UIConfigNode.h"
#include "sdk/ui/WindowFixture.h"
#include "sdk/ui/canvas/CanvasHierarchy.h"
#include "sdk/ui/canvas/CanvasUtility.h"
#include "sdk/ui/predefined/ActivityWindow.h"
#include "sdk/ui/predefined/PredefinedWindows.h"
#include "sdk/ui/windows/HudWindow.h"

using namespace Helvanta::UI;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(SafeAreaTest, AScreenLongerThanTheReferenceGetsPaddingsOnlyWhereTheModeGivesThem) {
    UIConfigNode node;
    CanvasConfiguration portrait = node.mainCanvas;
    portrait.referenceResolutionWidth = 1080;
    portrait.referenceResolutionHeight = 1920;
    // The screen's size, its safe rectangle and the device's name. The rectangle covers the whole
    // screen here, so any padding comes from the screen's shape.
    const ScreenFacts longScreen{{1080, 2400}, {0, 0, 1080, 2400}, ""};

    const SafeArea shrunk = CanvasUtility::CalculateSafeArea(portrait, node, longScreen);
    EXPECT_TRUE(shrunk.shrank);
    // The screen is as wide as the reference but 2400 - 1920 = 480 longer, split into 240 at each
    // end. The scaler gets the full 480, which brings the reference back to the screen's 2400.
    EXPECT_NEAR(shrunk.verticalPadding.x, 240, 0.01);
    EXPECT_NEAR(shrunk.verticalPadding.y, 240, 0.01);
    EXPECT_NEAR(shrunk.scalerPadding.y, 480, 0.01);
    EXPECT_NEAR((shrunk.referenceResolution + shrunk.scalerPadding).y, 2400, 0.01);
    EXPECT_FLOAT_EQ(shrunk.matchWidthOrHeight, 1);

    // The paddings come from the same screen as before; only the side the scaler matches changes,
    // from 1 for the height to 0 for the width.
    node.matchShorterDimensionForSafeArea = true;
    EXPECT_FLOAT_EQ(CanvasUtility::CalculateSafeArea(portrait, node, longScreen).matchWidthOrHeight, 0);
    // The limit applies to each end, cutting 240 to 100.
    node.maximumCanvasSafeAreaOffset = 100;
    EXPECT_FLOAT_EQ(CanvasUtility::CalculateSafeArea(portrait, node, longScreen).verticalPadding.x, 100);

    // A screen of exactly the reference shape has nothing to spare, so it gets no padding.
    EXPECT_FALSE(CanvasUtility::CalculateSafeArea(portrait, node, {{1080, 1920}, {0, 0, 1080, 1920}, ""}).shrank);
    portrait.ignoreSafeArea = true;
    const SafeArea ignored = CanvasUtility::CalculateSafeArea(portrait, node, longScreen);
    EXPECT_FALSE(ignored.shrank);
    EXPECT_EQ(ignored.verticalPadding, Vector2(0));

    CanvasConfiguration landscape = node.mainCanvas;
    // Zero means no limit, as the 134 below shows. The 100 left over from above would have cut it.
    node.maximumCanvasSafeAreaOffset = 0;
    const SafeArea listed =
        CanvasUtility::CalculateSafeArea(landscape, node, {{1920, 1080}, {0, 0, 1920, 1080}, "iPhone10,3"});
    EXPECT_FLOAT_EQ(listed.verticalPadding.y, 134);
    EXPECT_FLOAT_EQ(listed.scalerPadding.y, 134);
}

TEST(SafeAreaTest, TheScreensOwnSafeAreaPadsTheLongSide) {
    UIConfigNode node;
    node.safeAreaMode = SafeAreaMode::ScreenSafeArea;
    CanvasConfiguration canvas = node.mainCanvas;
    // The safe rectangle starts at 80 and is 2200 long, so it ends at 2280 and leaves 2400 - 2280
    // = 120. The padding's x is that far end, its y the end where the rectangle starts, and the
    // reference shrinks to the rectangle.
    const SafeArea area = CanvasUtility::CalculateSafeArea(canvas, node, {{1080, 2400}, {0, 80, 1080, 2200}, ""});
    EXPECT_TRUE(area.shrank);
    EXPECT_EQ(area.verticalPadding, Vector2(120, 80));
    EXPECT_EQ(area.referenceResolution, Vector2(1080, 2200));
}

// The result lists the three shipped windows first and custom ones after them. The activity path
// is already among the shipped ones and isn't added twice. Old path fields are emptied once moved,
// and the second call returns false with the version at 2.
TEST(UIConfigNodeTest, TheUpgradeMovesOldPathsIntoThePreloadListOnce) {
    UIConfigNode node;
    node.predefinedWindowsConfiguration.messageDialogPrefabPath = "UI/Custom/Dialog";
    node.predefinedWindowsConfiguration.activityWindow.windowPrefabPath = "UI/PredefinedWindows/ActivityWindow";
    EXPECT_TRUE(node.Upgrade());
    EXPECT_EQ(node.version, 2);
    EXPECT_THAT(node.predefinedWindowsConfiguration.preloadedWindowsPrefabsPaths,
                ElementsAre("UI/PredefinedWindows/ActivityWindow", "UI/PredefinedWindows/LoadingWindow",
                            "UI/PredefinedWindows/MessageDialog", "UI/Custom/Dialog"));
    EXPECT_TRUE(node.predefinedWindowsConfiguration.messageDialogPrefabPath.empty());
    EXPECT_FALSE(node.Upgrade());

    // The main canvas has a fixed name, which Validate restores whatever the settings say.
    node.mainCanvas.name = "other";
    EXPECT_TRUE(node.Validate());
    EXPECT_EQ(node.mainCanvas.name, "main");
}

class CanvasHierarchyTest : public WindowFixture {
protected:
    // Describes each canvas as its key, a colon and the keys of its windows in order, with its
    // sorting order counted from the base. Two windows sharing the main canvas read as "main:AB"
    // at 0. Needs a core started with the canvas hierarchy on, or the cast throws.
    std::vector<std::pair<std::string, int>> Canvases() {
        std::vector<std::pair<std::string, int>> canvases;
        auto& hierarchy = dynamic_cast<CanvasHierarchy&>(Service().GetHierarchy());
        for (const auto& canvas : hierarchy.Canvases()) {
            std::string keys = canvas->key + ":";
            for (const Ref<Window>& window : canvas->windows) keys += window->Key();
            canvases.emplace_back(keys, canvas->canvas->SortingOrder() - CanvasUtility::SortingOrderBase);
        }
        return canvases;
    }
};

TEST_F(CanvasHierarchyTest, AWindowOfAnotherCanvasBetweenTwoSplitsTheirCanvasAndHidingItJoinsThem) {
    Start(R"("useCanvasHierarchy": true, "alternativeCanvases": [{"name": "popup"}, {"name": "popup"}])", "");
    // The second canvas named popup is reported as one error, and the first remains usable.
    EXPECT_EQ(TakeErrors().size(), 1u);
    auto* a = Load<HudWindow>("A", "Helvanta.UI.HudWindow");
    auto* b = Load<HudWindow>("B", "Helvanta.UI.HudWindow", R"(renderOffset="2")");
    // Loaded and shown after B but with a lower offset, so its place between A and B can come only
    // from renderOffset.
    auto* c = Load<HudWindow>("C", "Helvanta.UI.HudWindow", R"(renderOffset="1" alternativeCanvas="popup")");
    auto* stray = Load<HudWindow>("D", "Helvanta.UI.HudWindow", R"(renderOffset="3" alternativeCanvas="nowhere")");
    a->ShowWithoutTransition();
    b->ShowWithoutTransition();
    EXPECT_THAT(Canvases(), ElementsAre(std::pair("main:AB", 0)));

    c->ShowWithoutTransition();
    // One canvas can't lie both under and over another, so main is split in two around popup.
    // Neighbouring canvases are 10 apart in sorting order.
    EXPECT_THAT(Canvases(), ElementsAre(std::pair("main:A", 0), std::pair("popup:C", 10), std::pair("main:B", 20)));

    c->HideWithoutTransition();
    EXPECT_THAT(Canvases(), ElementsAre(std::pair("main:AB", 0)));
    // The emptied canvas is kept and marked in its name; the hidden window still refers to it.
    EXPECT_EQ(c->GetCanvas()->Node().Name(), "Canvas - popup(inactive)");

    stray->ShowWithoutTransition();
    // A window that names an unknown canvas goes to the main one, placed there by its offset.
    EXPECT_THAT(Canvases(), ElementsAre(std::pair("main:ABD", 0)));
}

TEST_F(CanvasHierarchyTest, TheWindowsAreDrawnThroughTheUisCameraWhichRidesOnEachMainCamerasStack) {
    std::vector<std::string> warnings;
    // Listens from before Start, because the warning about the missing main camera comes while the
    // UI starts up.
    const Subscription listening = EngineLog::Listen([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    Start();
    Camera* ui = Service().GetCamera();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->Node().Name(), "Camera");
    EXPECT_EQ(ui->Node().RawParent()->Name(), "Core UI");
    EXPECT_TRUE(ui->Orthographic() && !ui->Clears());
    EXPECT_EQ(std::tuple(ui->OrthographicSize(), ui->NearClipPlane(), ui->FarClipPlane()), std::tuple(5, -10, 10));
    EXPECT_EQ(std::tuple(ui->Depth(), ui->CullingMask(), ui->AllowsMsaa()), std::tuple(10, 1 << 5, false));

    auto& activity = dynamic_cast<Window&>(*Service().PredefinedWindows()->ActivityWindow());
    activity.ShowWithoutTransition();
    const Canvas& canvas = *activity.GetCanvas();
    EXPECT_EQ(canvas.GetRenderMode(), RenderMode::ScreenCamera);
    EXPECT_EQ(canvas.ViewCamera(), ui);
    // Asks the event system what lies at the middle of the screen, which the activity window
    // covers. Checked next to IsSeenThroughItsCamera, it shows that what is drawn and what can be
    // tapped agree.
    const auto reachable = [] { return Engine::Get<EventSystem>().Raycast(Screen::Size() / 2.0f) != nullptr; };

    // No scene camera yet: it draws by itself, and says why.
    EXPECT_EQ(ui->RenderType(), CameraRenderType::Base);
    EXPECT_THAT(warnings, Contains(HasSubstr("main camera is null")));
    EXPECT_TRUE(canvas.IsSeenThroughItsCamera() && reachable());

    // A scene's main camera takes it onto its stack, and so does the next scene's.
    for (const char* scene : {"First", "Second"}) {
        const Ref<Camera> main = SceneObject::Create(scene)->AddComponent<Camera>();
        // The UI's camera finds the new main camera during a frame, so nothing is stacked before
        // this.
        RunFrames(1);
        EXPECT_EQ(Camera::Main(), main.Get());
        EXPECT_EQ(ui->RenderType(), CameraRenderType::Overlay);
        EXPECT_TRUE(ui->IsStackedOn(*main));
        EXPECT_TRUE(canvas.IsSeenThroughItsCamera() && reachable());
        // Off, the main camera draws no stack, and nothing of the windows is drawn or tapped until the next frame,
        // when the UI's camera draws by itself, as it does while a full-screen window switches the world's off.
        main->SetEnabled(false);
        EXPECT_FALSE(ui->DrawsToScreen());
        EXPECT_FALSE(canvas.IsSeenThroughItsCamera() || reachable());
        RunFrames(1);
        EXPECT_EQ(ui->RenderType(), CameraRenderType::Base);
        EXPECT_TRUE(canvas.IsSeenThroughItsCamera() && reachable());
        main->SetEnabled(true);
        RunFrames(1);
        EXPECT_TRUE(ui->IsStackedOn(*main) && ui->RenderType() == CameraRenderType::Overlay);
        // Without this the first scene's camera would still exist when the second one is made, and
        // could remain the main one.
        main->Node().Destroy();
        RunFrames(1);
    }
    // Only the start had no camera to ride on; a camera switched off or between scenes is no fault.
    EXPECT_EQ(std::ranges::count_if(
                  warnings, [](const std::string& line) { return line.find("main camera") != std::string::npos; }),
              1);

    // Blind to the UI's layer, it hides the windows from the player.
    ui->SetCullingMask(0);
    EXPECT_FALSE(reachable());
}

// With this render mode the UI makes no camera and GetCamera hands out the scene's main one.
TEST_F(CanvasHierarchyTest, AMainCanvasOverTheScreenAloneHasNoCameraOfItsOwn) {
    Start(R"("useCanvasHierarchy": false, "mainCanvas": {"renderMode": 0})");
    const Ref<Camera> main = SceneObject::Create("Scene")->AddComponent<Camera>();
    EXPECT_EQ(Service().GetCamera(), main.Get());
    // The UI's own camera would sit on a node named "Camera", as checked in the test above. The
    // scene's camera is on a node named "Scene", so it can't be found by mistake.
    EXPECT_FALSE(Scene::Find("Camera"));
}
