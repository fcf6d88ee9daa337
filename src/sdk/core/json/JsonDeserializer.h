#pragma once

#include "engine/core/reflection/Type.h"
#include "sdk/core/json/PropertyTree.h"

namespace Helvanta {

// Whether the text "null", quoted or not, clears a string or is its value.
enum class StringNullTreatment { Default, NullToString };

// Fills described values from a PropertyTree. A leaf that does not parse is logged and the rest is still read.
// A type tag counts only if it names a registered class that fits the declared one.
namespace JsonDeserializer {

// Keys without a field are passed over. Throws DataError where a structure cannot become the declared type.
void DeserializeFromPropertyTree(const Type& type, void* value, const PropertyTree& tree,
                                 StringNullTreatment nullTreatment = StringNullTreatment::Default);

// A new object of the tagged class, or else of the requested one.
std::shared_ptr<Object> CreateFromPropertyTree(const ClassType& requested, const PropertyTree& tree);

// Changes a live object and the objects inside it, keeping their identity, and tells those that ask to be told.
// A null puts a field back to the value that a new object has.
void UpdateInPlace(Object& object, const PropertyTree& tree);

}  // namespace JsonDeserializer
}  // namespace Helvanta
