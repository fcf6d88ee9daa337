/*
 * Describes the barn's and shop's own fields for reflection, on top of those of
 * FactoryBuildingVisuals; content must use these names.
 */
#include "world/sibling/SiblingBuildingVisuals.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(BarnBuildingVisuals) {
    type.Base<FactoryBuildingVisuals>().Field("productionTypeCategory", &BarnBuildingVisuals::productionTypeCategory);
}

DESCRIBE(ShopBuildingVisuals) {
    type.Base<FactoryBuildingVisuals>()
        .Field("productionTypeCategory", &ShopBuildingVisuals::productionTypeCategory)
        .Field("isMars", &ShopBuildingVisuals::isMars);
}
