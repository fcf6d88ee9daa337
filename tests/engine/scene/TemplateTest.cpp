/*
 * Feeds small XML files to the template loader and checks the objects that come out: references,
 * repeats, includes with parameters, error texts, the lifetime of prototypes and a scene change.
 * The component types declared here are described by field name, so that XML attributes can fill
 * them, and the fixture registers them before each test body runs. A Template gives its shared
 * prototype through -> or Get() and a live copy through Instantiate(), and several tests turn on
 * that difference.
 */
#include <fmt/format.h>

#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "support/EngineFixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Warm and Pulse are separate bits, so "Warm|Pulse" gives 1 | 2 = 3, a value without a name of its
// own.
enum class Glow { Off = 0, Warm = 1, Pulse = 2 };
DESCRIBE_ENUM(Glow, Off, Warm, Pulse);

struct Step {
    REFLECTED_RECORD(Step);
    int level = 0;
    Ref<SceneObject> model;
};
// Step isn't added to the registry: an <item> becomes one because it stands inside the steps field
// of a Lamp.
DESCRIBE(Step) { type.Field("level", &Step::level).Field("model", &Step::model); }

class Lamp : public Component {
    REFLECTED(Lamp);
    float power = 0;
    Color color;
    Glow glow = Glow::Off;
    Ref<Lamp> partner;
    std::vector<Ref<SceneObject>> bulbs;
    std::vector<Step> steps;
};
// XML finds a field without regard to a leading underscore or a capital first letter: power= fills
// "_power" and color= fills "Color".
DESCRIBE(Lamp) {
    type.Base<Component>()
        .Field("_power", &Lamp::power)
        .Field("Color", &Lamp::color)
        .Field("glow", &Lamp::glow)
        .Field("partner", &Lamp::partner)
        .Field("bulbs", &Lamp::bulbs)
        .Field("steps", &Lamp::steps);
}

class NeonLamp : public Lamp {
    REFLECTED(NeonLamp);
};
DESCRIBE(NeonLamp) { type.Base<Lamp>(); }

class TemplateTest : public EngineFixture {
protected:
    // Registering makes the names usable as XML elements; an element with no registered type, such
    // as <Torch/>, is an error.
    TemplateTest() {
        TypeRegistry::Current().Add<Lamp>();
        TypeRegistry::Current().Add<NeonLamp>();
    }

    // Lists direct children only, in sibling order, which ElementsAre then checks too.
    static std::vector<std::string> ChildNames(const SceneObject& parent) {
        std::vector<std::string> names;
        for (const Ref<SceneObject>& child : parent.Children()) names.push_back(child->Name());
        return names;
    }
};

TEST_F(TemplateTest, AnInstanceRefersToItsOwnParts) {
    WriteContent("t/Sign.xml", R"(
        <node position="1 2 3">
          <Lamp power="2" glow="Warm|Pulse" partner="#Other" bulbs="#Bulb*">
            <steps><item level="5" model="#Bulb1"/></steps>
          </Lamp>
          <repeat count="2" as="i"><node name="Bulb{i}" position="{i * 2 + 1} 0 0"/></repeat>
          <node name="Other"><Lamp partner="#.."/></node>
        </node>)");
    const Template<Lamp> sign("t/Sign");
    EXPECT_EQ(sign->power, 2);
    // Reading sign->power has already built the prototype, yet it doesn't count as an object of
    // the scene.
    EXPECT_EQ(Scene::ObjectCount(), 0);

    const Ref<Lamp> lamp = sign.Instantiate();
    EXPECT_TRUE(lamp->IsActiveAndEnabled());
    EXPECT_FALSE(sign->IsAwake());
    EXPECT_EQ(Enum::Number(lamp->glow), 3);
    // "#.." on the lamp of Other names the parent node, so two steps lead back to the start.
    // Ending at this copy shows that both references were moved from the prototype to the copy.
    EXPECT_EQ(lamp->partner->partner, lamp);
    // The Lamp element comes before the repeat in the file, so "#Bulb*" can only be resolved once
    // the later nodes exist.
    EXPECT_THAT(lamp->bulbs, ElementsAre(lamp->Node().Find("Bulb0"), lamp->Node().Find("Bulb1")));
    // Bulb1 has i = 1, so its own x is 1 * 2 + 1 = 3; the parent at (1, 2, 3) brings it to (4, 2,
    // 3).
    EXPECT_EQ(lamp->steps.at(0).model->Position(), Vector3(4, 2, 3));
    EXPECT_FALSE(lamp->steps.at(0).model->IsPrototype());
}

TEST_F(TemplateTest, IncludesTakeParametersStylesSlotsAndChanges) {
    WriteContent("styles/test.xml",
                 R"(<styles><let testRed="#f00"/><style name="testHot" watts="9" tint="Red"/></styles>)");
    WriteContent("kit/testFrame.xml", R"(
        <template watts="1" tint="">
          <node name="Frame">
            <Lamp power="{watts}" color="{test{tint}}" glow="Warm"/>
            <node name="Body"><slot/><node name="Last"/></node>
            <slot name="footer"><node name="Default"/></slot>
            <node name="Extra" if="{watts gt 100}"/>
          </node>
        </template>)");
    WriteContent("t/Window.xml", R"(
        <testFrame name="Window" style="testHot" watts="7">
          <NeonLamp glow="Pulse"/>
          <node name="Inside"/>
          <edit name="Last" active="false"/>
        </testFrame>)");

    const Template<NeonLamp> window("t/Window");
    EXPECT_EQ(window->Node().Name(), "Window");
    // The NeonLamp element merges with the frame's Lamp instead of adding a second one: the result
    // has the derived type, keeps the frame's power and color, and takes the new glow.
    EXPECT_EQ(window->Node().Components().size(), 1);
    // Three values compete for watts: the default 1, the style's 9 and the attribute's 7. The
    // attribute wins.
    EXPECT_EQ(window->power, 7);
    // The inner braces go first: tint is "Red" from the style, so {test{tint}} becomes {testRed},
    // which is #f00.
    EXPECT_EQ(window->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(window->glow, Glow::Pulse);
    // Nobody fills the footer slot, so its Default stays, and Extra is dropped because 7 is not
    // above 100.
    EXPECT_THAT(ChildNames(window->Node()), ElementsAre("Body", "Default"));
    // Inside takes the place of the unnamed slot, hence before Last.
    EXPECT_THAT(ChildNames(*window->Node().Find("Body")), ElementsAre("Inside", "Last"));
    EXPECT_FALSE(window->Node().Find("Body/Last")->ActiveSelf());
}

TEST_F(TemplateTest, BadContentNamesFileLineAndField) {
    // Each message follows directly after the file name. The first case puts the attribute a line
    // below its element, so 3 is the attribute's own line; the last checks the line alone.
    const std::pair<std::string, std::string> cases[] = {
        {"<node>\n<Lamp\n watts='1'/></node>", ":3: watts: Lamp has no such field"},
        {"<node>\n<Lamp power='much'/></node>", ":2: power: expected a number"},
        {"<node>\n<Lamp partner='#Nobody'/></node>", ":2: partner: there is no \"#Nobody\""},
        {"<node>\n<Lamp><steps>\n<item lvl='1'/></steps></Lamp></node>", ":3: lvl: Step has no such field"},
        {"<node>\n<Torch/></node>", ":2: unknown type \"Torch\""},
        {"<node>\n<node name='{nope}'/></node>", ":2: name: unknown name \"nope\""},
        {"<node>\n<use src='t/Absent'/></node>", ":2: t/Absent.xml: no such content"},
        {"<node>\n\n<node></nod>", ":3: "},
    };
    for (int index = 0; const auto& [text, message] : cases) {
        const std::string path = "t/Bad" + std::to_string(index++);
        WriteContent(path + ".xml", text);
        EXPECT_THAT([&] { Template<>(path).Get(); }, ThrowsMessage<DataError>(HasSubstr(path + ".xml" + message)));
    }
    WriteContent("t/Loop.xml", "<node><use src='t/Loop'/></node>");
    EXPECT_THAT([] { Template<>("t/Loop").Get(); }, ThrowsMessage<DataError>(HasSubstr("includes itself")));
}

// A prototype goes once the last of its holders lets go, with what was read of its file, and the next use builds it
// whole from the file as it now is; one that nobody held stays, and so does one still held.
TEST_F(TemplateTest, AHeldPrototypeGoesWithItsLastHolderAndComesBackWhole) {
    // Doubled braces survive fmt::format as single ones, so the file gets Bulb{i} while {} takes
    // the power.
    const auto sign = [](int power) {
        return fmt::format(R"(<node name="Sign"><Lamp power="{}" partner="#Other" bulbs="#Bulb*"/>
            <repeat count="2" as="i"><node name="Bulb{{i}}"/></repeat>
            <node name="Other"><Lamp partner="#.."/></node></node>)",
                           power);
    };
    WriteContent("t/Sign.xml", sign(2));
    WriteContent("t/Kept.xml", "<node><Lamp power='5'/></node>");
    WriteContent("t/Lit.xml", "<node><Lamp power='7'/></node>");
    const Template<Lamp> held("t/Sign");
    const Template<Lamp> kept("t/Kept");
    const Template<Lamp> lit("t/Lit");
    // These references don't keep a prototype alive; they turn false once it is gone.
    const Ref<Lamp> first = held.Get();
    const Ref<Lamp> neverHeld = kept.Get();

    PrototypeHolds club, other;
    {
        const PrototypeHolds::Scope recording = club.Record();
        held.Instantiate();
        held.Instantiate();
        // Only prototypes are held, not what is copied from a copy.
        Instantiate(Scene::FindFirst<Lamp>());
    }
    {
        const PrototypeHolds::Scope recording = other.Record();
        held.Instantiate();
        lit.Instantiate();
    }
    // Two copies of Sign count as one hold, since prototypes are counted and not uses.
    EXPECT_EQ(club.Count(), 1u);
    EXPECT_EQ(other.Count(), 2u);
    lit.Instantiate();
    EXPECT_EQ(other.Count(), 2u) << "held outside its scope";

    club.Clear();
    RunFrames();
    EXPECT_TRUE(first) << "let go of while still held";
    // The file changes while the old prototype still lives, so a power of 3 later proves a fresh
    // read.
    WriteContent("t/Sign.xml", sign(3));
    other.Clear();
    EXPECT_TRUE(first) << "gone before the frame's end";
    RunFrames();
    EXPECT_FALSE(first);
    EXPECT_TRUE(neverHeld);

    const Ref<Lamp> again = held.Get();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->power, 3);
    const Ref<Lamp> copy = held.Instantiate();
    EXPECT_EQ(copy->partner->partner, copy);
    EXPECT_THAT(copy->bulbs, ElementsAre(copy->Node().Find("Bulb0"), copy->Node().Find("Bulb1")));
    // Lit went with other.Clear() as well, so this access builds it anew.
    EXPECT_EQ(lit->power, 7);
}

TEST_F(TemplateTest, AHeldSceneReplacesAllButWhatIsKeptOnceItIsAllowed) {
    WriteContent("scenes/TestClub.xml", "<node><node name='Floor'/></node>");
    const Ref<SceneObject> old = SceneObject::Create("Old");
    const Ref<SceneObject> kept = SceneObject::Create("Kept", old);
    // Kept is a child of Old, which is about to go, and must end up as a root itself.
    kept->KeepAcrossScenes();

    const std::shared_ptr<SceneLoad> load = Scene::LoadAsync("TestClub");
    load->allowActivation = false;
    RunFrames(3);
    // Without permission to activate, loading stops at 0.9 and the old scene stays.
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_TRUE(old);

    load->allowActivation = true;
    RunFrames();
    EXPECT_TRUE(load->isDone);
    // Floor is a root although the file nests it: the outer node only wraps the scene's roots.
    EXPECT_THAT(Scene::Roots(), ElementsAre(kept, Scene::Find("Floor")));
}

}  // namespace
