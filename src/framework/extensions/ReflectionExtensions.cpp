/*
 * Answers reflection queries by recursing through a class's bases for its fields and by filtering
 * the registry for its descendants.
 */
#include "framework/extensions/ReflectionExtensions.h"

#include "engine/core/reflection/TypeRegistry.h"

std::vector<const Field*> TypeExtensions::GetAllInstanceFields(const ClassType& type) {
    // A class lists what it inherits before its own fields.
    std::vector<const Field*> fields;
    for (const ClassType* base : type.bases) {
        const std::vector<const Field*> inherited = GetAllInstanceFields(*base);
        fields.insert(fields.end(), inherited.begin(), inherited.end());
    }
    std::vector<const Field*> own;
    // The number inherited is also the index of the first own field: with 3 inherited out of 5,
    // indexes 3 and 4 are own.
    for (std::size_t i = fields.size(); i < type.Fields().size(); ++i) own.push_back(&type.Fields()[i]);
    // Going in front at each level of the recursion keeps the nearest class first.
    fields.insert(fields.begin(), own.begin(), own.end());
    return fields;
}

std::vector<const ClassType*> ReflectionExtensions::GetAllDerivedTypes(const ClassType& type) {
    std::vector<const ClassType*> derived = TypeRegistry::Current().All();
    std::erase_if(derived, [&](const ClassType* other) { return other == &type || !other->DerivesFrom(type); });
    return derived;
}
