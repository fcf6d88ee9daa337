#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/animation/AnimatedField.h"
#include "engine/app/GameWindow.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"

namespace {

// A base, so that the window outlives the engine.
struct Offscreen {
    GameWindow window{{.offscreen = true}};
};

// A panel, a label, a list of two colours that scrolls under its mask, and a canvas of its own with a button that
// lies over the panel.
const std::string Markup = R"(
    <node name='Panel' size='400'><Image color='#f00'/><CanvasGroup/></node>
    <node name='Label' anchor='Bottom' size='1000 300'><Text text='Cash 1,000' size='120'/></node>
    <node name='List' anchor='Top' size='600'><ScrollView content='#Content'/><Mask/>
      <node name='Content' anchor='Top' fit='Height'><ColumnLayout/>
        <node name='Blue' height='600'><Image color='#00f' radius='60'/></node>
        <node name='Green' height='600'><Image color='#0f0'/></node></node></node>
    <node name='Popup' size='300 600' pos='250 0'><Canvas/><Image color='#ff0' radius='40'/>
      <node name='Press' size='200'><Button/><Image color='#f0f' radius='30'/></node></node>)";

// Paints its colour, and counts how often drawing asks whether it still looks as it did. `shade` is read by Paint
// and reported to nobody.
class Tally : public Graphic {
    REFLECTED(Tally);

public:
    void Paint(Painter& painter) override { painter.DrawRect(GetRectTransform().GetRect(), GetColor() * shade); }
    bool ReportsChanges() const override { return reports; }

    int asked = 0;
    bool reports = true;
    Color shade{1, 1, 1, 1};

protected:
    bool LooksAsNoted() override {
        ++asked;
        return shade == notedShade;
    }
    void NoteLooks() override { notedShade = shade; }

private:
    Color notedShade;
};
DESCRIBE(Tally) { type.Base<Graphic>(); }

struct Change {
    const char* name;
    std::function<void()> make;
};

class Redraw : Offscreen, public UiFixture {
protected:
    Picture Frame() {
        Step();
        renderer.DrawFrame();
        return renderer.ReadScreen();
    }

    Renderer& renderer = Engine::Get<Renderer>();
};

// What is painted once is drawn again as it was while nothing changes; each change must show in the next frame just
// as a screen painted afresh shows it.
TEST_F(Redraw, EveryChangeShowsInTheNextFrame) {
    const auto panel = [this]() -> Image& { return Get<Image>("Panel"); };
    const auto object = [this](std::string_view name) -> SceneObject& { return *root->FindDescendant(name); };
    const std::vector<Change> changes{
        {"colour", [&] { panel().SetColor({0, 1, 0, 1}); }},
        {"colour by animation", [&] { AnimatedField(object("Panel"), "Image.color").Set({1, 1, 0, 1}); }},
        {"shape", [&] { panel().GetShape().radius = 150; }},
        {"fill", [&] { panel().SetFillAmount(0.4f); }},
        {"sprite", [&] { panel().SetSprite("arrow_up"); }},
        {"position", [&] { Get("Panel").SetAnchoredPosition({250, -100}); }},
        {"size", [&] { Get("Panel").SetSizeDelta({300, 500}); }},
        {"scale", [&] { object("Panel").SetLocalScale(Vector3(0.7f)); }},
        {"group alpha", [&] { Get<CanvasGroup>("Panel").SetAlpha(0.5f); }},
        {"disabled", [&] { panel().SetEnabled(false); }},
        {"hidden", [&] { object("Panel").SetActive(false); }},
        {"text", [&] { Get<Text>("Label").SetText("Cash 1,001"); }},
        {"text colour", [&] { Get<Text>("Label").SetColor({1, 0.5f, 0, 1}); }},
        {"longer text", [&] { Get<Text>("Label").SetText("Cash <color=#0f0>1,000,000"); }},
        {"text size", [&] { Get<Text>("Label").SetFontSize(90); }},
        {"text material", [&] { Get<Text>("Label").SetFontMaterial("Gold"); }},
        {"text alignment", [&] { Get<Text>("Label").SetAlign(TextAlign::Right); }},
        {"letter spacing", [&] { Get<Text>("Label").ChangeStyle(&TextStyle::letterSpacing, 0.1f); }},
        {"font", [&] { Get<Text>("Label").ChangeStyle(&TextStyle::font, "Rounded"); }},
        {"scroll", [&] { Get<ScrollView>("List").SetVerticalNormalizedPosition(0.3f); }},
        {"clip", [&] { Get("List").SetSizeDelta({600, 300}); }},
        {"tone", [&] { panel().SetTone("amber"); }},
        {"group grey", [&] { Get<CanvasGroup>("Panel").SetGrey(true); }},
        {"group alpha by animation", [&] { AnimatedField(object("Panel"), "CanvasGroup.alpha").Set({0.3f, 0, 0, 0}); }},
        {"press",
         [&] {
             PointerEvent press;
             Get<Button>("Press").OnPointerDown(press);
         }},
        {"not interactable", [&] { Get<Button>("Press").SetInteractable(false); }},
        {"moved in a nested canvas", [&] { Get("Press").SetAnchoredPosition({0, 150}); }},
        {"nested canvas moved", [&] { Get("Popup").SetAnchoredPosition({-250, 0}); }},
        {"nested canvas disabled", [&] { Get<Canvas>("Popup").SetEnabled(false); }},
        {"nested canvas sorted behind",
         [&] {
             Get<Canvas>("Popup").SetOverrideSorting(true);
             Get<Canvas>("Popup").SetSortingOrder(-1);
         }},
        {"nested canvas faded", [&] { object("Popup").AddComponent<CanvasGroup>()->SetAlpha(0.4f); }},
    };
    for (const Change& change : changes) {
        Show(Markup);
        // The last of these is drawn from what the canvases kept of the one before.
        Frame();
        Frame();
        const Picture before = Frame();
        change.make();
        const Picture redrawn = Frame();
        root->DestroyImmediate();

        Show(Markup);
        change.make();
        const Picture painted = Frame();
        root->DestroyImmediate();

        EXPECT_NE(before.pixels, redrawn.pixels) << change.name << " does not show";
        EXPECT_EQ(redrawn.pixels, painted.pixels) << change.name << " left something stale";
    }
}

// A steady screen is drawn without reading its graphics; a change has only its own canvas read again; a graphic that
// does not report its changes has its canvas read every frame, so that nothing it paints goes stale.
TEST_F(Redraw, OnlyCanvasesWithChangesAreReadAgain) {
    Show(R"(<node name='A' size='300' pos='-300 0'><Canvas/><node name='Inside' size='200'/></node>
            <node name='B' size='300' pos='300 0'><Canvas/><node name='Inside' size='200'/></node>)");
    Tally& a = *root->Find("A/Inside")->AddComponent<Tally>();
    Tally& b = *root->Find("B/Inside")->AddComponent<Tally>();
    const auto asked = [&] {
        const std::pair counts(a.asked, b.asked);
        a.asked = b.asked = 0;
        return counts;
    };
    for (int i = 0; i < 3; ++i) Frame();
    asked();
    Frame();
    Frame();
    EXPECT_EQ(asked(), std::pair(0, 0)) << "a steady screen is read again";

    root->Find("A/Inside")->SetLocalPosition({0, 20, 0});
    Frame();
    EXPECT_EQ(asked(), std::pair(1, 0)) << "a change in one canvas has the other read again";

    b.reports = false;
    Get("B").SetAnchoredPosition({300, 10});
    for (int i = 0; i < 3; ++i) Frame();
    asked();
    Frame();
    const Picture steady = Frame();
    EXPECT_EQ(asked(), std::pair(0, 2)) << "a graphic that reports nothing is not read every frame";
    b.shade = {0, 1, 0, 1};
    EXPECT_NE(Frame().pixels, steady.pixels) << "a change that is reported to nobody does not show";
}

// A graphic that changes frame after frame paints without keeping what it painted, and keeps it again once it holds
// still: every frame of that, and those after it, must show what a screen painted afresh shows.
TEST_F(Redraw, WhatChangesFrameAfterFrameShowsEachFrameAndWhereItStops) {
    const std::vector<std::pair<const char*, std::function<void(int)>>> changes{
        {"count", [&](int step) { Get<Text>("Label").SetText("Cash " + std::to_string(1000 + step)); }},
        {"move", [&](int step) { Get("Label").SetAnchoredPosition({step * 7.0f, step * 3.0f}); }},
        {"pulse", [&](int step) { root->FindDescendant("Label")->SetLocalScale(Vector3(1 + step * 0.03f)); }},
        {"fade", [&](int step) { Get<Text>("Label").SetAlpha(1 - step * 0.1f); }},
    };
    // Changing for five frames, then holding still at the last step for three.
    constexpr int Steps = 5, Still = 3;
    for (const auto& [name, change] : changes) {
        Show(Markup);
        Frame();
        Frame();
        std::vector<Picture> shown;
        for (int step = 1; step <= Steps + Still; ++step) {
            change(std::min(step, Steps));
            shown.push_back(Frame());
        }
        root->DestroyImmediate();
        for (int step = 1; step <= Steps + Still; ++step) {
            Show(Markup);
            change(std::min(step, Steps));
            const Picture painted = Frame();
            root->DestroyImmediate();
            EXPECT_EQ(shown[step - 1].pixels, painted.pixels) << name << ", frame " << step;
        }
    }
}

// A canvas of a view cloned asleep may be given its picture's number and go without ever waking, so nobody hears of
// its end; a mark of that number that comes after must not reach it.
TEST_F(Redraw, AMarkOfACanvasThatWentAsleepReachesNothing) {
    Show(R"(<node name='Asleep' size='300' active='false'><Canvas/><Image/></node>
            <node name='Panel' size='200' pos='300 0'><Image color='#f00'/></node>)");
    const unsigned number = Get<Canvas>("Asleep").PictureNumber();
    const Picture before = Frame();
    root->FindDescendant("Asleep")->DestroyImmediate();
    Step(2);
    SceneObject::MarkPicture(number, SceneObject::NoPlace);
    EXPECT_EQ(Frame().pixels, before.pixels);
}

// A ring that pulses under the panel, a badge with a count that pulses over it and a still cover over the badge; a
// label; and a canvas of its own in which a square turns.
const std::string Pulsing = R"(
    <node name='Ring' size='500' pos='-150 150'><Image color='#0ff' radius='80'/></node>
    <node name='Panel' size='400'><Image color='#f00'/></node>
    <node name='Badge' size='200' pos='150 150'><Image color='#ff0' radius='100'/>
      <node name='Count' size='150'><Text text='3' size='100'/></node></node>
    <node name='Cover' size='200 100' pos='250 250'><Image color='#00f'/></node>
    <node name='Label' anchor='Bottom' size='1000 300'><Text text='Cash 1,000' size='120'/></node>
    <node name='Popup' size='300' pos='0 -500'><Canvas/><Image color='#0f0'/>
      <node name='Turning' size='150'><Image color='#f0f' radius='20'/></node></node>)";

class Holes : public Redraw {
protected:
    // The moving parts as they stand at that frame.
    void Move(int frame) {
        const float phase = static_cast<float>(frame) * 0.7f;
        root->FindDescendant("Ring")->SetLocalScale(Vector3(1 + 0.1f * std::sin(phase)));
        root->FindDescendant("Badge")->SetLocalScale(Vector3(1 + 0.2f * std::cos(phase)));
        root->FindDescendant("Turning")->SetLocalEulerAngles({0, 0, 10.0f * static_cast<float>(frame)});
    }
    Picture FrameAt(int frame) {
        Move(frame);
        return Frame();
    }
};

// While some parts move every frame and the rest keeps still, the canvases keep the still rest and paint the moving
// parts into it at their places; whatever changes, the next frame is the one that painting all afresh gives.
TEST_F(Holes, EveryChangeBesideMovingPartsShowsInTheNextFrame) {
    const auto object = [this](std::string_view name) -> SceneObject& { return *root->FindDescendant(name); };
    const std::vector<Change> changes{
        {"nothing", [] {}},
        {"still panel's colour, between the ring and the badge", [&] { Get<Image>("Panel").SetColor({0, 0, 1, 1}); }},
        {"still cover over the badge moved", [&] { Get("Cover").SetAnchoredPosition({100, 100}); }},
        {"still panel moved out from under the badge", [&] { Get("Panel").SetAnchoredPosition({-300, -200}); }},
        {"still label's text", [&] { Get<Text>("Label").SetText("Cash 1,001"); }},
        {"count in the badge", [&] { Get<Text>("Count").SetText("4"); }},
        {"badge's colour", [&] { Get<Image>("Badge").SetColor({1, 0.5f, 0, 1}); }},
        {"badge hidden", [&] { object("Badge").SetActive(false); }},
        {"badge brought over the cover", [&] { object("Badge").SetAsLastSibling(); }},
        {"still square's colour in the nested canvas", [&] { Get<Image>("Popup").SetColor({1, 1, 1, 1}); }},
        {"nested canvas moved", [&] { Get("Popup").SetAnchoredPosition({-200, -500}); }},
        {"cover faded", [&] { object("Cover").AddComponent<CanvasGroup>()->SetAlpha(0.5f); }},
    };
    // The frame right after the change, and one after the canvases that it spoilt were kept again around holes
    // that stayed open meanwhile.
    constexpr int Moving = 8;
    constexpr int Kept = Moving + 4;
    const auto painted = [&](const Change& change, int frame, bool changed) {
        Show(Pulsing);
        if (changed) change.make();
        const Picture picture = FrameAt(frame);
        root->DestroyImmediate();
        return picture;
    };
    for (const Change& change : changes) {
        Show(Pulsing);
        for (int frame = 0; frame < Moving; ++frame) FrameAt(frame);
        change.make();
        const Picture redrawn = FrameAt(Moving);
        for (int frame = Moving + 1; frame < Kept; ++frame) FrameAt(frame);
        const Picture kept = FrameAt(Kept);
        root->DestroyImmediate();

        if (std::string_view(change.name) != "nothing")
            EXPECT_NE(painted(change, Moving, false).pixels, redrawn.pixels) << change.name << " does not show";
        EXPECT_EQ(redrawn.pixels, painted(change, Moving, true).pixels) << change.name << " left something stale";
        EXPECT_EQ(kept.pixels, painted(change, Kept, true).pixels) << change.name << " was kept wrong";
    }
}

// Only the moving parts are read each frame, and once they stand still for a while the canvas is kept whole again, so
// that what changes after that shows.
TEST_F(Holes, OnlyTheMovingPartsAreReadEachFrame) {
    const auto show = [this] {
        Show(Pulsing);
        return std::pair(root->FindDescendant("Panel")->AddComponent<Tally>(),
                         root->FindDescendant("Count")->AddComponent<Tally>());
    };
    const auto tallies = show();
    Tally& still = *tallies.first;
    Tally& moving = *tallies.second;
    const auto asked = [&] {
        const std::pair counts(still.asked, moving.asked);
        still.asked = moving.asked = 0;
        return counts;
    };
    int frame = 0;
    for (; frame < 8; ++frame) FrameAt(frame);
    asked();
    FrameAt(frame++);
    FrameAt(frame++);
    EXPECT_EQ(asked(), std::pair(0, 2)) << "the still part is read again, or the moving one is not";

    for (int i = 0; i < 20; ++i) {
        if (i % 5 == 0) Get<Text>("Label").SetText("Cash " + std::to_string(i));
        FrameAt(frame++);
    }
    asked();
    Get<Text>("Label").SetText("Cash 2,000");
    FrameAt(frame++);
    EXPECT_EQ(asked(), std::pair(0, 1)) << "an amount counted every few frames has its canvas painted afresh";

    for (int i = 0; i < 90; ++i) Frame();
    asked();
    Frame();
    EXPECT_EQ(asked(), std::pair(0, 0)) << "parts that stand still are read every frame";
    Get<Image>("Panel").SetColor({0, 0, 1, 1});
    const Picture redrawn = Frame();
    root->DestroyImmediate();

    show();
    Get<Text>("Label").SetText("Cash 2,000");
    Get<Image>("Panel").SetColor({0, 0, 1, 1});
    EXPECT_EQ(redrawn.pixels, FrameAt(frame - 1).pixels) << "a change after the holes closed left something stale";
}

// World canvases are painted before the cameras draw; a camera that an earlier camera's pass moves must still show its
// signs from where it stands when its own pass comes, as the next frame, which starts with it there, does.
TEST_F(Redraw, ACameraMovedAsTheFrameDrawsShowsItsSignsFromWhereItIs) {
    WriteContent("Sign.xml", "<node size='200' scale='0.01'><Canvas renderMode='World'/><Image color='#f00'/></node>");
    const Ref<SceneObject> first = SceneObject::Create("First");
    Camera& before = *first->AddComponent<Camera>();
    before.SetCullingMask(0);
    const Ref<SceneObject> eye = SceneObject::Create("Eye");
    Camera& camera = *eye->AddComponent<Camera>();
    camera.SetDepth(1);
    camera.SetClears(false);
    eye->SetPosition({0, 0, -10});
    eye->LookAt({});
    const Ref<Canvas> sign = Template<Canvas>("Sign").Instantiate();
    Vector3 place = eye->Position();
    const Subscription mover = renderer.AddWorldPass([&](const RenderView& view) {
        if (view.camera == &before) eye->SetPosition(place);
    });

    const Picture still = Frame();
    place = {3, 0, -10};
    const Picture moved = Frame();
    EXPECT_NE(still.pixels, moved.pixels) << "the sign did not move";
    EXPECT_EQ(moved.pixels, Frame().pixels) << "the sign was drawn from where the camera stood before its pass";
}

}  // namespace
