#include <functional>

#include "UiFixture.h"
#include "engine/animation/AnimatedField.h"
#include "engine/app/GameWindow.h"
#include "engine/core/reflection/Describe.h"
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

}  // namespace
