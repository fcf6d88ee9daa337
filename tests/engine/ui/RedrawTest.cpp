#include <functional>

#include "UiFixture.h"
#include "engine/animation/AnimatedField.h"
#include "engine/app/GameWindow.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"

namespace {

// A base, so that the window outlives the engine.
struct Offscreen {
    GameWindow window{{.offscreen = true}};
};

// A panel, a label, and a list of two colours that scrolls under its mask.
const std::string Markup = R"(
    <node name='Panel' size='400'><Image color='#f00'/><CanvasGroup/></node>
    <node name='Label' anchor='Bottom' size='1000 300'><Text text='Cash 1,000' size='120'/></node>
    <node name='List' anchor='Top' size='600'><ScrollView content='#Content'/><Mask/>
      <node name='Content' anchor='Top' fit='Height'><ColumnLayout/>
        <node name='Blue' height='600'><Image color='#00f' radius='60'/></node>
        <node name='Green' height='600'><Image color='#0f0'/></node></node></node>)";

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
    };
    for (const Change& change : changes) {
        Show(Markup);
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

}  // namespace
