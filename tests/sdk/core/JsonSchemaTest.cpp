/*
 * Generates a JSON schema from reflected types and checks the resulting document. The first test
 * walks the schema of a real configuration class, where "types" and "fields" are two flat tables
 * that refer to each other by key. The second feeds in a record whose annotations and field kinds
 * do not suit a schema, and expects logged errors instead of an exception.
 */
#include <nlohmann/json.hpp>

#include "engine/core/reflection/Describe.h"
#include "sdk/SdkFixture.h"
#include "sdk/core/json/JsonSchemaGenerator.h"
#include "sdk/data/config/DataConfigNode.h"

using Helvanta::Serialization::Json::JsonSchemaGenerator;
using namespace Helvanta::Serialization::JsonSchema;
using Helvanta::Data::Configuration::DataConfigNode;
using testing::ElementsAre;
using testing::HasSubstr;

namespace SchemaSamples {

struct Misfit {
    REFLECTED_RECORD(Misfit);
    std::string name;
    std::map<std::string, int> counts;
};
DESCRIBE(Misfit) {
    type.Field("name", &Misfit::name).Field("counts", &Misfit::counts);
    // Both annotations are wrong on purpose: a minimum means nothing for a string, and so does a
    // multiple, here one of 0.
    JsonSchemaAnnotations::Add<Misfit>("name", {JsonMinimumAttribute{.Value = 1}, JsonMultipleOfAttribute{0}});
}

}  // namespace SchemaSamples

class JsonSchemaTest : public SdkFixture {};

TEST_F(JsonSchemaTest, TheDataNodeIsDescribedWithEverythingItUses) {
    // The document is const, so indexing it never adds a key. nlohmann's const operator[] requires
    // that the key exists.
    const ::Json schema = JsonSchemaGenerator::Generate(DataConfigNode::StaticType()).ToJson();
    const ::Json& types = schema["types"];
    const ::Json& fields = schema["fields"];

    EXPECT_EQ(types["DataConfigNode"]["type"], "object");
    EXPECT_EQ(types["DataConfigNode"]["assemblyType"], "Helvanta.Data.Configuration.DataConfigNode");
    EXPECT_EQ(types["DataConfigNode"]["fields"][0], "DataConfigNode.version");
    EXPECT_EQ(types["List<DataContainerConfiguration>"]["elementType"], "DataContainerConfiguration");
    // An enum lists its names and its stored numbers in parallel, so the entry at index 1 pairs
    // "Aggresive" with "1".
    EXPECT_EQ(types["SavingMode"]["values"], ::Json::parse(R"({"shown": ["Minimal", "Aggresive", "ManualOnly"],
                                                               "stored": ["0", "1", "2"]})"));
    EXPECT_EQ(types["float"]["type"], "decimal");
    EXPECT_EQ(types["int"]["type"], "integer");
    EXPECT_EQ(types["bool"]["type"], "boolean");

    // A field's key is its class name, a dot and the field name. Its possibleTypesId is in turn a
    // key of the types table, here "float", which is described as a decimal.
    const ::Json& duration = fields["DataContainerConfiguration.saveBatchingDuration"];
    EXPECT_EQ(duration["possibleTypesId"], "float");
    EXPECT_EQ(duration["title"], "Save batching duration");
    EXPECT_EQ(duration["minimum"], 0);
    EXPECT_EQ(fields["DataContainerConfiguration.uniqueDataIdentifier"]["disableRemoteChanges"], true);
    EXPECT_EQ(fields["DataContainerConfiguration.dataContainerDefinitionHistory"]["displayFidelity"], 2);
    EXPECT_EQ(fields["DataContainerDefinition.providerTypeName"]["possibleTypesId"], "string");
}

TEST_F(JsonSchemaTest, AnnotationsThatDoNotFitAndKindsWithoutASchemaAreReported) {
    // Exclusive does not add a second keyword; it changes the name under which the same limit is
    // written.
    EXPECT_EQ(KeywordOf(JsonMaximumAttribute{.Value = 3, .Exclusive = true}), "exclusiveMaximum");
    EXPECT_EQ(KeywordOf(JsonAlgorithmMinimumAttribute{.Value = 1, .Exclusive = true}), "algorithmExclusiveMinimum");
    JsonSchemaGenerator::Generate(SchemaSamples::Misfit::StaticType());
    // Generation carries on past each problem, so one run reports both annotations of name and
    // then the map in counts, which has no schema kind.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("'minimum' does not fit the field 'Misfit.name'"),
                                          HasSubstr("'multipleOf' does not fit the field 'Misfit.name'"),
                                          HasSubstr("neither a class, an interface nor a value")));
}
