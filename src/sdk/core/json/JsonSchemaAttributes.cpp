/*
 * Gives each annotation its schema keyword, checks whether it fits a field's type, and stores the
 * annotations of fields in one registry for the whole process. KeywordOf and Validate pick their
 * case by visiting the variant, while Add and Of share the registry under its mutex. Add stores
 * without validating, so a reader of the annotations has to call Validate itself.
 */
#include "sdk/core/json/JsonSchemaAttributes.h"

#include <map>
#include <mutex>
#include <typeindex>

#include "engine/core/reflection/Type.h"

namespace Helvanta::Serialization::JsonSchema {
namespace {

// Merges several lambdas into one visitor; the using declaration puts their call operators into a
// single overload set.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

// Type descriptions are made once per process, and their annotations with them.
struct Registry {
    std::mutex guard;
    // Keyed by class and field name. A std::map leaves its nodes in place when other keys are
    // added, which matters because Of hands out references into it.
    std::map<std::pair<std::type_index, std::string>, std::vector<JsonAttribute>, std::less<>> fields;
};

Registry& Annotations() {
    // Built on first use, so descriptions may add annotations during static initialization,
    // whatever the order of the source files.
    static Registry registry;
    return registry;
}

// Goes by the scalar's name. A bool isn't listed, and a wrapper around an int is of another kind,
// so bounds fit neither.
bool IsNumber(const Type& type) {
    static const char* const numbers[] = {"byte", "sbyte", "short",   "ushort", "int",  "uint",
                                          "long", "ulong", "decimal", "double", "float"};
    if (type.GetKind() != Type::Kind::Scalar) return false;
    for (const char* number : numbers) {
        if (type.Name() == number) return true;
    }
    return false;
}

}  // namespace

std::string KeywordOf(const JsonAttribute& attribute) {
    // There is no catch-all handler, so a new alternative in JsonAttribute doesn't compile until
    // it is given a keyword here.
    return std::visit(
        Overloaded{
            [](const JsonTitleAttribute&) -> std::string { return "title"; },
            [](const JsonDescriptionAttribute&) -> std::string { return "description"; },
            [](const JsonMinimumAttribute& a) -> std::string { return a.Exclusive ? "exclusiveMinimum" : "minimum"; },
            [](const JsonMaximumAttribute& a) -> std::string { return a.Exclusive ? "exclusiveMaximum" : "maximum"; },
            [](const JsonAlgorithmMinimumAttribute& a) -> std::string {
                return a.Exclusive ? "algorithmExclusiveMinimum" : "algorithmMinimum";
            },
            [](const JsonAlgorithmMaximumAttribute& a) -> std::string {
                return a.Exclusive ? "algorithmExclusiveMaximum" : "algorithmMaximum";
            },
            [](const JsonAlgorithmDeviationAttribute&) -> std::string { return "algorithmDeviation"; },
            [](const JsonAlgorithmPercentageDeviationAttribute&) -> std::string {
                return "algorithmPercentageDeviation";
            },
            [](const JsonMultipleOfAttribute&) -> std::string { return "multipleOf"; },
            [](const JsonMinLengthAttribute&) -> std::string { return "minLength"; },
            [](const JsonMaxLengthAttribute&) -> std::string { return "maxLength"; },
            [](const JsonPatternAttribute&) -> std::string { return "pattern"; },
            [](const JsonUniqueItemsAttribute&) -> std::string { return "uniqueItems"; },
            [](const JsonDisableRemoteChangesAttribute&) -> std::string { return "disableRemoteChanges"; },
            [](const JsonDisplayFidelityAttribute&) -> std::string { return "displayFidelity"; },
            [](const JsonTextAreaAttribute&) -> std::string { return "textArea"; },
        },
        attribute);
}

bool Validate(const JsonAttribute& attribute, const Type& fieldType) {
    return std::visit(Overloaded{
                          [&](const JsonMinimumAttribute&) { return IsNumber(fieldType); },
                          [&](const JsonMaximumAttribute&) { return IsNumber(fieldType); },
                          [&](const JsonAlgorithmMinimumAttribute&) { return IsNumber(fieldType); },
                          [&](const JsonAlgorithmMaximumAttribute&) { return IsNumber(fieldType); },
                          [](const JsonMultipleOfAttribute& a) { return a.Value > 0; },
                          [](const auto&) { return true; },
                      },
                      attribute);
}

void JsonSchemaAnnotations::Add(const std::type_info& type, std::string field, std::vector<JsonAttribute> attributes) {
    Registry& registry = Annotations();
    const std::scoped_lock lock(registry.guard);
    // The first call for a field creates its list and later calls append to it, so repeated
    // annotations are all kept in order.
    auto& held = registry.fields[{std::type_index(type), std::move(field)}];
    held.insert(held.end(), attributes.begin(), attributes.end());
}

const std::vector<JsonAttribute>& JsonSchemaAnnotations::Of(const std::type_info& type, std::string_view field) {
    // Static because a reference to it is returned, which must remain valid after the call.
    static const std::vector<JsonAttribute> none;
    Registry& registry = Annotations();
    const std::scoped_lock lock(registry.guard);
    const auto found = registry.fields.find(std::pair{std::type_index(type), std::string(field)});
    return found == registry.fields.end() ? none : found->second;
}

}  // namespace Helvanta::Serialization::JsonSchema
