/*
 * Keeps one process-wide table from a class and field name to a selector, and builds the lists of
 * class names that a type selector offers. Annotate and Of take the same lock around the table.
 * Shown and stored names both come from AllTypes in the same order, so that they match by
 * position.
 */
#include "sdk/core/system/SelectorAttribute.h"

#include <map>
#include <mutex>
#include <typeindex>

#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/core/system/ReflectionUtility.h"

namespace Helvanta {
namespace {

// Type descriptions are made once per process, and their annotations with them.
struct Registry {
    std::mutex guard;
    // Shares ownership of the selectors, which keeps the raw pointers given out by Of alive.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const SelectorAttribute>, std::less<>> fields;
};

// Made at the first call, so annotations can be added while other static objects are still being
// constructed.
Registry& Selectors() {
    static Registry registry;
    return registry;
}

std::string ShortName(std::string_view fullName) {
    // Without a dot, rfind gives npos, and npos + 1 wraps to 0: the whole name is kept.
    std::string name(fullName.substr(fullName.rfind('.') + 1));
    if (const std::size_t generic = name.find("`1"); generic != name.npos) name.replace(generic, 2, "<>");
    return name;
}

}  // namespace

void SelectorAttribute::Annotate(const std::type_info& type, std::string field,
                                 std::shared_ptr<const SelectorAttribute> selector) {
    Registry& registry = Selectors();
    const std::scoped_lock lock(registry.guard);
    // Annotating a field again replaces its selector. A pointer that Of gave out earlier then
    // lasts only as long as someone else owns the old one.
    registry.fields[{std::type_index(type), std::move(field)}] = std::move(selector);
}

const SelectorAttribute* SelectorAttribute::Of(const std::type_info& type, std::string_view field) {
    Registry& registry = Selectors();
    const std::scoped_lock lock(registry.guard);
    const auto found = registry.fields.find(std::pair(std::type_index(type), std::string(field)));
    return found == registry.fields.end() ? nullptr : found->second.get();
}

std::vector<std::string> TypeSelectorAttribute::Elements() const {
    if (!ShortenTypeNames) return AllTypes();
    std::vector<std::string> names;
    for (const std::string& name : AllTypes()) names.push_back(ShortName(name));
    return names;
}

const std::vector<std::string>& TypeSelectorAttribute::AllTypes() const {
    // The list is built once; classes registered after that do not appear in it.
    if (_allTypes) return *_allTypes;
    std::vector<std::string>& names = _allTypes.emplace();
    // GetInheritingTypes leaves out the base itself, so it is added here, ahead of the others.
    if (IncludeBaseType) {
        for (const ClassType* type : TypeRegistry::Current().All()) {
            if (type->Info() == *BaseType && type->CanCreate()) names.push_back(type->FullName());
        }
    }
    const std::type_info* const excluded[] = {ExcludeDerivingFrom};
    // The span has length 0 when nothing is excluded, which keeps the null pointer from being
    // dereferenced.
    const std::span<const std::type_info* const> excluding(excluded, ExcludeDerivingFrom ? 1 : 0);
    for (const ClassType* type : Utility::ReflectionUtility::GetInheritingTypes(*BaseType, excluding))
        names.push_back(type->FullName());
    return names;
}

}  // namespace Helvanta
