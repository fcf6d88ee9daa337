/*
 * Fills a reflected event from XML content, fires it once and reads back which overloads of one
 * method ran. Doorbell registers several forms of Ring under a single name, and each form appends
 * its own mark to one string. That string therefore shows the chosen form, its argument and the
 * order of the calls together.
 */
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/scene/Template.h"
#include "framework/actions/ConfiguredEvent.h"
#include "support/EngineFixture.h"

namespace Actions = Helvanta::Events;

struct Doorbell : Component {
    REFLECTED(Doorbell);
    void Ring() { rung += "ring "; }

    Actions::Event<int> pressed;
    std::string rung;
};

DESCRIBE(Doorbell) {
    type.Base<Component>()
        .Field("pressed", &Doorbell::pressed)
        .Method("Ring", &Doorbell::Ring)
        .Shorthand<std::string>("Ring", [](Doorbell& bell, std::string tune) { bell.rung += tune + " "; })
        .Shorthand<int>("Ring", [](Doorbell& bell, int times) { bell.rung += std::to_string(times) + "x "; })
        .Shorthand<Ref<Actions::EventParameterComponent>>(
            "Ring", [](Doorbell& bell, auto given) { bell.rung += given->Node().Name(); });
}

using ConfiguredEventTest = EngineFixture;

TEST_F(ConfiguredEventTest, CallsTheOverloadThatEachActionNames) {
    TypeRegistry::Current().Add<Doorbell>();
    TypeRegistry::Current().Add<Actions::EventParameterComponent>();
    WriteContent(
        "styles/test.xml",
        "<styles><style name='ring' classType='Doorbell' classMethod='Ring' actionComponent='#Door'/></styles>");
    // Class, method and target come from the style, so parameterType is what picks the overload.
    // Float has no matching one, and NoSuchClass overrides the style with an unknown class; both
    // add nothing and do not stop the items after them.
    WriteContent("Door.xml", R"(<node name="Door"><Doorbell><pressed><actions>
        <item style="ring" parameterType="Void"/>
        <item style="ring" parameterType="Int" parameters.intParameter="7"/>
        <item style="ring" parameterType="Float"/>
        <item style="ring" parameterType="Void" classType="NoSuchClass"/>
        <item style="ring" parameterType="EventDefined"/>
        <item style="ring" parameterType="String" parameters.stringParameter="tune"/>
        <item style="ring" parameterType="Component" parameters.parametersComponent="#Porch"/>
      </actions></pressed></Doorbell><node name="Porch"><EventParameterComponent/></node></node>)");

    const Ref<Doorbell> bell = Template<Doorbell>("Door").Instantiate();
    bell->pressed.Initialize();
    // The 3 is passed on by the EventDefined item, which gives "3x ", while the Int item keeps its
    // configured 7.
    bell->pressed.Execute(3);
    EXPECT_EQ(bell->rung, "ring 7x 3x tune Porch");
}
