/*
 * Checks where interface nodes end up by showing small pieces of markup and comparing the
 * resulting rectangles with ones worked out by hand. Area reads a node in canvas units, here 1080
 * by 1920 from the bottom left, while ScreenRect and Middle read framebuffer pixels, two units to
 * the pixel unless a test resizes the screen. Changes to the children of a layout are followed by
 * Step or RebuildLayout before their places are read. Two tests leave rectangles aside and follow
 * which canvas is the root of another and whether a canvas may show.
 */
#include "UiFixture.h"
#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/layout/LayoutElement.h"

using Layout = UiFixture;

TEST_F(Layout, AnAxisWithASizeSitsAtItsAnchorAndTheOtherFills) {
    // Margins go left, top, right, bottom: the first case leaves 1080 - 10 - 30 = 1040 across and
    // 1920 - 20 - 40 = 1860 upwards from y = 40. Without a pivot of its own a node takes that of
    // its anchor, so the BottomRight one starts at x = 1080 - 80 - 10 = 990. Pivot 0.5 puts the
    // middle on the corner instead, and half of the 80 hangs out, at x = -40.
    const std::pair<std::string, Rect> cases[] = {
        {"margin='10 20 30 40'", {10, 40, 1040, 1860}},
        {"size='200 100'", {440, 910, 200, 100}},
        {"anchor='Top' height='120' margin='20'", {20, 1780, 1040, 120}},
        {"anchor='BottomRight' size='80' pos='-10 5'", {990, 5, 80, 80}},
        {"anchor='TopLeft' size='80' pivot='0.5'", {-40, 1880, 80, 80}},
        {"anchorMin='0.5 0' anchorMax='1 0.25' margin='10'", {550, 10, 520, 460}},
    };
    for (const auto& [attributes, area] : cases) {
        Show("<node name='Plain'><node name='A' " + attributes + "/></node>");
        EXPECT_EQ(Area("A"), area) << attributes;
    }
}

TEST_F(Layout, TheCanvasGrowsOnANarrowPhone) {
    Show("<node name='Screen'><node name='Bar' anchor='Top' height='120'/></node>");
    // The width stays at 1080 units, so a unit is now 450 / 1080 of a pixel and the bar's 120
    // units make 50. The canvas grows to 2400 units in height, and the bar has to move up with its
    // top edge.
    Screen::SetFramebufferSize(450, 1000);
    Step(2);
    EXPECT_NEAR(Get("Screen").Width(), 1080, 0.01);
    const Rect bar = Get("Bar").ScreenRect();
    EXPECT_NEAR(bar.Max().y, 1000, 0.01);
    EXPECT_NEAR(bar.height, 50, 0.01);
}

TEST_F(Layout, OffsetsAndWorldPositionsAgreeWithTheAnchoredPosition) {
    Show("<node name='A' margin='0'/><node name='B' size='100'/><node name='Corner' anchor='TopLeft' size='200'/>");
    // Offsets count from the anchors, the minimum from the bottom left and the maximum from the
    // top right: 1080 - 80 - 10 = 990 wide and 1920 - 20 - 100 = 1800 high. Setting the second
    // must not disturb the edges set by the first.
    Get("A").SetOffsetMax({-80, -20});
    Get("A").SetOffsetMin({10, 100});
    EXPECT_EQ(Area("A"), (Rect{10, 100, 990, 1800}));

    RectTransform& moved = Get("B");
    // (300, 500) lies (30, 20) pixels from the centre at (270, 480), which is (60, 40) in units.
    moved.Node().SetPosition({300, 500, 0});
    EXPECT_EQ(moved.AnchoredPosition(), Vector2(60, 40));
    // With true the node keeps its place on the screen under the new parent. The later call
    // without it keeps the anchored position instead, so a zero set under the corner becomes the
    // centre of the root.
    moved.Node().SetParent(&Get("Corner").Node(), true);
    EXPECT_EQ(Middle("B"), Vector2(300, 500));
    moved.SetAnchoredPosition({});
    moved.Node().SetParent(root);
    EXPECT_EQ(Middle("B"), Vector2(270, 480));
}

TEST_F(Layout, AWindowMadeAsARootLosesTheScreensScaleInsideALayer) {
    Show("<node name='Layer' margin='40'/>");
    WriteContent("Window.xml", "<node name='Window'><Canvas/><node name='Bar' anchor='Bottom' height='100'/></node>");
    const Ref<SceneObject> window = Template<>("Window").Instantiate();
    // As a root the window's canvas carried the screen's scale; keeping it here would apply that
    // scale twice and shrink the bar. Without it the bar spans the layer inside its margins, 1080
    // - 2 * 40 = 1000.
    window->SetParent(&Get("Layer").Node());
    EXPECT_EQ(Area("Bar"), (Rect{40, 40, 1000, 100}));
}

TEST_F(Layout, ACanvasFindsItsRootAgainWhenObjectsMoveOrCanvasesComeAndGo) {
    Show("<node name='Layer'/>");
    SceneObject& layer = *root->FindDescendant("Layer");
    WriteContent("Window.xml", "<node name='Window'><Canvas/></node>");
    const Ref<SceneObject> window = Template<>("Window").Instantiate();
    Canvas& canvas = *window->GetComponent<Canvas>();
    ASSERT_TRUE(canvas.IsRootCanvas());

    window->SetParent(&layer);
    EXPECT_FALSE(canvas.IsRootCanvas());
    EXPECT_EQ(&canvas.RootCanvas(), root->GetComponent<Canvas>().Get());

    // The layer stands between the window and the root, so this canvas takes over as root once the
    // outermost one is destroyed.
    const Ref<Canvas> between = layer.AddComponent<Canvas>();
    root->GetComponent<Canvas>()->DestroyComponentImmediate();
    EXPECT_EQ(&canvas.RootCanvas(), between.Get());

    // Switched off, it still holds the window; gone, it no longer does.
    between->SetEnabled(false);
    EXPECT_EQ(&canvas.RootCanvas(), between.Get());
    between->DestroyComponentImmediate();
    EXPECT_TRUE(canvas.IsRootCanvas());

    // Canvases that come and go elsewhere change nothing of it; a move while hidden, or of an object above it, does.
    const Ref<SceneObject> other = Template<>("Window").Instantiate();
    other->SetActive(false);
    EXPECT_TRUE(canvas.IsRootCanvas());
    other->SetActive(true);
    window->SetActive(false);
    // The canvas was its own root before it was hidden, and must not still answer so after waking
    // under another canvas.
    window->SetParent(other);
    window->SetActive(true);
    EXPECT_EQ(&canvas.RootCanvas(), other->GetComponent<Canvas>().Get());
    const Ref<SceneObject> plain = SceneObject::Create("Plain");
    window->SetParent(plain);
    EXPECT_TRUE(canvas.IsRootCanvas());
    // The window itself is not touched here; only its parent moves, so the lookup has to be
    // renewed for what lies below a moved object too.
    plain->SetParent(other);
    EXPECT_EQ(&canvas.RootCanvas(), other->GetComponent<Canvas>().Get());
    other->DestroyImmediate();
}

TEST_F(Layout, ACanvasMayShowWhileAllAboveItAreOnAndItsWorldSignIsNearTheScreen) {
    Show("<node name='Panel'><Canvas/></node>");
    const Canvas& panel = Get<Canvas>("Panel");
    Canvas& screen = *root->GetComponent<Canvas>();
    EXPECT_TRUE(panel.MayShow());
    screen.SetEnabled(false);
    EXPECT_FALSE(panel.MayShow());
    screen.SetEnabled(true);

    const Ref<SceneObject> eye = SceneObject::Create("Eye");
    eye->AddComponent<Camera>();
    eye->SetPosition({0, 10, -10});
    eye->LookAt({});
    // At a scale of 0.01 the 200 units make a sign two world units wide.
    WriteContent("Sign.xml", "<node name='Sign' size='200' scale='0.01'><Canvas renderMode='World'/></node>");
    const Ref<Canvas> sign = Template<Canvas>("Sign").Instantiate();
    EXPECT_TRUE(sign->MayShow());
    // A little off the edge it may still show what reaches out of it; far off it does not.
    for (const auto& [x, shows] : {std::pair(6.0f, true), std::pair(40.0f, false), std::pair(-40.0f, false)}) {
        sign->Node().SetPosition({x, 0, 0});
        EXPECT_EQ(sign->MayShow(), shows) << x;
    }
}

TEST_F(Layout, ARowSharesItsRoomAndFollowsItsChildren) {
    Show(R"(<node name='Row' anchor='BottomLeft' size='1000 100'><RowLayout spacing='20' padding='10'/>
              <node name='Fixed' size='140 40'/><node name='One' grow='1'/><node name='Three' grow='3'/>
              <node name='Badge' size='10' anchor='TopRight' ignoreLayout='true'/></node>)");
    // Padding leaves 980 by 80. The fixed 140 and two gaps of 20 come off first, and the remaining
    // 800 are shared one to three, 200 and 600. The fixed child keeps its height of 40 and is
    // centred at 10 + (80 - 40) / 2 = 30. The badge costs neither room nor a gap.
    EXPECT_EQ(Area("Fixed"), (Rect{10, 30, 140, 40}));
    EXPECT_EQ(Area("One"), (Rect{170, 10, 200, 80}));
    EXPECT_EQ(Area("Three"), (Rect{390, 10, 600, 80}));
    EXPECT_EQ(Area("Badge"), (Rect{990, 90, 10, 10}));

    // A hidden child gives up its gap as well: 980 - 20 = 960 are shared, and a quarter is 240.
    Get("Fixed").Node().SetActive(false);
    Step();
    EXPECT_EQ(Area("One"), (Rect{10, 10, 240, 80}));
    // Behind the other's 720 it starts at 10 + 720 + 20 = 750.
    Get("One").Node().SetAsLastSibling();
    Step();
    EXPECT_EQ(Area("One").x, 750);
    Get("Three").Node().Destroy();
    Step(2);
    EXPECT_EQ(Area("One").width, 980);
}

TEST_F(Layout, ATextThatWrapsGrowsEveryFittedPanelAroundIt) {
    Show(R"(<node name='Panel' width='400' fit='Height'><ColumnLayout padding='20'/>
              <node><RowLayout/><node size='60 10'/><node name='Label'><Text text='Hi' size='40'/></node></node>
              <node name='Footer'><LayoutElement preferred='-1 100'/></node></node>)");
    const float line = Get("Label").Height();
    // Beside the line stand twice the padding of 20 and the footer's 100.
    EXPECT_FLOAT_EQ(Get("Panel").Height(), line + 140);

    Get<Text>("Label").SetText("A good many words that cannot all stand on one line");
    Get<LayoutElement>("Footer").SetPreferredHeight(50);
    // Started at the innermost node, the rebuild has to reach the outer panel without a Step.
    // Width comes before height, as the number of lines depends on it: 400 - 2 * 20 - 60 = 300.
    // The footer's new 50 counts too, giving 40 + 50 = 90 around the label.
    Get("Label").RebuildLayout();
    EXPECT_NEAR(Get("Label").Width(), 300, 0.01);
    EXPECT_GT(Get("Label").Height(), 2 * line);
    EXPECT_FLOAT_EQ(Get("Panel").Height(), Get("Label").Height() + 90);
}

// A new text of the same size leaves the layout as it is; one of another size moves its neighbours at the next frame.
TEST_F(Layout, ARowFollowsEveryTextThatChangesItsSize) {
    Show(R"(<node name='Row' anchor='BottomLeft' size='1000 100'><RowLayout align='Left'/>
              <node name='Label'><Text text='HI' size='40' wrap='false'/></node><node name='After' size='50'/></node>
            <node name='Panel' anchor='BottomRight' width='300' fit='Height'><ColumnLayout/>
              <node name='Lines'><Text text='HHH' size='40'/></node></node>)");
    Text& label = Get<Text>("Label");
    const auto followed = [&](std::string_view text) {
        label.SetText(text);
        Step();
        SCOPED_TRACE(text);
        EXPECT_FLOAT_EQ(Get("Label").Width(), label.PreferredWidth());
        // The row starts at x = 0 and has no spacing, so the next child begins where the label
        // ends; doubling turns pixels into units.
        EXPECT_NEAR(Get("After").ScreenRect().x * 2, Get("Label").Width(), 0.01f);
    };
    for (const std::string_view text : {"IH", "HII", "HII HII", "HI", "I"}) followed(text);
    label.SetFontSize(60);
    Step();
    EXPECT_NEAR(Get("After").ScreenRect().x * 2, label.PreferredWidth(), 0.01f);

    // As wide as before, but a line higher.
    const float line = Get("Panel").Height();
    Get<Text>("Lines").SetText("HHH\nHHH");
    Step();
    EXPECT_GT(Get("Panel").Height(), 1.5f * line);
    EXPECT_FLOAT_EQ(Get("Panel").Height(), Get("Lines").Height());
}

TEST_F(Layout, AGridFillsRowsFromTheTopAndAlignsTheLast) {
    Show(
        R"(<node name='Grid' anchor='BottomLeft' width='640' fit='Height'><GridLayout columns='3' spacing='20' align='Top'/>
              <repeat count='4'><node name='Cell{i}' height='{50 + i * 10}'/></repeat></node>)");
    // Columns are (640 - 2 * 20) / 3 = 200 wide, and both rows take the height of the tallest
    // cell, 50 + 3 * 10 = 80, so the grid fits itself to 80 + 20 + 80 = 180. The fourth cell,
    // alone in the last row, is centred at (640 - 200) / 2 = 220.
    EXPECT_EQ(Area("Grid"), (Rect{0, 0, 640, 180}));
    EXPECT_EQ(Area("Cell2"), (Rect{440, 100, 200, 80}));
    EXPECT_EQ(Area("Cell3"), (Rect{220, 0, 200, 80}));
}
