#include "Fuzzer.h"
#include "sdk/core/json/Json.h"
#include "sdk/core/log/LoggerConfigurator.h"

using namespace Helvanta;

void Fuzz(std::string_view input) {
    std::shared_ptr<PropertyTree> tree;
    try {
        tree = JsonParser::ParseJsonToPropertyTree(input);
    } catch (const InvalidJsonFormatException&) {
        return;
    }

    // Whatever was read is written as a document that reads again, and from then on stays the same.
    const auto rewritten = [](const PropertyTree& document) {
        return JsonParser::ParseJsonToPropertyTree(JsonParser::GetJsonFromPropertyTree(document));
    };
    const auto settled = rewritten(*tree);
    Require(JsonParser::GetJsonFromPropertyTree(*settled) == JsonParser::GetJsonFromPropertyTree(*rewritten(*settled)));

    try {
        using Node = FilteredLoggerConfigurator::LoggerConfiguratorConfigNode;
        JsonDeserializer::UpdateInPlace(*JsonDeserializer::CreateFromPropertyTree(Node::StaticType(), *tree), *tree);
    } catch (const DataError&) {
        // A structure in the place of a number is refused.
    }
}
