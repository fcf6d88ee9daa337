#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection/Type.h"
#include "sdk/core/json/JsonMarkers.h"

namespace Helvanta {

// Writes a described value as compact JSON: the fields of the most derived class first, enums as numbers.
namespace JsonSerializer {

// Fields with any of the skipped flags are left out.
std::string Serialize(const Type& type, const void* value, unsigned skippedFlags = 0);
std::vector<const Field*> GetSerializableFields(const ClassType& type, unsigned skippedFlags = 0);

// Stores the object's GenericObject fields in the provider's data, from where they are written.
void FillGenericDataForObject(IGenericDataProvider& provider, const Object& object);

}  // namespace JsonSerializer

// Generic data in the flat form of older configurations.
struct LegacyGenericDataNode {
    std::string path;
    std::string type;
    std::string value;
};
std::shared_ptr<PropertyTree> ConvertLegacyGenericDataToContainer(const std::vector<LegacyGenericDataNode>& nodes);

}  // namespace Helvanta
