/*
 * Tests the window system over bare canvases, with windows that the tests write themselves as
 * small XML templates. A test sends requests or commands, runs the clock so that fades can end,
 * and then reads which windows are open and whether input is paused. The cases cover the queue of
 * waiting requests, windows pushed aside by urgent ones, what the parts of a closed window do, the
 * shade within a layer, messages and the back key.
 */
#include "app/Game.h"
#include "engine/core/reflection/Describe.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollView.h"
#include "support/SystemsFixture.h"
#include "ui/messages/MessagingSystem.h"
#include "ui/window/BackButtonSystem.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/Layer.h"
#include "ui/window/WindowCommands.h"
#include "windows/dialogs/HudOverlayMediator.h"
#include "world/input/InputSystem.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class WindowSystemTest : public SystemsFixture {
protected:
    WindowSystemTest() : SystemsFixture(Game::RegisterTypes) {
        for (const char* name : {"DialogCanvas", "OverlayDialogCanvas", "HUDCanvas"})
            SceneObject::Create(name)->AddComponent<Canvas>();
        windows = Systems::Get<CanvasUISystem>();
    }

    // A fading window without a mediator.
    OpenDialogVO Plain(const std::string& name, const std::string& fields = "") {
        // The file is written under the name that the template is then loaded by: "First" becomes
        // t/First.xml and is loaded as t/First. `fields` goes unchanged into the view's tag, so a
        // test can set any attribute there, such as the layer.
        WriteContent("t/" + name + ".xml",
                     fmt::format("<window name='{}'><UIWindow style='fades' {}/></window>", name, fields));
        return {.WindowPrefab = Template<UIWindow>("t/" + name)};
    }

    // A fading window that holds `body`, with `view` as its view.
    OpenDialogVO Holding(const std::string& name, const std::string& body,
                         const std::string& view = "<UIWindow style='fades'/>") {
        // `body` stands beside the view inside the window's node. A test of another kind of window
        // passes its own tag as `view`, which should keep the fading style, as Close allows for
        // the fade.
        WriteContent("t/" + name + ".xml", fmt::format("<window name='{}'>{}{}</window>", name, view, body));
        return {.WindowPrefab = Template<UIWindow>("t/" + name)};
    }

    // One with a mediator and data.
    OpenDialogVO Mediated() {
        WriteContent(
            "t/Mediated.xml",
            "<window name='Mediated'><HudOverlayView style='fades' canvasGroup='#' defaultOverlay='#Frame'/></window>");
        // Each call makes new data, so a test that compares the pointer must keep the request that
        // it opened the window with.
        return {.WindowPrefab = Template<UIWindow>("t/Mediated"),
                .PropertiesVO = std::make_shared<HudOverlayMediatorData>()};
    }

    // Also runs the half second in which the fade ends and the next waiting request opens, so a
    // test may look for that next window right after this call.
    void Close(const std::string& name) {
        CloseWindowCommand(name).Execute();
        RunSeconds(0.5);
    }

    void PressEscape() {
        // Press and release are queued together and read by the frames that follow. The fifteen
        // rounds leave time for the window that the key opens or closes.
        Input::QueueKey(KeyCode::Escape, true);
        Input::QueueKey(KeyCode::Escape, false);
        for (int frame = 0; frame < 15; ++frame) {
            Input::BeginFrame();
            RunFrames();
        }
    }

    // Keeps the order of GetAllWindows, which the ElementsAre checks depend on.
    std::vector<std::string> Open() const {
        std::vector<std::string> names;
        for (const Ref<UIWindow>& window : windows->GetAllWindows()) names.push_back(window->Name());
        return names;
    }

    // Only the latest event counts, and input is taken as running while there has been none.
    bool InputPaused() const { return !pauses.empty() && pauses.back().PauseStatus; }

    Ref<CanvasUISystem> windows;
    // Members are built before the constructor's body runs, so the log already listens when the
    // window system is fetched there.
    EventLog<InputSystem::PauseInputGameEvent> pauses;
};

TEST_F(WindowSystemTest, DialogsQueueAndPauseInputUntilTheLastHasClosed) {
    windows->OpenDialog(Plain("Hud", "WindowLayer='HUD'"));
    EXPECT_FALSE(InputPaused());
    // Only the first of the three opens; the others wait, since they share a layer with it. The
    // HUD window lies on a layer of its own and neither blocks them nor pauses input.
    for (const char* name : {"First", "Second", "Third"}) windows->OpenDialog(Plain(name));
    EXPECT_THAT(Open(), ElementsAre("First", "Hud"));

    // Closing twice must not take two requests off the queue.
    CloseWindowCommand("First").Execute();
    Close("First");
    // The latest request is served first, so Third comes before Second. Input stays paused from
    // one dialog to the next and is released only after the last.
    EXPECT_THAT(Open(), ElementsAre("Third", "Hud"));
    Close("Third");
    EXPECT_TRUE(InputPaused());
    Close("Second");
    EXPECT_THAT(Open(), ElementsAre("Hud"));
    EXPECT_FALSE(InputPaused());
}

TEST_F(WindowSystemTest, AWindowPushedAsideComesBackWithItsDataUnlessItWasLeaving) {
    const OpenDialogVO first = Mediated();
    OpenDialogVO urgent = Plain("Urgent");
    // A forced request does not wait: it takes the place of the window that is open.
    urgent.ForceShow = true;

    const Ref<UIWindow> window = windows->OpenDialog(first);
    windows->OpenDialog(urgent);
    RunSeconds(0.5);
    EXPECT_THAT(Open(), ElementsAre("Urgent"));
    // While it is pushed aside, the window's mediator holds no data. The very same object is
    // handed back as the window returns.
    EXPECT_EQ(window->GetMediator()->UntypedData(), nullptr);
    Close("Urgent");
    EXPECT_EQ(window->GetMediator()->UntypedData(), first.PropertiesVO);

    // This time the window is already fading out as the urgent one arrives, so it counts as
    // closed, and nothing comes back after Urgent.
    CloseWindowCommand("Mediated").Execute();
    windows->OpenDialog(urgent);
    RunSeconds(0.5);
    Close("Urgent");
    EXPECT_THAT(Open(), IsEmpty());
}

TEST_F(WindowSystemTest, ADuplicateTogglesAndBoundRequestsLeaveTogether) {
    OpenDialogVO toggle = Plain("Toggle");
    toggle.CloseIfDuplicated = true;
    windows->OpenDialog(toggle);
    // The second request finds its window open and closes it instead of waiting behind it.
    windows->OpenDialog(toggle);
    RunSeconds(0.5);
    EXPECT_THAT(Open(), IsEmpty());

    UIVoModel queue;
    OpenDialogVO leader = Plain("Leader"), follower = Plain("Follower");
    // Bound names form a chain: Leader takes Follower with it, and Follower takes Toggle. Removing
    // Leader alone thus empties the queue of three of its four requests.
    leader.BoundVOs = {"Follower"};
    follower.BoundVOs = {"Toggle"};
    for (const OpenDialogVO& request : {toggle, leader, follower, Plain("Other")}) queue.SaveDialogVo(request, true);
    queue.RemoveDialogVo("Leader");
    ASSERT_EQ(queue.Vos().size(), 1);
    EXPECT_EQ(queue.Vos()[0].WindowName(), "Other");
}

// Data that asks for a window when it is let go, as a window's data that pays out what it holds.
struct AsksOnRelease : MediatorData {
    explicit AsksOnRelease(std::function<void()> ask) : ask(std::move(ask)) {}
    // Runs as the last owner lets go, which in the test below is in the middle of a change to the
    // queue, so `ask` enters the queue again before that change is over.
    ~AsksOnRelease() override { ask(); }
    std::function<void()> ask;
};

TEST_F(WindowSystemTest, AWindowAskedForAsAWaitingOneIsLetGoKeepsItsPlace) {
    const struct {
        // The request made during the drop must survive it: Clear leaves Next alone in the queue,
        // and removing Paying leaves Other with Next behind it.
        std::function<void(UIVoModel&)> drop;
        std::vector<std::string> left;
    } cases[] = {{[](UIVoModel& queue) { queue.Clear(); }, {"Next"}},
                 {[](UIVoModel& queue) { queue.RemoveDialogVo("Paying"); }, {"Other", "Next"}}};
    for (const auto& [drop, left] : cases) {
        UIVoModel queue;
        OpenDialogVO next = Plain("Next");
        next.PropertiesVO = std::make_shared<MediatorData>();
        // Watches the data without keeping it alive, to show at the end that the queue holds no
        // forgotten copy.
        const std::weak_ptr<MediatorData> nextData = next.PropertiesVO;
        OpenDialogVO paying = Plain("Paying");
        // The lambda keeps its own copy of `next`, so the data lives on after the local one is
        // emptied, until the release hands it to the queue.
        paying.PropertiesVO = std::make_shared<AsksOnRelease>([&queue, next] { queue.SaveDialogVo(next, true); });
        // Moved, not copied: the queue must be the only owner, or dropping the request would not
        // run the destructor.
        queue.SaveDialogVo(std::move(paying), true);
        queue.SaveDialogVo(Plain("Other"), true);
        next = {};

        drop(queue);
        std::vector<std::string> names;
        for (const OpenDialogVO& request : queue.Vos()) names.push_back(request.WindowName());
        EXPECT_EQ(names, left);
        queue.Clear();
        EXPECT_TRUE(nextData.expired());
    }
}

TEST_F(WindowSystemTest, CloseAllSparesTheHudAndDropsWhatWaits) {
    windows->OpenDialog(Plain("Hud", "WindowLayer='HUD'"));
    windows->OpenDialog(Plain("Closing"));
    windows->OpenDialog(Plain("Waiting"));
    RunSeconds(0.5);
    // One window is in the middle of its fade and another still waits as everything is closed. The
    // waiting one must not open when the fade ends, and the pause must not outlast them both.
    CloseWindowCommand("Closing").Execute();
    windows->CloseAll(false, false, true);
    RunSeconds(0.5);
    EXPECT_THAT(Open(), ElementsAre("Hud"));
    EXPECT_FALSE(InputPaused());
}

// A closed window's pulse moves nothing, and as the window opens again it beats in step with one seen all along.
TEST_F(WindowSystemTest, AClosedWindowsPulseKeepsItsBeatUnseen) {
    const std::string pulse = "<PulseScaleAnimation minScale='1' maxScale='2' animationTime='0.7'/>";
    WriteContent("t/Pulsing.xml",
                 "<window name='Pulsing'><UIWindow style='fades'/><node name='Icon'>" + pulse + "</node></window>");
    WriteContent("t/Beside.xml", "<node>" + pulse + "</node>");
    const OpenDialogVO request{.WindowPrefab = Template<UIWindow>("t/Pulsing")};
    const Ref<UIWindow> window = windows->OpenDialog(request);
    // Made in the same frame as the window opens, so both pulses start their beat together and
    // this one can serve as the measure.
    const Ref<SceneObject> beside = Template<>("t/Beside").Instantiate();
    const Ref<SceneObject> icon = window->Node().FindDescendant("Icon");
    RunSeconds(0.5);
    Close("Pulsing");
    ASSERT_FALSE(window->IsOpen());
    const Vector3 closed = icon->LocalScale();
    RunSeconds(1.3);
    EXPECT_EQ(icon->LocalScale(), closed);

    windows->OpenDialog(request);
    // No frame has run since the request, so opening itself must bring the scale up to date.
    EXPECT_EQ(icon->LocalScale(), beside->LocalScale());
    RunSeconds(0.4);
    EXPECT_EQ(icon->LocalScale(), beside->LocalScale());
}

// The rank window's rays hold while it is closed, and turn on from there as it opens.
TEST_F(WindowSystemTest, AClosedWindowsRaysHoldAndTurnOnFromWhereTheyStopped) {
    const OpenDialogVO request =
        Holding("Ranked", "<node name='Rays'/>", "<RankWindow style='fades' rays='#Rays' raysRotationSpeed='2'/>");
    const Ref<UIWindow> window = windows->OpenDialog(request);
    const Ref<SceneObject> rays = window->Node().FindDescendant("Rays");
    const auto turn = [&] { return rays->LocalEulerAngles().z; };
    RunSeconds(0.5);
    Close("Ranked");
    const float closed = turn();
    // Shows that the rays turned at all; otherwise the equality after the pause would prove
    // nothing.
    EXPECT_NE(closed, 0);
    RunSeconds(1);
    EXPECT_EQ(turn(), closed);

    windows->OpenDialog(request);
    RunFrames();
    // One frame at speed 2 adds two degrees to the angle at which the rays stopped. DeltaAngle
    // copes with the wrap at 360: from 359 to 1 is also 2.
    EXPECT_NEAR(Math::DeltaAngle(closed, turn()), 2, 1e-3);
}

// A list flung as its window closes stops where it was, and stays there while the window is closed and after it opens
// again; what changed in it meanwhile reaches its listeners as the window opens, not before.
TEST_F(WindowSystemTest, AClosedWindowsListKeepsItsPlaceAndTellsWhatChangedAsItOpens) {
    // Ten rows of 200 make the content at least 2000 high in a list of 600. The finger travels
    // only 240, from 260 to 500, so the fling leaves the list between its two ends.
    const OpenDialogVO request =
        Holding("Listing", R"(<node name='List' size='600'><ScrollView content='#Content'/><Mask/>
          <node name='Content' anchor='Top' fit='Height'><ColumnLayout/>
            <repeat count='10'><node name='Row{i}' height='200'/></repeat></node></node>)");
    const Ref<UIWindow> window = windows->OpenDialog(request);
    RunSeconds(0.5);
    ScrollView& list = *window->Node().FindDescendant("List")->GetComponent<ScrollView>();
    RectTransform& content = list.GetContent();
    std::vector<Vector2> told;
    list.OnValueChanged().Subscribe([&](Vector2 position) { told.push_back(position); }).Detach();

    // A fling upwards, let go of as the window starts to close.
    PointerEvent finger{.position = {270, 300}, .delta = {0, 40}, .pressPosition = {270, 260}};
    list.OnBeginDrag(finger);
    for (int frame = 0; frame < 5; ++frame) {
        finger.position.y += 40;
        list.OnDrag(finger);
        RunFrames();
    }
    list.OnEndDrag(finger);
    // The list must still be moving fast as the window starts to close, or the zero speed found
    // afterwards would prove nothing.
    ASSERT_GT(glm::length(list.Velocity()), 500);
    Close("Listing");
    ASSERT_FALSE(window->IsOpen());
    const Vector2 left = content.AnchoredPosition();
    EXPECT_EQ(list.Velocity(), Vector2());
    EXPECT_GT(list.VerticalNormalizedPosition(), 0);
    EXPECT_LT(list.VerticalNormalizedPosition(), 1);

    // Rows added while it is closed are told of only once it opens.
    const Ref<SceneObject> row = content.Node().FindDescendant("Row0");
    for (int copy = 0; copy < 5; ++copy) Instantiate(row, Ref<SceneObject>(&content.Node()));
    // Forgets the notices of the fling, so that what is counted from here on belongs to the added
    // rows.
    told.clear();
    RunSeconds(2);
    EXPECT_EQ(content.AnchoredPosition(), left);
    EXPECT_THAT(told, IsEmpty());

    windows->OpenDialog(request);
    RunFrames();
    EXPECT_EQ(content.AnchoredPosition(), left);
    // Exactly one notice, with the position as it is now. The content has not moved, but the same
    // place is a different share of a longer list.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_FLOAT_EQ(told[0].y, list.VerticalNormalizedPosition());
    RunSeconds(1);
    EXPECT_EQ(content.AnchoredPosition(), left);
}

// A field that the player types in ends its editing as its window closes, and takes no keys until it is tapped again.
TEST_F(WindowSystemTest, ClosingAWindowEndsTheEditingOfItsField) {
    const OpenDialogVO request =
        Holding("Asking", "<node name='Code' size='600 100'><InputField label='#'/><Text/></node>");
    const Ref<UIWindow> window = windows->OpenDialog(request);
    RunSeconds(0.5);
    InputField& field = *window->Node().FindDescendant("Code")->GetComponent<InputField>();
    std::vector<std::string> ended;
    field.OnEndEdit().Subscribe([&](const std::string& text) { ended.push_back(text); }).Detach();
    const auto type = [&](std::string_view text) {
        Input::QueueText(text);
        Input::BeginFrame();
        RunFrames();
        // Read in that frame alone.
        Input::BeginFrame();
    };
    field.Focus();
    RunFrames();
    type("ab");
    // Text is typed once after the window has closed and once after it has opened again without a
    // tap. Neither may reach the field, and the end of editing is told once, with "ab".
    Close("Asking");
    type("cd");
    EXPECT_FALSE(field.IsFocused());
    EXPECT_THAT(ended, ElementsAre("ab"));

    windows->OpenDialog(request);
    RunSeconds(0.5);
    type("ef");
    EXPECT_EQ(field.GetText(), "ab");
    EXPECT_THAT(ended, ElementsAre("ab"));
}

// A warning over a window of the same layer shades that window too; once the warning has gone, the shade lies under
// the window again, and goes with the last one.
TEST_F(WindowSystemTest, TheShadeLiesUnderTheTopWindowOfItsLayer) {
    const std::string shaded = "WindowLayer='HUD' OverlaySetting.OverlayMode='color'";
    const Ref<UIWindow> below = windows->OpenDialog(Plain("Below", shaded));
    const Ref<UIWindow> hint = windows->OpenDialog(Plain("Hint", "WindowLayer='HUD'"));
    const Ref<UIWindow> warning = windows->OpenDialog(Plain("Warning", shaded));
    RunSeconds(0.5);
    const Ref<Layer> layer = windows->GetLayer(UILayerEnum::HUD);
    // What is drawn, from the bottom up: a closed window keeps its place with its canvas off.
    const auto order = [&] {
        std::vector<std::string> names;
        for (const Ref<SceneObject>& child : layer->LayerTransform()->Children()) {
            const Ref<UIWindow> window = child->GetComponent<UIWindow>();
            // The shade has no UIWindow, so for it the active flag alone decides.
            if (child->ActiveSelf() && (!window || window->GetCanvas().Enabled())) names.push_back(child->Name());
        }
        return names;
    };
    ASSERT_TRUE(layer->HasOverlay());
    // The shade lies right under the topmost window that asks for one, here Warning, and so covers
    // Hint and Below as well.
    EXPECT_THAT(order(), ElementsAre("Below", "Hint", "ColorOverlay", "Warning"));

    Close("Warning");
    // Below is now the topmost window that asks for a shade. Hint never asked, so it does not draw
    // the shade up to itself.
    EXPECT_THAT(order(), ElementsAre("ColorOverlay", "Below", "Hint"));
    EXPECT_TRUE(layer->HasOverlay());
    Close("Hint");
    Close("Below");
    EXPECT_FALSE(layer->HasOverlay());
}

TEST_F(WindowSystemTest, MessagesWaitUntilThePlayerIsFreeAndKeepTheirOrder) {
    windows->OpenDialog(Plain("Busy"));
    // Both messages are added while a dialog is open, so neither shows yet. They then come in the
    // order they were added, unlike waiting dialogs, of which the latest comes first.
    for (const char* name : {"One", "Two"}) Systems::Get<MessagingSystem>()->AddMessage(Plain(name));
    Close("Busy");
    EXPECT_THAT(Open(), ElementsAre("One"));
    Close("One");
    EXPECT_THAT(Open(), ElementsAre("Two"));
}

TEST_F(WindowSystemTest, AFadeOutThatIsNotRelativeStartsOpaque) {
    const Ref<UIWindow> window = windows->OpenDialog(Plain("Fading", "animation.relativeHide='false'"));
    RunSeconds(0.5);
    CloseWindowCommand("Fading").Execute();
    RunFrames();
    // Right after the close begins the window must still be more than half opaque, as the fade
    // runs down from full.
    EXPECT_GT(window->GetComponent<CanvasGroup>()->Alpha(), 0.5f);
}

TEST_F(WindowSystemTest, AMissingTemplateIsLoggedAndSkipped) {
    // A type for which no template was written. The error must name it, and the failed request
    // must not leave input paused.
    struct AbsentWindow : UIWindow {};
    OpenWindowCommand<AbsentWindow>().Execute();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("AbsentWindow")));
    EXPECT_FALSE(InputPaused());
}

TEST_F(WindowSystemTest, EscapeAsksWhetherToQuitAndPressesTheBackButtonUnlessInputIsLocked) {
    // Called for its effect alone: the system has to be there before the key is pressed.
    Systems::Get<BackButtonSystem>();
    PressEscape();
    EXPECT_THAT(Open(), ElementsAre("YesNoPopup"));

    windows->OpenDialog(Plain("Lock", "WindowLayer='Lock'"));
    PressEscape();
    // With a window on the Lock layer the key does nothing, so the popup stays. Once the lock has
    // closed, the same key dismisses the popup instead of asking a second time.
    EXPECT_THAT(Open(), ElementsAre("YesNoPopup", "Lock"));
    Close("Lock");
    PressEscape();
    EXPECT_THAT(Open(), IsEmpty());
}

}  // namespace
