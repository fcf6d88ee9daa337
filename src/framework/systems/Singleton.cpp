#include "framework/systems/Singleton.h"

#include "engine/core/Content.h"
#include "framework/systems/Systems.h"

std::shared_ptr<Object> LoadSingletonAsset(const ClassType& type) {
    if (Systems::ApplicationIsQuitting()) return nullptr;
    if (!Content::Exists(type.Name() + ".json")) throw DataError(type.Name() + " is missing in resources");
    return Content::LoadObject(type.Name(), type);
}
