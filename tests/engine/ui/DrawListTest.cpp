/*
 * Builds draw lists from canvases and checks that what is kept between builds agrees with the
 * scene as it now stands. The recurring pattern is to look once so that something gets kept,
 * change the scene, look again, and compare with a look that starts from nothing; the two looks
 * must also differ, or the change proved nothing. Describe turns a list into text for these
 * comparisons. Further tests apply the same idea to the views and mappings that CanvasSystem keeps
 * for cameras, and to the canvas that a rectangle finds above it.
 */
#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>

#include "UiFixture.h"
#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"

namespace {

// A panel in a group, a nested canvas drawn over the rest, a hidden badge, and a list that scrolls under its mask.
const std::string Markup = R"(
    <node name='Panel' anchor='TopLeft' size='400'><Image color='#f00'/><CanvasGroup alpha='0.5'/>
      <node name='Icon' size='100'><Image/></node></node>
    <node name='Popup' anchor='Bottom' size='500'><Canvas overrideSorting='true' sortingOrder='2'/>
      <Image color='#ff0'/>
      <node name='Badge' size='80' active='false'><Image/></node></node>
    <node name='List' anchor='Top' size='600'><ScrollView content='#Content'/><Mask/><Image/>
      <node name='Content' anchor='Top' fit='Height'><ColumnLayout/>
        <node name='Blue' height='500'><Image color='#00f'/></node>
        <node name='Green' height='500'><Image color='#0f0'/></node>
        <node name='Grey' height='500'><Image color='#888'/></node></node></node>)";

// All that a list holds, for drawing and for the pointer, over the screen or through the camera.
std::string Describe(DrawList& list, const Camera* camera = nullptr) {
    // Text is compared instead of items, so that a failure prints both lists and the differing
    // field can be read off.
    std::string out;
    for (const auto purpose : {DrawList::Purpose::Draw, DrawList::Purpose::Hit}) {
        // One list is built for both purposes in turn, so anything left over from drawing would
        // show up in the pointer's half, and the other way round on the next call.
        list.Build(Engine::Get<CanvasSystem>().Canvases(), camera, purpose);
        EXPECT_TRUE(std::ranges::is_sorted(list.Items(), {}, [](const DrawList::Item& item) {
            return std::pair(item.order, item.sequence);
        })) << "back to front by order, then as found";
        for (const DrawList::Item& item : list.Items()) {
            const Rect bounds = list.ScreenBounds(item);
            out += fmt::format(
                "{} order {} seq {} clip {} alpha {} grey {} catches {} sunk {} at {} {} {} {} in {} {} {} {}\n",
                item.graphic->Node().Path(), item.order, item.sequence, item.clip, item.alpha, item.grey, item.catches,
                item.sunk, bounds.x, bounds.y, bounds.width, bounds.height, item.window.x, item.window.y,
                item.window.width, item.window.height);
        }
        // Parts the two halves, so an item that leaves one list and joins the other cannot go
        // unnoticed.
        out += "--\n";
    }
    return out;
}

// A named step that a test runs between two looks; the name goes into the failure message.
struct Change {
    const char* name;
    std::function<void()> make;
};

class DrawListTest : public UiFixture {
protected:
    // Searches below the current root at each call. The name must exist there, as the result is
    // dereferenced unchecked.
    SceneObject& Object(std::string_view name) const { return *root->FindDescendant(name); }
};

// A list that is kept between frames must come out as one built afresh after each change of the tree or of what
// its graphics inherit.
TEST_F(DrawListTest, KeptListFollowsEveryChange) {
    // The steps look their objects up when they run, not when the table is made, so they work on
    // the tree that the loop shows anew for each of them.
    const std::vector<Change> changes{
        {"reparent", [&] { Object("Panel").SetParent(&Object("Content")); }},
        {"reorder siblings", [&] { Object("Grey").SetAsFirstSibling(); }},
        {"hide object", [&] { Object("Panel").SetActive(false); }},
        {"show object", [&] { Object("Badge").SetActive(true); }},
        {"show object whose rectangle is disabled",
         [&] {
             // The rectangle is disabled first, while the badge is still hidden, so the badge
             // becomes active without ever having been shown with a working rectangle.
             Get("Badge").SetEnabled(false);
             Object("Badge").SetActive(true);
         }},
        {"disable graphic", [&] { Get<Image>("Icon").SetEnabled(false); }},
        {"add graphic", [&] { Object("Content").AddComponent<Image>(); }},
        {"remove graphic", [&] { Get<Image>("Blue").DestroyComponentImmediate(); }},
        {"new child", [&] { SceneObject::Create("New", &Object("Icon"))->AddComponent<Image>(); }},
        {"destroy object", [&] { Object("Green").DestroyImmediate(); }},
        {"group alpha", [&] { Get<CanvasGroup>("Panel").SetAlpha(0.25f); }},
        {"group blocking", [&] { Get<CanvasGroup>("Panel").SetBlocksRaycasts(false); }},
        {"group grey", [&] { Get<CanvasGroup>("Panel").SetGrey(true); }},
        {"group disabled", [&] { Get<CanvasGroup>("Panel").SetEnabled(false); }},
        {"sorting order", [&] { Get<Canvas>("Popup").SetSortingOrder(-3); }},
        {"sorting not overridden", [&] { Get<Canvas>("Popup").SetOverrideSorting(false); }},
        {"canvas disabled", [&] { Get<Canvas>("Popup").SetEnabled(false); }},
        {"canvas not catching", [&] { Get<Canvas>("Popup").SetCatchesPointer(false); }},
        {"canvas added",
         [&] {
             // Order 5 is above the popup's 2, so the panel and its icon move from behind the
             // popup to the front.
             auto canvas = Object("Panel").AddComponent<Canvas>();
             canvas->SetOverrideSorting(true);
             canvas->SetSortingOrder(5);
         }},
        {"canvas removed", [&] { Get<Canvas>("Popup").DestroyComponentImmediate(); }},
        {"mask off", [&] { Get<Mask>("List").SetEnabled(false); }},
        {"mask added", [&] { Object("Panel").AddComponent<Mask>(); }},
        {"group added", [&] { Object("Icon").AddComponent<CanvasGroup>()->SetAlpha(0.5f); }},
        {"control added",
         [&] {
             auto button = Object("Icon").AddComponent<Button>();
             button->SetGreysOut(true);
             button->SetInteractable(false);
         }},
        {"render mode", [&] { root->GetComponent<Canvas>()->SetRenderMode(RenderMode::World); }},
        {"scroll", [&] { Get<ScrollView>("List").SetVerticalNormalizedPosition(0); }},
        {"move", [&] { Get("Panel").SetAnchoredPosition({300, -500}); }},
        {"control pressed",
         [&] {
             // The press lands on the icon, which has no control of its own; the button is on the
             // panel above it.
             Object("Panel").AddComponent<Button>();
             Press(Middle("Icon"));
             Release(Middle("Icon"));
         }},
    };
    for (const Change& change : changes) {
        // Each change starts from the same new tree, so that no change can hide or undo the effect
        // of another.
        Show(Markup);
        DrawList kept;
        const std::string before = Describe(kept);
        change.make();
        // Runs the engine on before the second look, so that what the change sets off there is
        // part of the result.
        Step();
        const std::string after = Describe(kept);
        // What is kept lies with the canvases, not just in the list. Without this, the fresh list
        // could take over the same stale tree and agree with it. It has to come after the kept
        // list was described, or that list would be rebuilt too and the test would compare two
        // fresh ones.
        for (Canvas* canvas : Engine::Get<CanvasSystem>().Canvases()) canvas->KeptTree().kept = false;
        DrawList fresh;
        // Guards the test itself: a change that alters nothing would pass the comparison below
        // even if nothing were ever updated.
        EXPECT_NE(before, after) << change.name << " does not show";
        EXPECT_EQ(after, Describe(fresh)) << change.name << " left something stale";
        root->DestroyImmediate();
    }
}

// What lies below a pressed control sinks and shrinks with it, for the eye alone.
TEST_F(DrawListTest, APressedControlTakesAllBelowItAlong) {
    Show(Markup);
    // The button goes on the panel while the press is aimed at its child, so the icon can only
    // sink by way of what lies above it.
    Object("Panel").AddComponent<Button>();
    Press(Middle("Icon"));
    DrawList list;
    list.Build(Engine::Get<CanvasSystem>().Canvases(), nullptr, DrawList::Purpose::Draw);
    std::map<std::string, Rect> drawn;
    for (const DrawList::Item& item : list.Items()) drawn[item.graphic->Node().Name()] = list.ScreenBounds(item);
    for (const char* name : {"Panel", "Icon"}) {
        const Rect rest = Get(name).ScreenRect();
        // A pressed control is drawn at 0.96 of its size, so 100 becomes 96 and 400 becomes 384.
        // The ratio is the same for both and does not depend on how the canvas is scaled to the
        // screen.
        EXPECT_NEAR(drawn[name].width / rest.width, 1 - 0.04f, 1e-4f) << name;
        EXPECT_LT(drawn[name].Center().y, rest.Center().y) << name;
    }
    // The control is still held down here. Its place for the pointer must stay put all the same,
    // so the same list is built again for hits and no item may be sunk.
    list.Build(Engine::Get<CanvasSystem>().Canvases(), nullptr, DrawList::Purpose::Hit);
    for (const DrawList::Item& item : list.Items()) EXPECT_FALSE(item.sunk) << "the pointer meets it where it is";
    Release(Middle("Icon"));
}

// Signs in the world before a camera: Near at the middle, Far behind it, and Aside just too far to the right to show.
// Whether each shows, and in which order, must follow every move of them, of the camera and of its lens, as a list
// that meets them for the first time sees it.
TEST_F(DrawListTest, WorldCanvasesShowAndSortAsAFreshLookSeesThem) {
    // Scaled by 0.01, a sign of 200 is 2 units wide in the world.
    WriteContent("Sign.xml", "<node size='200' scale='0.01'><Canvas renderMode='World'/><Image/></node>");
    // One camera with its three signs. The signs are children of the holder, so destroying the eye
    // and the holder clears away the whole world.
    struct World {
        Ref<SceneObject> eye;
        Ref<SceneObject> holder;
        std::map<std::string, Ref<Canvas>> signs;
    };
    const auto make = [&] {
        World world{.eye = SceneObject::Create("Eye"), .holder = SceneObject::Create("Holder")};
        world.eye->AddComponent<Camera>();
        world.eye->SetPosition({0, 10, -10});
        world.eye->LookAt({});
        for (const auto& [name, at] : {std::pair("Near", Vector3()), std::pair("Far", Vector3(0, 0, 2)),
                                       std::pair("Aside", Vector3(16, 0, 0))}) {
            const Ref<Canvas> sign = Template<Canvas>("Sign").Instantiate();
            sign->Node().SetName(name);
            sign->Node().SetParent(world.holder);
            sign->Node().SetPosition(at);
            world.signs[name] = sign;
        }
        return world;
    };
    const std::vector<std::pair<const char*, std::function<void(World&)>>> changes{
        {"camera turns round",
         [](World& world) {
             // Reverses the order: from the first place Near is about 14.1 away and Far 15.6, and
             // from this one Near is 15.6 away and Far 14.1.
             world.eye->SetPosition({0, 10, 12});
             world.eye->LookAt({});
         }},
        {"camera steps aside", [](World& world) { world.eye->SetPosition({14, 10, -10}); }},
        {"wider lens", [](World& world) { world.eye->GetComponent<Camera>()->SetFieldOfView(120); }},
        {"sign moves in", [](World& world) { world.signs["Aside"]->Node().SetPosition({4, 0, 0}); }},
        {"sign moves behind", [](World& world) { world.signs["Near"]->Node().SetPosition({0, 0, 4}); }},
        {"holder moves", [](World& world) { world.holder->SetPosition({-12, 0, 0}); }},
        {"sign grows", [](World& world) { world.signs["Aside"]->GetRectTransform().SetSizeDelta({2400, 200}); }},
    };
    for (const auto& [name, change] : changes) {
        World kept = make();
        DrawList list;
        const Camera* eye = kept.eye->GetComponent<Camera>().Get();
        const std::string before = Describe(list, eye);
        // Looking twice with nothing changed must give the same text, or the later difference
        // could come from the second look and not from the change.
        EXPECT_EQ(before, Describe(list, eye)) << "steady";
        change(kept);
        const std::string after = Describe(list, eye);
        // The list is built from all canvases of the engine, so these signs must be gone before
        // the second world is made, or they would turn up in its list as well.
        kept.eye->DestroyImmediate();
        kept.holder->DestroyImmediate();

        World fresh = make();
        // Here the change is made before any list has looked, so there is nothing from an earlier
        // state that the result could rest on.
        change(fresh);
        DrawList first;
        EXPECT_NE(before, after) << name << " does not show";
        EXPECT_EQ(after, Describe(first, fresh.eye->GetComponent<Camera>().Get())) << name << " left something stale";
        fresh.eye->DestroyImmediate();
        fresh.holder->DestroyImmediate();
    }
}

// The mapping from the world to screen pixels is kept for the last camera asked about; it must follow every change of
// that camera's place and lens, and of the screen.
TEST_F(DrawListTest, TheMappingToTheScreenFollowsTheCamera) {
    const Ref<SceneObject> eye = SceneObject::Create("Eye");
    Camera& camera = *eye->AddComponent<Camera>();
    eye->SetPosition({0, 10, -10});
    eye->LookAt({});
    // These build on each other, as the same camera goes through the whole table: the orthographic
    // size, for one, is set only once the camera has been made orthographic.
    const std::vector<Change> changes{
        {"moves", [&] { eye->SetPosition({3, 10, -10}); }},
        {"turns", [&] { eye->LookAt({1, 0, 0}); }},
        {"wider lens", [&] { camera.SetFieldOfView(90); }},
        {"orthographic", [&] { camera.SetOrthographic(true); }},
        {"larger orthographic view", [&] { camera.SetOrthographicSize(20); }},
        {"other screen", [&] { Screen::SetFramebufferSize(600, 800); }},
    };
    const auto project = [](const Matrix& toScreen, Vector3 point) {
        // A perspective matrix leaves the depth in w, and only the division by it gives pixels.
        const Vector4 clip = toScreen * Vector4(point, 1);
        return Vector2(clip) / clip.w;
    };
    for (const Change& change : changes) {
        // Asked for before the change so that a mapping is already kept when the change comes;
        // otherwise the second call would have nothing stale to return.
        const Vector2 before = project(CanvasSystem::WorldToScreen(camera), {2, 1, 3});
        change.make();
        const Vector2 after = project(CanvasSystem::WorldToScreen(camera), {2, 1, 3});
        EXPECT_NE(before, after) << change.name << " does not show";
        // The camera's own projection of the same point serves as the reference, since merely
        // differing from before does not make a mapping right.
        const Vector2 expected = camera.WorldToScreenPoint({2, 1, 3});
        EXPECT_NEAR(after.x, expected.x, 1e-3f) << change.name;
        EXPECT_NEAR(after.y, expected.y, 1e-3f) << change.name;
    }
    // The last change left the screen at 600 by 800, so the default size is put back.
    Screen::SetFramebufferSize(Screen::DefaultWidth, Screen::DefaultHeight);
}

// A run repeats whatever ran before it in the process: the views that an engine keeps, and their numbers, are its own.
TEST_F(DrawListTest, EachEngineKeepsAndNumbersItsOwnViews) {
    const auto firstView = [] {
        const Ref<SceneObject> eye = SceneObject::Create("Eye");
        Camera& camera = *eye->AddComponent<Camera>();
        // Returned to the caller, while the second number, taken after the move, only has to
        // differ from it.
        const std::uint64_t first = CanvasSystem::ViewThrough(camera).number;
        eye->SetPosition({0, 10, -10});
        EXPECT_NE(CanvasSystem::ViewThrough(camera).number, first) << "a camera that moved is seen anew";
        eye->DestroyImmediate();
        return first;
    };
    const std::uint64_t first = firstView();
    // Between the two calls the engine is replaced. A count that ran on through the process would
    // give the second camera a higher number than the first got.
    Restart();
    EXPECT_EQ(firstView(), first);
}

// Views through two cameras take turns in what is kept of the mapping to the screen: a sign that one camera sees and
// the other does not must come out as each camera sees it, however often they take turns.
TEST_F(DrawListTest, ASignThroughTwoCamerasShowsAsEachSeesIt) {
    WriteContent("Sign.xml", "<node size='200' scale='0.01'><Canvas renderMode='World'/><Image/></node>");
    const Ref<Canvas> sign = Template<Canvas>("Sign").Instantiate();
    const auto camera = [](const char* name, Vector3 at) {
        const Ref<SceneObject> eye = SceneObject::Create(name);
        eye->AddComponent<Camera>();
        eye->SetPosition(at);
        // Both cameras look in the same direction from places 40 apart, so it is the place alone
        // that decides whether the sign is in view.
        eye->LookAt(at + Vector3(0, -10, 10));
        return eye;
    };
    const Ref<SceneObject> front = camera("Front", {0, 10, -10});
    const Ref<SceneObject> aside = camera("Aside", {40, 10, -10});
    const auto number = [](const Ref<SceneObject>& eye) {
        return CanvasSystem::ViewThrough(*eye->GetComponent<Camera>()).number;
    };
    const std::uint64_t first = number(front);
    EXPECT_EQ(first, number(front)) << "steady";
    EXPECT_NE(first, number(aside));
    // The number of the first view must survive a request for another camera's; keeping just the
    // latest view would hand out a new number here.
    EXPECT_EQ(first, number(front)) << "forgotten when the other camera's was asked for";
    front->SetPosition({0, 10, -11});
    EXPECT_NE(first, number(front)) << "kept after the camera moved";
    // Puts the camera back where it was for the drawing below, after the number was seen to
    // change.
    front->SetPosition({0, 10, -10});

    // Both cameras share this list, so whatever it keeps from one build is there when the next
    // asks through the other camera.
    DrawList list;
    const auto drawn = [&](const Ref<SceneObject>& eye) {
        list.Build(Engine::Get<CanvasSystem>().Canvases(), eye->GetComponent<Camera>().Get(), DrawList::Purpose::Draw);
        return list.Items().size();
    };
    // Taking turns more than once also catches a result that is right on the first look and then
    // taken over from the other camera.
    for (int turn = 0; turn < 3; ++turn) {
        EXPECT_EQ(drawn(front), 1u) << "the front camera sees the sign";
        EXPECT_EQ(drawn(aside), 0u) << "the other camera, looking the same way far to the right, does not";
    }
    front->DestroyImmediate();
    aside->DestroyImmediate();
    sign->Node().DestroyImmediate();
}

// A camera that sees none of the layers of the signs in the world, as the interface's, finds none, whether it looks
// before or after the one that sees them; and it finds a sign once the sign comes onto one of its layers.
TEST_F(DrawListTest, ACameraFindsTheSignsOnItsLayersWhicheverCameraLooksFirst) {
    WriteContent("Sign.xml", "<node size='200' scale='0.01'><Canvas renderMode='World'/><Image/></node>");
    const Ref<Canvas> sign = Template<Canvas>("Sign").Instantiate();
    const auto camera = [](const char* name, int mask) {
        const Ref<SceneObject> eye = SceneObject::Create(name);
        eye->AddComponent<Camera>()->SetCullingMask(mask);
        eye->SetPosition({0, 10, -10});
        eye->LookAt({});
        return eye;
    };
    const Ref<SceneObject> front = camera("Front", ~0);
    // The mask has one bit for each layer: 1 << 5 lets through layer 5 and nothing else, while ~0
    // lets through all of them.
    const Ref<SceneObject> interface = camera("Interface", 1 << 5);
    DrawList list;
    const auto drawn = [&](const Ref<SceneObject>& eye) {
        list.Build(Engine::Get<CanvasSystem>().Canvases(), eye->GetComponent<Camera>().Get(), DrawList::Purpose::Draw);
        return list.Items().size();
    };
    // The sign goes onto layer 5 and off it again, so both finding it and losing it are tried.
    for (const int layer : {0, 5, 0}) {
        sign->Node().SetLayer(layer);
        for (const bool interfaceFirst : {false, true}) {
            Step();
            // On layer 0 the interface camera looks first and finds nothing, and the front camera
            // must still find the sign right after. On layer 5 both find it, in either order.
            if (interfaceFirst) EXPECT_EQ(drawn(interface), layer == 5 ? 1u : 0u) << "first, layer " << layer;
            EXPECT_EQ(drawn(front), 1u) << "layer " << layer;
            EXPECT_EQ(drawn(interface), layer == 5 ? 1u : 0u) << "after the front camera, layer " << layer;
        }
    }
    front->DestroyImmediate();
    interface->DestroyImmediate();
    sign->Node().DestroyImmediate();
}

// The canvas of a rectangle follows it and the canvases above it.
TEST_F(DrawListTest, RectangleFindsItsCanvasAfterChanges) {
    Show(Markup);
    RectTransform& icon = Get("Icon");
    Canvas& screen = *root->GetComponent<Canvas>();
    Canvas& popup = Get<Canvas>("Popup");
    EXPECT_EQ(icon.GetCanvas(), &screen);

    Object("Icon").SetParent(&Object("Popup"));
    EXPECT_EQ(icon.GetCanvas(), &popup);
    Object("Panel").SetParent(&Object("Popup"));
    // The icon is now two levels below the popup, with a panel in between that has no canvas, so
    // the search has to go on past its parent.
    Object("Icon").SetParent(&Object("Panel"));
    EXPECT_EQ(icon.GetCanvas(), &popup);

    Ref<Canvas> own = Object("Panel").AddComponent<Canvas>();
    // The nearest canvas wins. Taking the canvases away one by one then makes the icon fall back
    // to the popup, and at last to the screen.
    EXPECT_EQ(icon.GetCanvas(), own.Get());
    own->DestroyComponentImmediate();
    EXPECT_EQ(icon.GetCanvas(), &popup);
    popup.DestroyComponentImmediate();
    EXPECT_EQ(icon.GetCanvas(), &screen);

    // Moved while hidden, where no canvas hears of it.
    Object("Badge").SetActive(true);
    Ref<Canvas> badge = Object("Badge").AddComponent<Canvas>();
    // The badge is on another branch than the icon, so a canvas added there must not reach it.
    EXPECT_EQ(icon.GetCanvas(), &screen);
    Object("Icon").SetActive(false);
    Object("Icon").SetParent(&Object("Badge"));
    Object("Icon").SetActive(true);
    EXPECT_EQ(icon.GetCanvas(), badge.Get());

    Object("Icon").SetParent(&Object("Panel"));
    EXPECT_EQ(icon.GetCanvas(), &screen);
    Object("Panel").SetParent(&Object("Badge"));
    // The icon itself was not touched, only the panel that holds it, so the answer has to change
    // for what lies below a moved object too.
    EXPECT_EQ(icon.GetCanvas(), badge.Get()) << "moved with its parent";
}

}  // namespace
