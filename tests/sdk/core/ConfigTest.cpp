#include <fstream>

#include "engine/core/codec/Compression.h"
#include "sdk/SdkFixture.h"
#include "sdk/core/config/ConfigNode.h"
#include "sdk/core/config/ConfigTools.h"
#include "sdk/core/json/Json.h"
#include "sdk/core/log/Log.h"

using namespace Helvanta;
using testing::ElementsAre;
using testing::HasSubstr;

namespace ConfigSamples {

struct Node : SerializedConfigNode {
    REFLECTED(Node);
    static constexpr std::string_view Key = "x";
    int a = -1;
    int b = -2;
    std::vector<int> list;
    std::array<int, 1> array{};
    std::string extra;
};
DESCRIBE(Node) {
    type.Field("a", &Node::a).Field("b", &Node::b).Field("list", &Node::list).Field("array", &Node::array);
    type.Field("extra", &Node::extra, GenericObject);
}

struct Loud {
    static void Say(unsigned priority) { Log::WriteFormat(Severity::Error, {priority}, "loud {0}", priority); }
};
void Quiet() {
    Log::Error([]() -> std::string { throw std::logic_error("a muted message was built"); });
}

}  // namespace ConfigSamples

using ConfigSamples::Node;

class ConfigTest : public SdkFixture {
protected:
    static std::shared_ptr<Node> LiveNode() { return Core::Config().GetConfigNode<Node>(); }
    static std::pair<int, int> Values() { return {LiveNode()->a, LiveNode()->b}; }
};

TEST_F(ConfigTest, ThePlainTextWinsOverTheCompressedAndIsCheckedAgainstTheBuild) {
    ConfigTools::LoadConfig();
    EXPECT_TRUE(ConfigTools::IsConfigFileUnchanged());

    WriteContent("Core/compressed_config.bytes", Compression::Gzip(R"({"x":{"a":2}})"));
    WriteContent("Core/config.json", R"({"x":{"a":1}})");
    EXPECT_EQ(ConfigTools::LoadConfig(true)->GetConfigNode<Node>()->a, 1);
    EXPECT_FALSE(ConfigTools::IsConfigFileUnchanged());
    WriteContent("Core/config.json", "");
    EXPECT_EQ(ConfigTools::LoadConfig(true)->GetConfigNode<Node>()->a, 2);
}

TEST_F(ConfigTest, ANewPatchUndoesTheOldOneInLiveNodes) {
    ShipConfig(R"({"x":{"a":0,"list":[1],"array":[1]}})");
    const auto node = LiveNode();
    int updates = 0;
    const auto listener = node->UpdatedExternally.Subscribe([&] { ++updates; });

    ConfigTools::ApplyPatch(R"({"x":{"a":1,"list":[5,6]}})", true);
    ConfigTools::ApplyPatch(R"({"x":{"a":1,"list":[5,6]}})", true);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Values(), std::pair(1, -2));
    EXPECT_THAT(node->list, ElementsAre(5, 6));

    ConfigTools::ApplyPatch(R"({"x":{"b":2}})", true);
    EXPECT_EQ(Values(), std::pair(0, 2));
    EXPECT_THAT(node->list, ElementsAre(1));

    ConfigTools::ApplyPatch(R"({"x":{"array":[7,8]}})", true);
    EXPECT_EQ(Values(), std::pair(0, -2));
    EXPECT_THAT(node->array, ElementsAre(1));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Dynamic expansion")));
}

TEST_F(ConfigTest, SubtreesThatAPatchAddedOrRemovedAreUndoneToo) {
    ShipConfig(R"({"y":{"kept":1}})");
    const auto node = LiveNode();
    ConfigTools::ApplyPatch(R"({"x":{"a":1},"y":null})", true);
    EXPECT_FALSE(Core::Config().ContainsKey("y/kept"));
    ConfigTools::ApplyPatch(R"({"x":{"b":2}})", true);
    EXPECT_EQ(Values(), std::pair(-1, 2));
    EXPECT_TRUE(Core::Config().ContainsKey("y/kept"));
    ConfigTools::ApplyPatch("{}", true);
    EXPECT_EQ(Values(), std::pair(-1, -2));
}

TEST_F(ConfigTest, AStoredPatchLastsUntilTheShippedTextChanges) {
    ShipConfig(R"({"x":{"a":0}})");
    ConfigTools::ApplyPatch(R"({"x":{"a":1}})", true);
    ConfigTools::ApplyPatch(R"({"x":{"a":)", true);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Invalid json format")));
    Relaunch();
    EXPECT_EQ(Values().first, 1);

    remove(options.dataFolder / ConfigTools::LastCounterPatchFilename);
    ConfigTools::ApplyPatch(R"({"x":{"a":2}})", true);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("counter-patch")));
    EXPECT_EQ(Values().first, 1);

    ShipConfig(R"({"x":{"a":9}})");
    Relaunch();
    EXPECT_EQ(Values().first, 9);
    EXPECT_FALSE(exists(options.dataFolder / ConfigTools::LastPatchFilename));
}

TEST_F(ConfigTest, AStartRemovesThePatchDraftsThatAKilledWriteLeftAndNothingElse) {
    const std::string drafts[] = {std::string(ConfigTools::LastPatchFilename) + ".draft-Q7x2Lm",
                                  std::string(ConfigTools::LastCounterPatchFilename) + ".draft-a1B2c3"};
    create_directories(options.dataFolder);
    for (const std::string& name : drafts) std::ofstream(options.dataFolder / name) << "{";
    std::ofstream(options.dataFolder / "other.json.draft-a1B2c3") << "{";
    for (const std::string& name : drafts) ASSERT_TRUE(exists(options.dataFolder / name)) << name;
    Relaunch();
    EXPECT_EQ(Values(), std::pair(-1, -2));
    for (const std::string& name : drafts) EXPECT_FALSE(exists(options.dataFolder / name)) << name;
    EXPECT_TRUE(exists(options.dataFolder / "other.json.draft-a1B2c3"));
}

TEST_F(ConfigTest, GenericFieldsAreWrittenFromTheNodesGenericData) {
    Node node;
    node.extra = "stored";
    JsonSerializer::FillGenericDataForObject(node, node);
    node.extra = "changed since";
    EXPECT_THAT(Helvanta::Json::SerializeToString(node), HasSubstr(R"("extra":"stored")"));
}

// Categories count only where the build's settings derive them from the caller, which a release build's defaults do
// not.
TEST_F(ConfigTest, TheMostSpecificLogCategoryDecidesAndAPatchChangesIt) {
    ShipConfig(R"({"Helvanta.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode": {
        "devBuildFilterSettings": {"typeFilter": "All", "autogenerateCategories": true},
        "releaseBuildFilterSettings": {"typeFilter": "All", "autogenerateCategories": true},
        "customCategories": [
        {"category": "ConfigSamples", "logTypeFilter": 0}, {"category": "ConfigSamples.Loud", "minimumPriority": 5}]}})");
    ConfigSamples::Quiet();
    ConfigSamples::Loud::Say(4);
    ConfigSamples::Loud::Say(5);
    EXPECT_THAT(TakeErrors(), ElementsAre("loud 5"));

    ConfigTools::ApplyPatch(R"({"Helvanta.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode":
        {"customCategories": {"1": {"minimumPriority": 0}}}})",
                            false);
    ConfigSamples::Loud::Say(4);
    EXPECT_THAT(TakeErrors(), ElementsAre("loud 4"));
}
