/*
 * Drives the window system through real content and simulated frames, checking what its callers
 * can observe: visibility, focus, history, queueing, modal locking, pooled copies and answers to
 * dialogs. A typical test starts the fixture, loads windows from written XML, asks for a show or
 * hide, then runs frames until the transition has settled before it looks at the outcome. Where
 * the order or the middle of a transition matters, the checks come straight after the call or
 * after a frame or two, because settling would run past that state. Keys and FocusedKey turn the
 * service's interface pointers into window keys, so that history and focus can be compared as
 * plain text. The last test needs no fixture and checks how dialog content moves its older fields
 * into the newer ones.
 */
#include <stdexcept>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "sdk/ui/Hierarchy.h"
#include "sdk/ui/UiUtils.h"
#include "sdk/ui/WindowFixture.h"
#include "sdk/ui/WindowGroup.h"
#include "sdk/ui/WindowsPools.h"
#include "sdk/ui/predefined/LoadingWindow.h"
#include "sdk/ui/predefined/MessageDialog.h"
#include "sdk/ui/predefined/PredefinedWindows.h"
#include "sdk/ui/predefined/WaitForWindow.h"
#include "sdk/ui/windows/FocusableWindow.h"
#include "sdk/ui/windows/HudWindow.h"
#include "sdk/ui/windows/ModalWindow.h"
#include "sdk/ui/windows/StandardWindow.h"

using namespace Helvanta::UI;
using testing::ElementsAre;

namespace {

// Keeps the order of the history, oldest first. Every entry has to be a Window, since the result
// of the cast is used directly.
std::vector<std::string> Keys(const std::vector<IHistoryTrigger*>& history) {
    std::vector<std::string> keys;
    for (IHistoryTrigger* entry : history) keys.push_back(dynamic_cast<Window*>(entry)->Key());
    return keys;
}

// A null focus, or a focused object that is no Window, makes the cast yield null and gives the
// fallback string, so a comparison with a window's key fails instead of crashing.
std::string FocusedKey() {
    auto* window = dynamic_cast<Window*>(Core::GetService<IUIService>()->GetCurrentFocusedWindow());
    return window ? window->Key() : "";
}

}  // namespace

class WindowsTest : public WindowFixture {};

TEST_F(WindowsTest, AStandardWindowHidesTheOneBelowBeforeItShowsAndBringsItBackWhenItHides) {
    Start();
    auto* a = Load<StandardWindow>("A");
    auto* b = Load<StandardWindow>("B");
    a->Show();
    ASSERT_TRUE(Settle(*a));

    // Records A's state at the moment B is about to show. Once both have settled, the end state
    // would look the same whichever of them had moved first.
    bool aWasHiddenFirst = false;
    const Subscription watch = b->WillShow.Subscribe([&] { aWasHiddenFirst = a->IsHidden(); });
    b->Show();
    ASSERT_TRUE(Settle(*b) && Settle(*a));
    EXPECT_TRUE(aWasHiddenFirst);
    EXPECT_TRUE(b->IsVisible() && a->IsHidden());
    EXPECT_THAT(Keys(Service().GetWindowsHistory()), ElementsAre("A", "B"));
    EXPECT_EQ(FocusedKey(), "B");

    b->Hide();
    // Hiding B also starts A's return, so the wait covers both windows. Settling B alone could end
    // while A is still on its way in.
    ASSERT_TRUE(RunUntil([&] { return a->IsVisible() && b->IsHidden(); }));
    EXPECT_THAT(Keys(Service().GetWindowsHistory()), ElementsAre("A"));
    EXPECT_EQ(FocusedKey(), "A");
    EXPECT_FALSE(Service().IsHistoryInTransition());
}

TEST_F(WindowsTest, WindowsWithSimultaneousTransitionsHideAndShowAtOnce) {
    Start();
    // The third argument is attribute text for the window's XML element. Both windows carry the
    // attribute here; in the test above neither does, and there the hide comes before the show.
    auto* a = Load<StandardWindow>("A", "Helvanta.UI.StandardWindow", R"(supportsSimultaneousTransition="true")");
    auto* b = Load<StandardWindow>("B", "Helvanta.UI.StandardWindow", R"(supportsSimultaneousTransition="true")");
    a->Show();
    ASSERT_TRUE(Settle(*a));
    b->Show();
    // One frame is enough to start the transitions and too short to finish them. After a Settle
    // neither window would still be hiding or showing.
    RunFrames(1);
    EXPECT_TRUE(a->IsHiding() && b->IsShowing());
}

TEST_F(WindowsTest, AModalLocksEveryVisibleWindowButAnOverModalHudUntilItHides) {
    Start();
    auto* screen = Load<StandardWindow>("Screen");
    auto* hud = Load<HudWindow>("Hud", "Helvanta.UI.HudWindow");
    auto* overModal = Load<HudWindow>("OverModal", "Helvanta.UI.HudWindow", R"(hudLayer="OverModal")");
    auto* first = Load<ModalWindow>("First", "Helvanta.UI.ModalWindow");
    auto* second = Load<ModalWindow>("Second", "Helvanta.UI.ModalWindow");
    // The element type is spelled out because the three pointers have different classes, from
    // which no common list type could be deduced. Shown without a transition, the windows can be
    // checked at once, with no frames in between.
    for (Window* window : std::initializer_list<Window*>{screen, hud, overModal}) {
        window->ShowWithoutTransition();
        ASSERT_TRUE(window->IsVisible() && window->IsEnabled());
    }

    first->Show();
    ASSERT_TRUE(Settle(*first));
    // The condition is false only if both windows are locked, so one that is still enabled fails
    // the line.
    EXPECT_FALSE(screen->IsEnabled() || hud->IsEnabled());
    // The lock also reaches the canvas group, not just the window's own flag.
    EXPECT_FALSE(screen->GetCanvasGroup()->Interactable());
    EXPECT_TRUE(overModal->IsEnabled() && first->IsEnabled());

    second->Show();
    ASSERT_TRUE(Settle(*second));
    // A modal is itself locked by a later modal above it, so only the top one keeps input.
    EXPECT_FALSE(first->IsEnabled());
    EXPECT_EQ(FocusedKey(), "Second");

    second->Hide();
    ASSERT_TRUE(Settle(*second));
    EXPECT_TRUE(first->IsEnabled());
    EXPECT_EQ(FocusedKey(), "First");
    // One modal is still open, so the hide of the second gives input back to the first and no
    // further down.
    EXPECT_FALSE(screen->IsEnabled());

    first->Hide();
    ASSERT_TRUE(Settle(*first));
    EXPECT_TRUE(screen->IsEnabled() && hud->IsEnabled());
    EXPECT_EQ(FocusedKey(), "Screen");
}

TEST_F(WindowsTest, QueuedCallsWaitForTheRunningOneAndAHudPassesThem) {
    Start();
    auto* a = Load<StandardWindow>("A");
    auto* b = Load<FreeWindow>("B", "Helvanta.UI.FreeWindow");
    auto* hud = Load<HudWindow>("Hud", "Helvanta.UI.HudWindow");
    // No frame runs between these calls and the checks up to the HUD's, so they see what the calls
    // did themselves: A starts, B has to queue behind it although it is a free window, and the HUD
    // starts despite the queue.
    a->Show();
    b->Show();
    EXPECT_TRUE(a->IsShowing());
    EXPECT_TRUE(b->IsRegisteredInShowQueue());
    hud->Show();
    EXPECT_TRUE(hud->IsShowing());
    // B's show begins only after A's has ended, so settling B covers both. A stays visible, as a
    // free window does not push a standard one out.
    ASSERT_TRUE(Settle(*b));
    EXPECT_TRUE(a->IsVisible() && b->IsVisible());
}

TEST_F(WindowsTest, RefusedCallsEndInTheirFailureHandlersOnce) {
    Start();
    auto* a = Load<StandardWindow>("A");
    a->ShowWithoutTransition();
    int failures = 0;
    int successes = 0;
    // A is already visible, so the call is refused. The failure handler has run by the time Show
    // returns, since no frame passes before the count is checked.
    a->Show([&] { ++successes; }, [&] { ++failures; });
    EXPECT_EQ(failures, 1);

    // Terminating a running transition stops it, and fails the call once.
    auto args = std::make_shared<Internal::HideCallArgs>();
    // Skipping the queue makes the hide begin inside the call, which the IsHiding check right
    // after it relies on.
    args->SkipQueue = true;
    args->FailCallback.Add([&] { ++failures; });
    args->SuccessCallback.Add([&] { ++successes; });
    a->Hide(args);
    ASSERT_TRUE(a->IsHiding());
    args->Terminate();
    // The second Terminate must do nothing. The count goes from 1, left by the refused show, to 2;
    // a handler called twice would make it 3.
    args->Terminate();
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(a->IsHiding());
}

TEST_F(WindowsTest, APooledWindowShownTwiceMakesTwoCopiesThatAreReusedOnceHidden) {
    Start();
    // The window registered under the plain key is the origin of a pool. Showing it brings up a
    // copy with a numbered key, and the origin passes its Hide on to a copy.
    auto* origin = dynamic_cast<Window*>(Service().GetWindow("MessageDialog"));
    ASSERT_TRUE(origin && origin->IsPoolOrigin());

    // Shown again after a hide, it is the same copy.
    origin->Show();
    // The copy is what moves, so it is the copy that gets settled, while show and hide are still
    // asked of the origin.
    Window* only = origin->GetLastWindowInstance();
    ASSERT_TRUE(only && Settle(*only));
    origin->Hide();
    ASSERT_TRUE(Settle(*only));
    origin->Show();
    EXPECT_EQ(origin->GetLastWindowInstance(), only);
    EXPECT_EQ(only->Key(), "MessageDialog1");
    ASSERT_TRUE(Settle(*only));

    // Shown while one is open, it makes a second.
    origin->Show();
    // Copies are numbered from 1 in the order they are made. The first one here is the copy
    // already reused above; the second exists because the first was still open.
    auto* first = dynamic_cast<Window*>(Service().GetWindow("MessageDialog1"));
    auto* second = dynamic_cast<Window*>(Service().GetWindow("MessageDialog2"));
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(Settle(*first) && Settle(*second));
    EXPECT_TRUE(first->IsVisible() && second->IsVisible());

    // Hide on the origin takes the copy shown last, so the second goes before the first. A hidden
    // copy also loses its key in the service until it is shown again.
    origin->Hide();
    ASSERT_TRUE(Settle(*second));
    EXPECT_FALSE(Service().GetWindow("MessageDialog2"));
    origin->Hide();
    ASSERT_TRUE(Settle(*first));
    EXPECT_FALSE(Service().GetWindow("MessageDialog1"));
    // With no copy open there is nothing to pass the hide on to, and the origin throws instead of
    // ignoring the call.
    EXPECT_THROW(origin->Hide(), std::invalid_argument);

    origin->Show();
    Window* reused = origin->GetLastWindowInstance();
    // Either free copy may come back, as the pool's choice between them is left open. What counts
    // is that it is registered again under its own key and that no third copy is made.
    ASSERT_TRUE(reused == first || reused == second);
    EXPECT_EQ(Service().GetWindow(reused->Key()), reused);
    EXPECT_FALSE(Service().GetWindow("MessageDialog3"));
}

TEST_F(WindowsTest, AMessageDialogOverAWindowTakesTheBackKeyAnimatesAndAnswersOnce) {
    Start();
    auto* screen = Load<StandardWindow>("Screen");
    screen->ShowWithoutTransition();
    auto* dialog = Service().PredefinedWindows()->MessageDialogWindow();
    ASSERT_TRUE(dialog);

    std::vector<int> answers;
    PredefinedWindows::MessageDialogContent content;
    content.titleContent.localizedEntry.rawString = "Leave?";
    content.buttonsContent.resize(2);
    content.buttonsContent[0].localizedEntry.rawString = "Stay";
    content.buttonsContent[1].localizedEntry.rawString = "Go";
    // An index into buttonsContent: a hide that no button caused answers as if button 1, "Go", had
    // been pressed.
    content.buttonToPressWhenHiding = 1;
    // Show returns the key of the copy it used, which is the way to reach the open dialog. The
    // callback receives the index of the button.
    const std::string key = dialog->Show(content, [&](int button) { answers.push_back(button); });
    auto* shown = dynamic_cast<PredefinedWindows::MessageDialogWindow*>(Service().GetWindow(key));
    ASSERT_TRUE(shown);

    // Halfway in, the panel is half faded in and on its way up to full size.
    const Ref<SceneObject> panel = shown->Node().FindDescendant("Panel");
    RunSeconds(0.15);
    const float alpha = panel->GetComponent<CanvasGroup>()->Alpha();
    // Wide bounds, since the exact value depends on how the frames divide the 0.15 seconds. They
    // only rule out a panel that jumped straight to its end or never started.
    EXPECT_GT(alpha, 0.1f);
    EXPECT_LT(alpha, 0.9f);
    EXPECT_LT(panel->LocalScale().x, 1.0f);
    ASSERT_TRUE(Settle(*shown));
    EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->Alpha(), 1);
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 1);
    // Button nodes are numbered from 0 and the content has two, so the third one is switched off.
    EXPECT_FALSE(shown->Node().FindDescendant("Button2")->ActiveSelf());
    EXPECT_FALSE(screen->IsEnabled());

    // What the back key asks for.
    Core::RequestBack();
    // Two frames let the request be taken up and the hide begin, but do not finish its animation.
    // The screen below stays visible throughout, as a modal locks it without hiding it.
    RunFrames(2);
    EXPECT_TRUE(shown->IsHiding());
    EXPECT_TRUE(screen->IsVisible());
    ASSERT_TRUE(Settle(*shown));
    EXPECT_THAT(answers, ElementsAre(1));
    EXPECT_TRUE(screen->IsEnabled());
    EXPECT_EQ(FocusedKey(), "Screen");

    // A second showing answers by its button, once however often it is pressed.
    const std::string again = dialog->Show(content, [&](int button) { answers.push_back(button); });
    auto* next = dynamic_cast<PredefinedWindows::MessageDialogWindow*>(Service().GetWindow(again));
    ASSERT_TRUE(Settle(*next));
    // Button0 belongs to buttonsContent[0], "Stay", so it should answer 0 and not the 1 set for
    // hiding.
    const Ref<Button> stay = next->Node().FindDescendant("Button0")->GetComponent<Button>();
    std::vector<std::string> clicks;
    const Subscription tracking =
        Service().ButtonClicked.Subscribe([&](const std::string& id) { clicks.push_back(id); });
    stay->Click();
    stay->Click();
    ASSERT_TRUE(Settle(*next));
    // The 1 comes from the back key and the 0 from the first click. The hide that follows a click
    // must not add the answer set for hiding, which would give 1, 0, 1.
    EXPECT_THAT(answers, ElementsAre(1, 0));
    // The reused copy tells of its click once; the second meets a dialog that is going, and takes no input.
    EXPECT_THAT(clicks, ElementsAre(again + "/Button0"));
}

TEST_F(WindowsTest, TheLoadingWindowShowsItsProgressAsAFillAndAWholePercentageNeverAhead) {
    Start();
    ILoadingWindow* loading = Service().PredefinedWindows()->LoadingWindow();
    ASSERT_TRUE(loading);
    const SceneObject& node = dynamic_cast<Window*>(loading)->Node();
    // The percentage is cut off, not rounded: 0.999 is 99.9 percent and reads 99%, so 100% appears
    // only at the very end. Progress above 1 is clamped, so 1.5 fills to 1 and reads 100%.
    for (const auto& [progress, fill, text] :
         {std::tuple(0.66f, 0.66f, "66%"), {0.999f, 0.999f, "99%"}, {1.0f, 1.0f, "100%"}, {1.5f, 1.0f, "100%"}}) {
        loading->SetLoadingProgress(progress);
        EXPECT_FLOAT_EQ(node.FindDescendant("Fill")->GetComponent<Image>()->FillAmount(), fill) << progress;
        EXPECT_EQ(node.FindDescendant("Percent")->GetComponent<Text>()->GetText(), text) << progress;
    }
}

TEST_F(WindowsTest, TheBackKeyHidesTheFocusedWindowAndReturnsTheOneBelow) {
    Start();
    auto* a = Load<StandardWindow>("A");
    auto* b = Load<StandardWindow>("B");
    a->ShowWithoutTransition();
    b->Show();
    ASSERT_TRUE(Settle(*b));
    // The call returns the window that receives focus next, although A is still hidden at that
    // point. The cast brings both sides of the comparison to the same interface type.
    EXPECT_EQ(Service().HideCurrentFocusedWindow(), dynamic_cast<IFocusable*>(a));
    ASSERT_TRUE(RunUntil([&] { return a->IsVisible(); }));
    EXPECT_EQ(FocusedKey(), "A");
}

TEST_F(WindowsTest, DroppingTheTopWindowShowsTheOneBelowWithoutAHistoryTransition) {
    Start();
    auto* a = Load<StandardWindow>("A");
    auto* b = Load<StandardWindow>("B");
    // C is the only window in its group, so dropping the group must leave A and B in the history.
    auto* c = Load<StandardWindow>("C", "Helvanta.UI.StandardWindow", R"(groupIdentifier="Extras")");
    for (Window* window : std::initializer_list<Window*>{a, b, c}) {
        // Each window settles before the next is shown, which fixes the history as A, B, C.
        window->Show();
        ASSERT_TRUE(Settle(*window));
    }
    EXPECT_THAT(Keys(Service().GetWindowsHistory()), ElementsAre("A", "B", "C"));
    Service().DropWindowsFromGroup("Extras");
    // Removing the top of the history has to bring back its new top. B had been hidden by C and
    // nobody calls Show on it.
    ASSERT_TRUE(RunUntil([&] { return b->IsVisible() && c->IsHidden(); }));
    EXPECT_THAT(Keys(Service().GetWindowsHistory()), ElementsAre("A", "B"));
    EXPECT_EQ(FocusedKey(), "B");
}

TEST_F(WindowsTest, LoadingChecksTheKeyAndKeepsToTheBuiltInContent) {
    Start();
    WriteWindow("Dialog", "Helvanta.UI.ModalWindow");
    ASSERT_TRUE(Service().LoadAndRegisterWindow("UI/Test/Dialog"));
    // The name "Dialog" is taken by the load before, so the second load throws.
    EXPECT_THROW(Service().LoadAndRegisterWindow("UI/Test/Dialog"), std::invalid_argument);
    // Drops the errors logged so far, so that they do not add to the counts taken further down.
    TakeErrors();
    // The same content may be loaded again under another key, as the clash is over keys and not
    // over paths.
    IWindow* renamed = Service().LoadAndRegisterWindow("UI/Test/Dialog", "Other");
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->Key(), "Other");
    EXPECT_EQ(Service().GetWindow("Other"), renamed);

    // Content that cannot be found gives null, whereas a key in use throws. Callers have to deal
    // with both outcomes.
    EXPECT_FALSE(Service().LoadAndRegisterWindow("UI/Test/Missing"));
    // The paths climb out at the start, begin at the root, climb out after a proper beginning, and
    // use backslashes. Each one gives null and exactly one logged error.
    for (const char* escaping : {"../Core/config", "/etc/passwd", "UI/../../secret", "UI\\Test\\Dialog"}) {
        EXPECT_FALSE(Service().LoadAndRegisterWindow(escaping)) << escaping;
        EXPECT_EQ(TakeErrors().size(), 1u) << escaping;
    }
    // A "." segment is turned down as well, although it would not leave the folder.
    EXPECT_FALSE(UIService::IsBuiltInPath("UI/./Dialog"));
    EXPECT_TRUE(UIService::IsBuiltInPath("UI/PredefinedWindows/MessageDialog"));

    WriteContent("UI/Test/Plain.xml", R"(<node name="Plain"><CanvasGroup/></node>)");
    // The node loads, but it has no window component to register, and that counts as a wrong
    // argument, not as missing content.
    EXPECT_THROW(Service().LoadAndRegisterWindow("UI/Test/Plain"), std::invalid_argument);
}

TEST_F(WindowsTest, WindowsOfAScenesWindowGroupAreAdoptedAndGoWithTheirScene) {
    Start();
    WriteContent("scenes/Lobby.xml", R"(<node name="Lobby">
        <node name="Windows"><Helvanta.UI.WindowGroup/>
          <node name="Menu"><CanvasGroup/><Helvanta.UI.StandardWindow key="Menu"/></node>
        </node>
        <node name="Scaffold"><Helvanta.UI.PurgeableUIHierarchy/></node>
      </node>)");
    WriteContent("scenes/Street.xml", R"(<node name="Street"/>)");
    Scene::Load("Lobby");
    RunFrames(1);
    auto* menu = dynamic_cast<Window*>(Service().GetWindow("Menu"));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->SourceScene(), "Lobby");
    EXPECT_FALSE(Scene::Find("Scaffold"));
    // A window that belongs to a scene cannot be unloaded on its own. The call logs one error and
    // leaves the window registered.
    Service().UnloadAndUnregisterWindow(menu);
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_TRUE(Service().GetWindow("Menu"));

    // Held through a Ref so that it can be tested after the change of scene. Unlike Menu, this
    // window did not come with the scene and has to outlive it.
    const Ref<Window> kept = dynamic_cast<Window*>(Service().GetWindow("MessageDialog"));
    Scene::Load("Street");
    RunFrames(1);
    EXPECT_FALSE(Service().GetWindow("Menu"));
    EXPECT_TRUE(kept && Service().GetWindow("MessageDialog"));
}

TEST_F(WindowsTest, AWaitForAHideLastsUntilTheQueuedHideHasRun) {
    Start();
    auto* a = Load<StandardWindow>("A");
    auto* b = Load<FreeWindow>("B", "Helvanta.UI.FreeWindow");
    b->ShowWithoutTransition();
    a->Show();
    // Making the wait is what asks for the hide, as nothing here calls Hide on B. A's show is
    // still running, so that hide goes into the queue, and waiting must count from then on and not
    // from the start of the transition.
    const Helvanta::WaitForWindowHide wait(*b);
    EXPECT_TRUE(b->IsRegisteredInHideQueue());
    EXPECT_TRUE(wait.KeepWaiting());
    ASSERT_TRUE(RunUntil([&] { return !wait.KeepWaiting(); }));
    EXPECT_TRUE(b->IsHidden());
    // A key that no window has must not be waited for, or the caller would wait without end.
    EXPECT_FALSE(Helvanta::WaitForWindowShow("Nobody").KeepWaiting());
}

TEST_F(WindowsTest, AnElementFindsTheWindowAroundItButNeverItselfAndButtonsReportToTheirOwn) {
    Start();
    WriteContent("UI/Test/Outer.xml", R"(<node name="Outer"><CanvasGroup/><Helvanta.UI.StandardWindow key="Outer"/>
        <node name="Frame"><node name="Ok"><Button/></node>
          <node name="Inner"><CanvasGroup/><Helvanta.UI.HudWindow key="Inner"/><node name="Close"><Button/></node></node>
        </node>
      </node>)");
    auto* outer = dynamic_cast<Window*>(Service().LoadAndRegisterWindow("UI/Test/Outer"));
    ASSERT_TRUE(outer);
    const Ref<Window> inner = outer->Node().Find("Frame/Inner")->GetComponent<Window>();
    ASSERT_TRUE(inner);
    // The search starts above the window's own node, so Inner finds Outer, while the engine's own
    // lookup below begins at the node itself and finds Inner.
    EXPECT_EQ(Utils::GetComponentInParentExcludingSelf<Window>(*inner), outer);
    EXPECT_EQ(inner->GetComponentInParent<Window>(), inner);
    EXPECT_FALSE(Utils::GetComponentInParentExcludingSelf<Window>(*outer));
    // Inner's node has a CanvasGroup too. Getting Outer's shows that the whole node is skipped,
    // not just the component that was passed in.
    EXPECT_EQ(Utils::GetComponentInParentExcludingSelf<CanvasGroup>(*inner), outer->GetComponent<CanvasGroup>());

    std::vector<std::string> clicks;
    const Subscription tracking =
        Service().ButtonClicked.Subscribe([&](const std::string& id) { clicks.push_back(id); });
    for (Window* window : {outer, inner.Get()}) {
        // Both windows are initialized and shown before the clicks, since a window that takes no
        // input does not report them.
        window->TryInitialize();
        window->ShowWithoutTransition();
    }
    outer->Node().Find("Frame/Ok")->GetComponent<Button>()->Click();
    inner->Node().Find("Close")->GetComponent<Button>()->Click();
    // An id is the key of the nearest window and the button's own name. The Frame node in between
    // does not appear, and Close reports to Inner although Outer surrounds it too.
    EXPECT_THAT(clicks, ElementsAre("Outer/Ok", "Inner/Close"));

    // The rows are a real swap, a swap of an element with itself, an index below the range and one
    // just past it: with three elements the last index is 2, so 3 is out. An index out of range
    // leaves the list as it was.
    const struct {
        int a, b;
        std::vector<int> after;
    } swaps[] = {{0, 2, {3, 2, 1}}, {1, 1, {1, 2, 3}}, {-1, 0, {1, 2, 3}}, {0, 3, {1, 2, 3}}};
    for (const auto& swap : swaps) {
        std::vector<int> list{1, 2, 3};
        Utils::Swap(list, swap.a, swap.b);
        EXPECT_EQ(list, swap.after) << swap.a << " " << swap.b;
    }
}

TEST(MessageDialogContentTest, ValidationMovesTheFirstVersionsFieldsIntoLocalizedTexts) {
    PredefinedWindows::MessageDialogContent content;
    content.title = "T";
    content.titleParams = {"A"};
    content.buttons = {"OK", "Cancel"};
    // One list of parameters for two buttons: "OK" gets "X", and "Cancel" must end up with none
    // instead of reading past the end.
    content.buttonParams = {{"X"}};
    content.OnValidate();

    // The old title was a key into the localized texts, and its parameters were literal text. The
    // move keeps that difference, so "T" becomes a key and "A" a raw string.
    EXPECT_TRUE(content.titleContent.localizedEntry.isValueLocalizedStringKey);
    EXPECT_EQ(content.titleContent.localizedEntry.localizedStringKey, "T");
    ASSERT_EQ(content.titleContent.localizedTextParams.size(), 1u);
    EXPECT_FALSE(content.titleContent.localizedTextParams[0].isValueLocalizedStringKey);
    EXPECT_EQ(content.titleContent.localizedTextParams[0].rawString, "A");
    ASSERT_EQ(content.buttonsContent.size(), 2u);
    EXPECT_EQ(content.buttonsContent[0].localizedEntry.localizedStringKey, "OK");
    EXPECT_EQ(content.buttonsContent[0].localizedTextParams.at(0).rawString, "X");
    EXPECT_EQ(content.buttonsContent[1].localizedEntry.localizedStringKey, "Cancel");
    EXPECT_TRUE(content.buttonsContent[1].localizedTextParams.empty());
    // The old fields are emptied once they have been moved, so that each text is held in one place
    // only.
    EXPECT_TRUE(content.title.empty() && content.titleParams.empty() && content.buttons.empty() &&
                content.buttonParams.empty());
}
