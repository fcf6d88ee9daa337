#pragma once

#include "engine/core/reflection/DeepCopy.h"

namespace ObjectExtensions {

// A deep copy of the described fields: what was shared stays shared among the copies, and listeners stay behind.
// An Object comes back as a unique_ptr to its run-time class, anything else by value.
template <class T>
auto Copy(const T& original) {
    return DeepCopy(original);
}

}  // namespace ObjectExtensions
