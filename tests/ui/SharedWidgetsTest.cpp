/*
 * Tests widgets used across the game's screens: pooled lists, notch insets, tooltips, hold
 * buttons, stretched pictures and the screenshot blur. Show places markup under a canvas and runs
 * one frame, so layout has happened before anything is measured. Positions on the screen are in
 * its 540 by 960 pixels, whereas the canvas measures 1080 by 1920. The blur test needs no fixture,
 * as it works on pixels in memory.
 */
#include <gmock/gmock.h>

#include "app/Game.h"
#include "engine/app/Screen.h"
#include "engine/render/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "save/SaveSystem.h"
#include "support/SystemsFixture.h"
#include "ui/effects/BlurScreenshot.h"
#include "ui/screen/SafeAreaPortrait.h"
#include "ui/tooltips/TooltipObject.h"
#include "ui/widgets/AssemblyHoldButton.h"
#include "ui/widgets/ModelBindedList.h"
#include "ui/window/CanvasUISystem.h"

namespace {

using testing::ElementsAre;

class SharedWidgetsTest : public SystemsFixture {
protected:
    SharedWidgetsTest() : SystemsFixture(&Game::RegisterTypes) { Systems::Get<SaveSystem>(); }

    Ref<SceneObject> Show(const std::string& markup) {
        WriteContent("Screen.xml", "<node anchor='Center'><Canvas/>" + markup + "</node>");
        const Ref<SceneObject> screen = Template<>("Screen").Instantiate();
        RunFrames();
        return screen;
    }
};

TEST_F(SharedWidgetsTest, RowsStayWithTheirModelsAndFreedOnesAreReused) {
    const Ref<SceneObject> screen = Show("");
    ModelBindedList<int, Text> list;
    const auto set = [&](const std::vector<int>& models) {
        list.SetModeElements(models, Template<>("kit/label"), screen,
                             [](int model, Text& row) { row.SetText(std::to_string(model)); });
    };
    set({1, 2, 3, 3});
    // Four models make three rows, since equal models share one.
    EXPECT_EQ(screen->ChildCount(), 3);
    const Ref<Text> kept = list.GetViewElement(3), freed = list.GetViewElement(2);

    set({4, 3, 1});
    list.SortElementsByData({4, 3, 1});
    // Model 3 keeps its row through the change, and the new model 4 takes over the one that 2 gave
    // up.
    EXPECT_EQ(list.GetViewElement(3), kept);
    EXPECT_EQ(list.GetViewElement(4), freed);
    std::string order;
    // Rows are read in the order of the children, so this checks that sorting moved the nodes
    // themselves.
    for (const auto& row : screen->GetComponentsInChildren<Text>()) order += row->GetText();
    EXPECT_EQ(order, "431");

    list.ReturnAllUnitsToPool();
    EXPECT_EQ(screen->ChildCount(), 0);
}

TEST_F(SharedWidgetsTest, NotchInsetsMovePanelsLeaveEachOtherAloneAndAreKept) {
    const RectTransform& frame = RectTransform::Of(*Show("<window/>")->FindDescendant("Frame"));
    ASSERT_EQ(CanvasUISystem::MaxCustomNotch(), 100);
    CanvasUISystem::SetTopNotchSafeAreaSize(0.4f);
    // The last value counts, and setting it twice adds nothing: the inset is 0.5 * 100 = 50.
    for (const float inset : {2.0f, 0.5f, 0.5f}) CanvasUISystem::SetBottomNotchSafeAreaSize(inset);
    RunFrames();
    EXPECT_NEAR(frame.ScreenRect().y, 50, 0.01);
    // The top inset is 0.4 * 100 = 40, leaving 960 - 40 = 920. Setting the bottom one did not
    // disturb it.
    EXPECT_NEAR(frame.ScreenRect().Max().y, 920, 0.01);

    Systems::Get<SaveSystem>()->SaveToPersistentLocation();
    Relaunch();
    Systems::Get<SaveSystem>();
    EXPECT_FLOAT_EQ(CanvasUISystem::GetTopNotchSafeAreaSize(), 0.4f);
    EXPECT_FLOAT_EQ(CanvasUISystem::GetBottomNotchSafeAreaSize(), 0.5f);

    Screen::SetFramebufferSize(1080, 1920);
    // At twice the size the insets double too: 100 below and 80 above leave a height of 1920 - 180
    // = 1740.
    EXPECT_EQ(SafeAreaPortrait::CustomSafeAreaRect(), (Rect{0, 100, 1080, 1740}));
}

TEST_F(SharedWidgetsTest, ATooltipKeepsOnTheScreenAndGoesByItself) {
    const Ref<SceneObject> screen = Show("");
    std::string speech;
    for (int i = 0; i < 30; ++i) speech += "encore ";
    for (const std::string& text : {std::string("Tip"), speech, std::string("Tip again")}) {
        Tooltip tooltip(text, 1, Template<TooltipObject>("widgets/tooltips/TooltipObject"));
        // The point is 5 pixels from the right edge, so a bubble centred there would stick out and
        // has to be pushed back to end at 540.
        tooltip.Show({535, 400}, screen);
        RunSeconds(1.4);
        ASSERT_TRUE(tooltip.IsVisible());
        const Rect bubble = RectTransform::Of(screen->Child(0)).ScreenRect();
        EXPECT_NEAR(bubble.Max().x, 540, 0.1);
        // The long speech fills the full width from 0, while a short text stays a small bubble
        // with its left edge between 390 and 510.
        EXPECT_NEAR(bubble.x, text == speech ? 0 : 450, text == speech ? 0.1 : 60);
        RunSeconds(0.8);
        // After 2.2 s in all the bubble has gone without being told to, and its node has left the
        // screen.
        EXPECT_EQ(screen->ChildCount(), 0);
    }
}

TEST_F(SharedWidgetsTest, AHeldButtonWaitsAndThenSpeedsUp) {
    const Ref<AssemblyHoldButton> button = Show("")->AddComponent<AssemblyHoldButton>();
    int repeats = 0;
    button->OnHold.Subscribe([&] { ++repeats; }).Detach();
    // Runs the time, then returns the repeats counted in it and sets the count back to 0, so each
    // call reports its own span only.
    const auto repeatsIn = [&](double seconds) { return RunSeconds(seconds), std::exchange(repeats, 0); };
    PointerEvent press;
    button->OnPointerDown(press);
    EXPECT_EQ(repeatsIn(0.4), 0);
    EXPECT_EQ(repeatsIn(1), 3);
    repeatsIn(2);
    // Still the same press: the third second and later bring at least 7 repeats, where the first
    // full one brought 3.
    EXPECT_GE(repeatsIn(1), 7);
    // The pointer is not released, so it is the loss of interactivity that stops the repeats.
    button->Interactable = false;
    EXPECT_EQ(repeatsIn(1), 0);
}

TEST_F(SharedWidgetsTest, AStretchedPictureCoversTheCanvasInItsOwnProportions) {
    const struct {
        const char* sprite;
        // The size is the smallest that covers 1080 by 1920 in the picture's own proportions. A
        // square grows to the height, 1920 by 1920; one three times as tall as wide grows to the
        // width, 1080 by 3240.
        Vector2 size;
    } cases[] = {
        {"glow", {1920, 1920}}, {"strip_pink", {7680, 1920}}, {"title_beam", {1080, 3240}}, {"", {1080, 1920}}};
    std::string pictures;
    for (const auto& picture : cases) {
        pictures += std::string(R"(<node name=")") + picture.sprite + R"(" anchor="Center"><Image sprite=")" +
                    picture.sprite + R"("/><StretchToScreen rectTransform="#" image="#"/></node>)";
    }
    const Ref<SceneObject> screen = Show(pictures);
    // The pictures are the screen's children in the order of the cases, so a running index pairs
    // them.
    for (int i = 0; const auto& [sprite, size] : cases) {
        SCOPED_TRACE(sprite);
        const Vector2 shown = RectTransform::Of(screen->Child(i++)).Size();
        EXPECT_NEAR(shown.x, size.x, 0.5f);
        EXPECT_NEAR(shown.y, size.y, 0.5f);
    }
}

TEST(BlurScreenshot, SpreadsAPointEvenlyAndKeepsAPlainPicture) {
    // Two box passes matching a deviation of 2 have the width sqrt(12 * 2 * 2 / 2 + 1) = 5.
    EXPECT_THAT(BlurScreenshot::BoxesForGaussian(2, 2), ElementsAre(5, 5));

    Picture picture{5, 3, std::vector<std::uint8_t>(5 * 3 * 4, 30)};
    // Returns a reference, so it serves both to set a channel and to read it.
    const auto at = [&](int x, int y, int channel) -> std::uint8_t& {
        return picture.pixels[(y * 5 + x) * 4 + channel];
    };
    // The point stands 180 above the plain 30. Spread over 3 by 3 pixels that is 20 each, so its
    // neighbours come to 50, corners and edges included.
    at(1, 1, 0) = 210;
    BlurScreenshot().Blur(picture, 1);
    EXPECT_EQ(at(0, 0, 0), 50);
    EXPECT_EQ(at(2, 2, 0), 50);
    // Two columns from the point, out of reach of a radius of 1.
    EXPECT_EQ(at(3, 1, 0), 30);
    EXPECT_EQ(at(1, 1, 1), 30);
    // Alpha is not blurred like the colours: it started at 30 and comes out fully opaque.
    EXPECT_EQ(at(4, 2, 3), 255);
}

}  // namespace
