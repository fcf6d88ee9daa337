#pragma once

#include "engine/core/reflection/Type.h"

// Steps that every reader of data shares, whatever its format. They throw DataError.

// Sets a scalar or an enum, also behind a wrapper or an optional.
void AssignScalar(const Type& type, void* value, const Scalar& scalar);
// The value of a scalar, or an enum's name.
Scalar ScalarOf(const Type& type, const void* value);
// Gives the pointer a new target of the named class; of the declared one if the name is empty.
PointerType::Target EmplaceNamed(const PointerType& type, void* pointer, std::string_view className);
void RunAfterLoad(const ClassType& type, void* instance);
