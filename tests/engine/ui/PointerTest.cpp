/*
 * Drives the interface with queued fingers, wheel, keys and text, and checks which control
 * answers. Markup is shown first, then input is fed in at framebuffer pixels, two canvas units to
 * the pixel, and the outcome is read from the controls or from the names that clicked buttons
 * leave in a list shared by the fixture. Presses, pulls and releases are separate calls, so a test
 * can change the tree or the event system while a finger is down. The last tests read the screen
 * through InspectScreen, which reports what can be tapped, which texts are covered and what is
 * faulty.
 */
#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenInspector.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/pointer/EventSystem.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// The middle of the 540 by 960 framebuffer, where a node with a size and no anchor sits.
constexpr Vector2 Centre{270, 480};
// Ten rows of 200 in a view of 600.
const std::string List = R"(<node name='List' size='600'><ScrollView content='#Content'/><Mask/>
    <node name='Content' anchor='Top' fit='Height'><ColumnLayout/>
      <repeat count='10'><node name='Row{i}' height='200'><Button/></node></repeat></node></node>)";

class Pointer : public UiFixture {
protected:
    // Listens only to buttons that are under root at this moment; one instantiated apart from it
    // has to be passed to Listen by the test.
    void ShowButtons(const std::string& children) {
        Show(children);
        for (const Ref<Button>& button : root->GetComponentsInChildren<Button>(true)) Listen(*button);
    }
    void Listen(Button& button) {
        // The name is copied into the listener, so it can still be recorded when the click
        // destroys the button. Detach keeps the listener subscribed though no handle is held, and
        // since it captures this, the buttons must not click after the fixture is gone.
        button.OnClick().Subscribe([this, name = button.Node().Name()] { _clicks.push_back(name); }).Detach();
    }
    // Reading empties the list, so each check sees only the clicks since the one before.
    std::vector<std::string> Clicks() { return std::exchange(_clicks, {}); }
    std::vector<std::string> ClicksAt(Vector2 point) {
        Tap(point);
        return Clicks();
    }
    static EventSystem& Events() { return Engine::Get<EventSystem>(); }

private:
    std::vector<std::string> _clicks;
};

}  // namespace

TEST_F(Pointer, OnlyAWholePressOnAWillingButtonClicks) {
    ShowButtons("<node name='Group'><CanvasGroup/><node name='A' size='200'><Button/></node></node>");
    std::vector<bool> taps;
    const auto listener = Events().OnControlTapped().Subscribe([&](Selectable&, bool taken) { taps.push_back(taken); });
    EXPECT_THAT(ClicksAt(Centre), ElementsAre("A"));

    // Three presses that must not click follow: one released off the button, one cancelled, and
    // one whose release comes while the event system is off. Their clicks would turn up in the
    // next ClicksAt, which expects none.
    Press(Centre);
    EXPECT_TRUE(Get<Button>("A").IsPressed());
    Release({10, 10});
    Press(Centre);
    Input::QueueCancel();
    Step();
    Press(Centre);
    Events().SetEnabled(false);
    Release(Centre);
    Events().SetEnabled(true);
    // The release was never delivered, so switching the event system off has to let go of the
    // button, or it would stay pressed.
    EXPECT_FALSE(Get<Button>("A").IsPressed());
    Get<CanvasGroup>("Group").SetInteractable(false);
    EXPECT_THAT(ClicksAt(Centre), IsEmpty());
    // The first tap was taken and the one on the button that is not interactable was not. The
    // three broken presses are no taps and report nothing.
    EXPECT_THAT(taps, ElementsAre(true, false));
}

TEST_F(Pointer, TwoFingersOnOneButtonBuyOnce) {
    ShowButtons("<node name='A' size='200'><Button/></node>");
    Press(Centre, 0);
    Press(Centre, 1);
    // The second finger lifts first, while the first still holds the button; only one of the two
    // releases may count.
    Release(Centre, 1);
    Release(Centre, 0);
    EXPECT_THAT(Clicks(), ElementsAre("A"));
}

TEST_F(Pointer, TheTopmostShownCanvasTakesTheTap) {
    ShowButtons(R"(<node name='Low' size='200'><Button/></node>
                   <node name='Window'><Canvas/><CanvasGroup/><node name='High' size='200'><Button/></node></node>)");
    EXPECT_THAT(ClicksAt(Centre), ElementsAre("High"));
    // Both buttons are under the point, though only the upper one gets the tap. The window's
    // canvas fills the screen as well, but holds nothing to hit near the corner, so (5, 5) is not
    // over the interface.
    EXPECT_EQ(Events().RaycastAll(Centre).size(), 2u);
    EXPECT_FALSE(Events().IsOverUi({5, 5}));

    const Ref<Canvas> lifted = Get("Low").Node().AddComponent<Canvas>();
    lifted->SetOverrideSorting(true);
    // Low stands earlier in the tree and would lie below; its own order lifts it over the window
    // until the override is taken off again.
    lifted->SetSortingOrder(5);
    EXPECT_THAT(ClicksAt(Centre), ElementsAre("Low"));
    lifted->SetOverrideSorting(false);

    Get<Canvas>("Window").SetEnabled(false);
    EXPECT_THAT(ClicksAt(Centre), ElementsAre("Low"));
    Get<Canvas>("Window").SetEnabled(true);
    Get<CanvasGroup>("Window").SetBlocksRaycasts(false);
    EXPECT_THAT(ClicksAt(Centre), ElementsAre("Low"));
    // A group that is switched off no longer lets taps through, so High is back on top. The scale
    // of zero in depth leaves its matrix without an inverse, and the flat button must be hit all
    // the same.
    Get<CanvasGroup>("Window").SetEnabled(false);
    Get("Window").Node().SetLocalScale({1, 1, 0});
    EXPECT_THAT(ClicksAt(Centre), ElementsAre("High"));
}

TEST_F(Pointer, AButtonMayDieInItsOwnClickOrUnderTheFinger) {
    ShowButtons("<node name='Under' size='200'><Button/></node><node name='A' size='200'><Button/></node>");
    Press(Centre);
    // A lies over Under, so the press belongs to A. With A gone the release must not pass on to
    // the button beneath, which never got the press.
    Get("A").Node().DestroyImmediate();
    Release(Centre);
    EXPECT_THAT(Clicks(), IsEmpty());

    // The listener destroys the whole tree, the clicked button included, while the click is still
    // being handed out.
    Get<Button>("Under").OnClick().Subscribe([this] { root->DestroyImmediate(); }).Detach();
    EXPECT_THAT(ClicksAt(Centre), ElementsAre("Under"));
    EXPECT_FALSE(Events().IsOverUi(Centre));
}

TEST_F(Pointer, AWorldSignTurnsToTheCameraAndIsTappedThroughIt) {
    ShowButtons("<node name='Hud' anchor='Top' height='100'><Button/></node>");
    const Ref<SceneObject> eye = SceneObject::Create("Eye");
    const Ref<Camera> camera = eye->AddComponent<Camera>();
    eye->SetPosition({0, 10, -10});
    eye->LookAt({});
    WriteContent("Sign.xml", R"(<node name='Sign' position='2 1 3' size='200' scale='0.01'>
                                  <Canvas renderMode='World' faceCamera='true'/><Button/></node>)");
    const Ref<Button> sign = Template<Button>("Sign").Instantiate();
    // The sign is not under root, so ShowButtons has not seen it.
    Listen(*sign);
    Step();

    const Vector2 middle = camera->WorldToScreenPoint({2, 1, 3});
    const Rect shown = sign->GetRectTransform().ScreenRect();
    // Seen aslant, the square sign would look narrower one way; equal sides show that it has
    // turned to the camera.
    EXPECT_NEAR(shown.width, shown.height, 0.1);
    EXPECT_THAT(ClicksAt(middle), ElementsAre("Sign"));
    // The edge is half a width from the middle, so 0.55 lands just beside the sign.
    EXPECT_THAT(ClicksAt(middle + Vector2(shown.width * 0.55f, 0)), IsEmpty());
    // A sign in the world takes taps, yet does not count as interface lying over the game.
    EXPECT_FALSE(Events().IsOverUi(middle));
}

TEST_F(Pointer, AListFollowsTheFingerCoastsAndNeverClicksWhileItMoves) {
    ShowButtons(List);
    auto& list = Get<ScrollView>("List");
    EXPECT_THAT(ClicksAt(Centre), ElementsAre("Row1"));
    // The view is 300 pixels high, from 330 to 630, and each row 100. Row3 lies from 230 to 330,
    // just below the view, where the mask must keep taps from it.
    EXPECT_THAT(ClicksAt(Middle("Row3")), IsEmpty()) << "masked";

    Pull(Centre, {0, 100});
    // 100 pixels of finger are 200 units of content. The pull also takes the press away from the
    // row it began on.
    EXPECT_NEAR(list.GetContent().AnchoredPosition().y, 200, 0.1);
    EXPECT_FALSE(Get<Button>("Row1").IsPressed());
    Release(Centre + Vector2(0, 100));
    Step(3);
    const float coasted = list.GetContent().AnchoredPosition().y;
    EXPECT_GT(coasted, 260);
    EXPECT_THAT(ClicksAt(Centre), IsEmpty()) << "this tap only stops it";
    // The tap has to halt the list exactly where it was, without a last bit of coasting.
    EXPECT_EQ(list.GetContent().AnchoredPosition().y, coasted);
}

TEST_F(Pointer, AListSpringsBackToItsEndsAndCanBeLocked) {
    ShowButtons(List);
    auto& list = Get<ScrollView>("List");
    Pull(Centre, {0, -100});
    // One is the top end and zero the bottom, so a value over one means the list is pulled beyond
    // its top.
    EXPECT_GT(list.VerticalNormalizedPosition(), 1);
    Release(Centre - Vector2(0, 100));
    Step(30);
    EXPECT_FLOAT_EQ(list.VerticalNormalizedPosition(), 1);

    // The row's middle is 5 * 200 + 100 = 1100 down the content, and less the view's half of 300
    // that scrolls it by 800. This is within the 1400 that can be scrolled, so the row can really
    // stand in the centre.
    list.ScrollTo(Get("Row5"));
    EXPECT_NEAR(Middle("Row5").y, Centre.y, 0.1);
    // Far more wheel than there is content left; it has to stop at the bottom end rather than run
    // past it.
    Input::QueueWheel(-50);
    Step();
    EXPECT_NEAR(list.VerticalNormalizedPosition(), 0, 1e-4);

    // Without two rows the content is 1600 high and may scroll by 1000 at most, while it stands at
    // 1400. It must come back by itself until the new last row rests on the lower edge.
    for (const char* row : {"Row8", "Row9"}) Get(row).Node().SetActive(false);
    Step(30);
    EXPECT_EQ(Area("Row7").y, Area("List").y);

    list.SetVertical(false);
    Pull(Centre, {0, -100});
    EXPECT_EQ(Area("Row7").y, Area("List").y);
}

TEST_F(Pointer, ASidewaysListPassesUprightDragsOutward) {
    Show(R"(<scroll name='Outer' size='600'>
              <scroll name='Inner' horizontal='true' height='500' grow='0'><node width='2000'/></scroll>
              <node height='2000'/></scroll>)");
    // The larger part of the movement decides: 60 sideways against 5 upright stays with the inner
    // list, and the reverse below goes to the outer one, though the finger starts on the inner
    // list both times.
    Pull(Centre, {-60, 5});
    EXPECT_TRUE(Get<ScrollView>("Inner").IsDragging());
    EXPECT_GT(Get<ScrollView>("Inner").HorizontalNormalizedPosition(), 0);
    Release(Centre);
    Pull(Centre, {5, 60});
    EXPECT_FALSE(Get<ScrollView>("Inner").IsDragging());
    EXPECT_LT(Get<ScrollView>("Outer").VerticalNormalizedPosition(), 1);
}

TEST_F(Pointer, ASliderSnapsAndClampsAndABarLetsTapsThrough) {
    ShowButtons(R"(<slider width='472' max='4' whole='true'/>
                   <node name='Card' anchor='Top' height='200'><Button/>
                     <node name='Bar'><Slider fill='#'/><Image/></node></node>)");
    std::vector<float> values;
    Get<Slider>("Slider").OnValueChanged().Subscribe([&](float value) { values.push_back(value); }).Detach();
    // Ten pixels right of the middle is just past half of 4 and snaps to 2. The pull ends at x =
    // 530, beyond the slider's right end, and clamps to 4. Each whole value is reported once,
    // however many steps the finger spends on it.
    Pull(Centre + Vector2(10, 0), {250, 0});
    Release({530, 480});
    EXPECT_THAT(values, ElementsAre(2, 3, 4));

    // Comparisons with NaN are false, so it can slip through a plain clamp; the bar has to show
    // empty instead.
    Get<Slider>("Bar").SetValue(std::nanf(""));
    EXPECT_EQ(Get<Image>("Bar").FillAmount(), 0);
    EXPECT_THAT(ClicksAt(Middle("Bar")), ElementsAre("Card"));
}

TEST_F(Pointer, OneRadioToggleStaysOn) {
    Show(
        R"(<node name='A' anchor='Left' size='200'><Toggle radio='true' isOn='true' whenOn='#Mark'/><node name='Mark'/></node>
            <node name='B' anchor='Right' size='200'><Toggle radio='true'/></node>)");
    Tap(Middle("B"));
    // A second tap on the toggle that is on must not switch it off, or the group would be left
    // with none.
    Tap(Middle("B"));
    EXPECT_TRUE(Get<Toggle>("B").IsOn());
    EXPECT_FALSE(Get<Toggle>("A").IsOn());
    EXPECT_FALSE(root->FindDescendant("Mark")->ActiveSelf());
}

TEST_F(Pointer, AnInputTakesWholeCharactersOnlyWhileItIsFocused) {
    Show("<node name='Code' size='600 100'><InputField label='#' characterLimit='4'/><Text/></node>");
    auto& field = Get<InputField>("Code");
    std::string submitted;
    field.OnSubmit().Subscribe([&](const std::string& text) { submitted = text; }).Detach();
    const auto type = [&](std::string_view text) {
        Input::QueueText(text);
        Step();
    };
    const auto key = [&](KeyCode code) {
        Input::QueueKey(code, true);
        Input::QueueKey(code, false);
        Step(2);
    };

    // Nothing is focused yet, so these letters are lost rather than kept for the field.
    type("no");
    Tap(Centre);
    type("<b>éxtra");
    // The limit counts characters, not bytes: the fourth one takes two bytes in UTF-8. What looks
    // like a tag is shown as typed, not read as markup.
    EXPECT_EQ(Get<Text>("Code").ReadableText(), "<b>é");
    // Removes both bytes of the last letter; taking only one would leave broken UTF-8.
    key(KeyCode::Backspace);
    // Return hands over the text and ends the focus, so what is typed afterwards no longer
    // arrives.
    key(KeyCode::Return);
    type("late");
    EXPECT_EQ(submitted, "<b>");
    EXPECT_EQ(field.GetText(), "<b>");
}

// A line of a prompt: its hint and what is typed stand in the middle, and the caret clear of the hint's letters.
TEST_F(Pointer, AFocusedEmptyLinesCaretStandsBeforeItsHintAndThenBehindTheLastLetter) {
    Show(R"(<node name='Code' size='600 100'><InputField label='#Typed' placeholder='#Hint' caret='#Caret'/>
              <node name='Hint'><Text text='Type the code' align='Center'/></node>
              <node name='Typed'><Text align='Center'/>
                <node name='Caret' anchor='Left' size='4 40'><Image/></node></node></node>)");
    const auto caret = [&] { return Get<RectTransform>("Caret").AnchoredPosition().x; };
    Tap(Centre);
    Step();
    const float hint = Get<Text>("Hint").PreferredWidth();
    // With a hint of no width the next check would compare with the middle of the line and prove
    // nothing.
    ASSERT_GT(hint, 0);
    EXPECT_LT(caret(), (600 - hint) / 2) << "clear of the hint";

    // Centred text of width w ends at (600 + w) / 2; 60 units of letters would put the caret at
    // 330.
    Input::QueueText("AB");
    Step(2);
    EXPECT_FLOAT_EQ(caret(), (600 + Get<Text>("Typed").PreferredWidth()) / 2) << "behind the B";
}

TEST_F(Pointer, InspectionTellsReachableFromCoveredAndNamesFaults) {
    Show(R"(<node name='Hud'><node name='Close' size='200'><Button/><Text text='Under'/></node></node>
            <node name='Shop' size='600'><Image raycastTarget='true'/>
              <node name='Close' anchor='TopRight' size='200'><Button/><Text text='Leave'/></node>
              <node name='Logo' size='50'><Image sprite='no_such_sprite'/></node></node>
            <node name='Lost' anchor='Right' size='200' pos='100 0'><Button/></node>
            <node><Canvas enabled='false'/><node name='Closed' size='200'><Button/></node></node>)");
    const ScreenReport screen = InspectScreen();
    // Two nodes bear this name and the one in Hud comes first, but the shop covers it, so the
    // search prefers the one that can be tapped. It also finds a button by its text, whatever the
    // case of the letters.
    EXPECT_EQ(screen.Find("Close")->path, "Root/Shop/Close");
    EXPECT_EQ(screen.Find("leave"), screen.Find("Close"));
    // A covered button is still found by its path, only without a point to tap. One under a
    // disabled canvas is not found at all.
    EXPECT_FALSE(screen.Find("Hud/Close")->tapPoint);
    EXPECT_EQ(screen.Find("Closed"), nullptr);
    ASSERT_EQ(screen.texts.size(), 2u);
    EXPECT_TRUE(screen.texts[0].covered);
    EXPECT_FALSE(screen.texts[1].covered);
    // Lost spans 980 to 1180 units across, so half of it hangs over the right edge at 1080.
    EXPECT_THAT(screen.faults, ElementsAre(HasSubstr("Root/Lost"), HasSubstr("no_such_sprite")));
    TakeErrors();
}

// A dialog lays a shade over the whole screen and takes every tap there: what lies under it can be neither read nor
// tapped, so a button of the dialog over it hides nothing. Over the shade, a button that hides a number still does.
TEST_F(Pointer, InspectionNamesWhatCoversANumberOnlyAboveAFullShade) {
    // Gives the name of whatever covers the text, or an empty one when nothing does. A text
    // missing from the report fails the test here, as it would otherwise pass for an uncovered
    // one.
    const auto coverOf = [](const ScreenReport& screen, std::string_view text) -> std::string {
        for (const ScreenReport::Label& label : screen.texts)
            if (label.text == text) return label.coveredBy ? label.coveredBy->Name() : "";
        ADD_FAILURE() << "no text " << text;
        return "";
    };
    const std::string under =
        R"(<node name='Club' margin='0'><node name='Badge' size='80' pos='-200 -300'><Button/><Text text='3'/></node></node>)";
    // ClaimX1 lies exactly over the club's badge and ClaimX2 over the dialog's own count, so only
    // what stands between them differs from case to case.
    const std::string buttons = R"(<node name='Count' size='80' pos='200 -300'><Text text='7'/></node>
        <node name='ClaimX1' size='300 100' pos='-200 -300'><Image/><Button/></node>
        <node name='ClaimX2' size='300 100' pos='200 -300'><Image/><Button/></node>)";
    struct Case {
        const char* dialog;
        const char* badge;
    } cases[] = {
        // No shade: the button stands over the club's number.
        {"", "ClaimX1"},
        // Under a shade that does not catch the pointer and a tap catcher over the whole screen, as the chest dialog's.
        {"<node name='Tap' margin='0'><Button/></node><node name='Shade' margin='0'><Image color='#1d1247'/></node>",
         ""},
        // A shade that catches the pointer itself.
        {"<node name='Shade' margin='0'><Image color='#1d1247' raycastTarget='true'/></node>", ""},
    };
    for (const Case& dialog : cases) {
        SCOPED_TRACE(dialog.dialog);
        // There is no tree before the first case; after that the former one has to go, or its
        // texts would be reported along with the new.
        if (root) root->Destroy();
        Show(under + "<node name='Dialog' margin='0'>" + dialog.dialog + buttons + "</node>");
        const ScreenReport screen = InspectScreen();
        EXPECT_EQ(coverOf(screen, "3"), dialog.badge);
        EXPECT_EQ(coverOf(screen, "7"), "ClaimX2") << "a button of the dialog over the dialog's own number";
    }
}
