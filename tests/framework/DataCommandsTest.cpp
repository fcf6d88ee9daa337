/*
 * Lets scene content change properties of the data service through static commands that need no
 * target component. The test starts the core, writes a scene whose Lever event lists the commands,
 * then instantiates, initializes and executes it, in that order. Each valid command takes its key
 * and value from a parameter component on another node, and the outcome is read back from the same
 * service.
 */
#include "engine/core/reflection/Describe.h"
#include "engine/scene/Template.h"
#include "framework/FrameworkTypes.h"
#include "framework/actions/ConfiguredEvent.h"
#include "framework/actions/DataCommands.h"
#include "sdk/SdkFixture.h"
#include "sdk/data/IDataService.h"

using namespace Helvanta;

// A scene object whose one event content fills.
struct Lever : Component {
    REFLECTED(Lever);
    Events::Event<> pulled;
};
DESCRIBE(Lever) { type.Base<Component>().Field("pulled", &Lever::pulled); }

class DataCommandsTest : public SdkFixture {
protected:
    // Types must be in the registry before content is instantiated, since the XML names Lever and
    // the parameter components by type.
    DataCommandsTest() {
        RegisterFrameworkTypes(TypeRegistry::Current());
        TypeRegistry::Current().Add<Lever>();
    }
};

TEST_F(DataCommandsTest, ASceneEventSetsTheSdksPropertiesWithoutAnObjectToCallOn) {
    ASSERT_TRUE(StartCore());
    const Ref<Data::IDataService> data = Core::Data();
    // The key exists beforehand with the default shut and the value ajar, so reading open later
    // proves that the command replaced a stored value.
    data->GetProperty<std::string>("door", "shut")->SetValue("ajar");
    // The third item hands the bool parameter of Lamp to the string command, and the fourth names
    // an unknown method. Neither may disturb what the first two have set.
    WriteContent("Hall.xml", R"(<node name="Hall"><Lever><pulled><actions>
        <item actionType="Static" classType="Helvanta.Data.DataCommands" parameterType="Component"
              classMethod="SetBoolProperty" parameters.parametersComponent="#Lamp"/>
        <item actionType="Static" classType="Helvanta.Data.DataCommands" parameterType="Component"
              classMethod="SetStringProperty" parameters.parametersComponent="#Door"/>
        <item actionType="Static" classType="Helvanta.Data.DataCommands" parameterType="Component"
              classMethod="SetStringProperty" parameters.parametersComponent="#Lamp"/>
        <item actionType="Static" classType="Helvanta.Data.DataCommands" parameterType="Component"
              classMethod="NoSuchCommand" parameters.parametersComponent="#Door"/>
      </actions></pulled></Lever>
      <node name="Lamp"><SetBoolPropertyParam propertyKey="lampOn" propertyValue="true"/></node>
      <node name="Door"><SetStringPropertyParam propertyKey="door" propertyValue="open"/></node></node>)");

    const Ref<Lever> lever = Template<Lever>("Hall").Instantiate();
    lever->pulled.Initialize();
    // Initializing only prepares the actions; the key must not appear until the event is executed.
    EXPECT_FALSE(data->ContainsPropertyKey("lampOn"));
    lever->pulled.Execute();

    // A new key is made in the default container; one of the wrong kind of argument is not called.
    EXPECT_TRUE(data->GetProperty<bool>("lampOn")->Value());
    EXPECT_EQ(data->GetProperties(data->DefaultContainerKey()).count("lampOn"), 1u);
    EXPECT_EQ(data->GetProperty<std::string>("door")->Value(), "open");
}
