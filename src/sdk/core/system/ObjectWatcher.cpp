/*
 * Describes ObjectWatcher to the reflection system as a Component.
 */
#include "sdk/core/system/ObjectWatcher.h"

#include "engine/core/reflection/Describe.h"

namespace Helvanta {

DESCRIBE(ObjectWatcher) { type.Base<Component>(); }

}  // namespace Helvanta
