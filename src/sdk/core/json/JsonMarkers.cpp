/*
 * Both lookups use the tree that the provider's GenericData returns; one only finds, the other
 * adds what is lacking.
 */
#include "sdk/core/json/JsonMarkers.h"

#include "sdk/core/json/PropertyTree.h"

namespace Helvanta {

std::shared_ptr<PropertyTree> IGenericDataProvider::GetGenericData(std::string_view path) const {
    return GenericData().FindPropertyTree(path);
}

std::shared_ptr<PropertyTree> IGenericDataProvider::GetOrCreateGenericData(std::string_view path) {
    return GenericData().GetOrAddPropertyTree(path);
}

}  // namespace Helvanta
