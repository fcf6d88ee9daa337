#include "ads/AdsTypes.h"

#include "engine/core/reflection/TypeRegistry.h"

void RegisterAdsTypes(TypeRegistry& types) {
    // Components, settings and whatever else content names.
}
