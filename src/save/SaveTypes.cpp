#include "save/SaveTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "save/SaveSettings.h"
#include "save/SaveSystem.h"

void RegisterSaveTypes(TypeRegistry& types) {
    types.Add<SaveSystem>();
    types.Add<SaveSettings>();
}
