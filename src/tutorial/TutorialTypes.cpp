#include "tutorial/TutorialTypes.h"

#include "engine/core/reflection/TypeRegistry.h"

void RegisterTutorialTypes(TypeRegistry& types) {
    // Components, settings and whatever else content names.
}
