/*
 * Counts nested holders, so that Locked fires only on the step from 0 to 1 and Unlocked only from
 * 1 to 0.
 */
#include "sdk/core/collections/Semaphore.h"

#include "sdk/core/system/Exceptions.h"

namespace Helvanta {

void Semaphore::Raise() {
    if (++_value == 1) Locked();
}

void Semaphore::Release() {
    if (_value == 0)
        return Exceptions::Throw(std::logic_error("Semaphore exception: Value is 0 when trying to release"));
    if (--_value == 0) Unlocked();
}

}  // namespace Helvanta
