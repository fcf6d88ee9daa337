#pragma once

#include <span>

#include "engine/core/Object.h"
#include "engine/core/reflection/Type.h"

// The engine's type registry under the names that stored SDK data uses: "Namespace.Class", perhaps with ", Module".
namespace Helvanta::Utility::ReflectionUtility {

// "Namespace.Class, Module", as a type tag has it.
std::string QualifiedName(const ClassType& type);
// Removes the version, culture and key that older data carries after the module.
std::string StripAssemblyFullyQualifiedTypeName(std::string_view name);

// Null if there is no such class. The first takes current names only; the second also former and qualified ones.
const ClassType* GetType(std::string_view fullName);
const ClassType* GetTypeIncludingFormerNames(std::string_view typeName);
// For a name that the class's own description does not list. Throws std::invalid_argument if it is given twice.
void AddFormerTypeName(std::string currentName, std::string_view previousName);

// The registered classes that can be created and are a `base`, the base itself excepted, in registration order.
std::vector<const ClassType*> GetInheritingTypes(const std::type_info& base,
                                                 std::span<const std::type_info* const> excludingDerivingFrom = {});

// Null unless the name is that of a class which is a T and can be created.
template <class T>
std::shared_ptr<T> CreateInstance(std::string_view typeName) {
    const ClassType* type = GetTypeIncludingFormerNames(typeName);
    return type && type->CanCreate() && type->Is<T>() ? type->CreateAs<T>() : nullptr;
}

// An instance of the class as an interface; null unless it is an Object that implements it.
template <class Interface>
Interface* InterfaceOf(const ClassType& type, const void* instance) {
    return type.IsObject() ? dynamic_cast<Interface*>(type.asObject(const_cast<void*>(instance))) : nullptr;
}

}  // namespace Helvanta::Utility::ReflectionUtility
