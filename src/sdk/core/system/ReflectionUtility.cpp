/*
 * Turns the class names in stored data into registered types, and types into such names. A lookup
 * cuts off the module, asks the registry, and only then the table that AddFormerTypeName fills.
 * The list of inheriting types is a filter over the same registry.
 */
#include "sdk/core/system/ReflectionUtility.h"

#include "engine/core/Engine.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Helvanta::Utility::ReflectionUtility {
namespace {

// The whole game is one module.
constexpr std::string_view ModuleName = "Lurvan";

// The transparent std::less<> lets a string_view be looked up without building a string.
struct FormerTypeNames {
    std::map<std::string, std::string, std::less<>> currentByPrevious;
};

// "Space.Name, Lurvan" gives "Space.Name"; a name without a comma is kept whole. The module is
// dropped, not compared.
std::string_view WithoutModule(std::string_view name) { return Strings::Trim(name.substr(0, name.find(','))); }

}  // namespace

std::string QualifiedName(const ClassType& type) { return Strings::Format("{0}, {1}", type.FullName(), ModuleName); }

std::string StripAssemblyFullyQualifiedTypeName(std::string_view name) {
    std::vector<std::string> parts = Strings::Split(name, ", ");
    std::erase_if(parts, [](std::string_view part) {
        return part.starts_with("Version=") || part.starts_with("Culture=") || part.starts_with("PublicKeyToken=");
    });
    return Strings::Join(", ", parts);
}

const ClassType* GetType(std::string_view fullName) {
    const ClassType* type = TypeRegistry::Current().Find(fullName);
    // The registry may find a class by a name other than its current one; the comparison rejects
    // such a match.
    return type && type->FullName() == fullName ? type : nullptr;
}

const ClassType* GetTypeIncludingFormerNames(std::string_view typeName) {
    const std::string_view name = WithoutModule(typeName);
    if (const ClassType* type = TypeRegistry::Current().Find(name)) return type;

    const auto& names = Engine::Get<FormerTypeNames>().currentByPrevious;
    const auto renamed = names.find(name);
    // The stored name must be a current one, since GetType takes no other. One former name
    // therefore cannot lead on to a second.
    return renamed == names.end() ? nullptr : GetType(WithoutModule(renamed->second));
}

void AddFormerTypeName(std::string currentName, std::string_view previousName) {
    // emplace leaves an existing entry alone, so after the exception the first registration still
    // holds. The key is kept without its module, to match the lookup.
    if (!Engine::Get<FormerTypeNames>()
             .currentByPrevious.emplace(WithoutModule(previousName), std::move(currentName))
             .second)
        throw std::invalid_argument(Strings::Format("The former type name '{0}' is already taken", previousName));
}

std::vector<const ClassType*> GetInheritingTypes(const std::type_info& base,
                                                 std::span<const std::type_info* const> excludingDerivingFrom) {
    std::vector<const ClassType*> types = TypeRegistry::Current().All();
    // ConvertsTo presumably holds for the base too, hence the separate test for it. std::erase_if
    // keeps the order of the rest.
    std::erase_if(types, [&](const ClassType* type) {
        return !type->CanCreate() || type->Info() == base || !type->ConvertsTo(base) ||
               std::ranges::any_of(excludingDerivingFrom,
                                   [type](const auto* other) { return type->ConvertsTo(*other); });
    });
    return types;
}

}  // namespace Helvanta::Utility::ReflectionUtility
