#pragma once

#include <vector>

class ClassType;
struct Field;

namespace TypeExtensions {
// The described fields of the class itself, then those of its base, and so on up.
std::vector<const Field*> GetAllInstanceFields(const ClassType& type);
}  // namespace TypeExtensions

namespace ReflectionExtensions {
// The registered classes that derive from this one, directly or not, in order of registration.
std::vector<const ClassType*> GetAllDerivedTypes(const ClassType& type);
}  // namespace ReflectionExtensions
