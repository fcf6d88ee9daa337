/*
 * Carries out the format-independent steps of loading data into described values. A reader gives a
 * scalar to AssignScalar, or creates a pointer's target with EmplaceNamed and then fills it, and
 * calls RunAfterLoad on an instance. The type description decides which path a value takes, and
 * data that does not fit ends in a DataError.
 */
#include "engine/core/reflection/Assign.h"

#include <fmt/format.h>

#include "engine/core/reflection/TypeRegistry.h"

void AssignScalar(const Type& type, void* value, const Scalar& scalar) {
    if (const auto* plain = type.As<ScalarType>()) {
        plain->set(value, scalar);
    } else if (const auto* enumeration = type.As<EnumType>()) {
        std::int64_t number = 0;
        if (!enumeration->TryParse(ScalarToText(scalar), number)) {
            throw DataError(fmt::format("\"{}\" is not a {}", ScalarToText(scalar), type.Name()));
        }
        enumeration->set(value, number);
    } else if (const auto* wrapper = type.As<WrapperType>()) {
        // The scalar goes into the inner value that the wrapper lends, and the wrapper takes it
        // over once the callback returns.
        wrapper->write(value, [&](void* inner) { AssignScalar(wrapper->inner(), inner, scalar); });
    } else if (const auto* pointer = type.As<PointerType>(); pointer && !pointer->declaredInfo) {
        // No declaredInfo means the target's class is fixed, so it can be created without a name.
        // The earlier target is replaced before the scalar is converted.
        const auto [address, target] = pointer->emplace(value, nullptr);
        AssignScalar(*target, address, scalar);
    } else {
        throw DataError(fmt::format("expected a {}, found \"{}\"", type.Name(), ScalarToText(scalar)));
    }
}

Scalar ScalarOf(const Type& type, const void* value) {
    if (const auto* plain = type.As<ScalarType>()) return plain->get(value);
    if (const auto* enumeration = type.As<EnumType>()) return enumeration->NameOf(enumeration->get(value));
    throw DataError(fmt::format("a {} is not a plain value", type.Name()));
}

PointerType::Target EmplaceNamed(const PointerType& type, void* pointer, std::string_view className) {
    if (!type.declaredInfo) return type.emplace(pointer, nullptr);
    const ClassType* declared = type.declared ? type.declared().As<ClassType>() : nullptr;
    // The declared class itself needs no registry lookup; a different name must be found there as
    // a kind of the declared type.
    if (declared && declared->Info() == *type.declaredInfo && (className.empty() || className == declared->Name())) {
        return type.emplace(pointer, declared);
    }
    if (className.empty()) throw DataError(fmt::format("which kind of {} is not said", NameOfType(*type.declaredInfo)));
    return type.emplace(pointer, &TypeRegistry::Current().Require(className, *type.declaredInfo));
}

void RunAfterLoad(const ClassType& type, void* instance) {
    for (const auto& hook : type.afterLoad) hook(instance);
}
