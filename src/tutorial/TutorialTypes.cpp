#include "tutorial/TutorialTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "tutorial/TutorialSettings.h"
#include "tutorial/TutorialSystem.h"

void RegisterTutorialTypes(TypeRegistry& types) {
    types.Add<TutorialSettings>();
    types.Add<TutorialSystem>();
}
