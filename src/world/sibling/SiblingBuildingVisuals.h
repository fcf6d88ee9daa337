#pragma once

#include "world/buildings/FactoryBuildingVisuals.h"

// The sibling layer's barn and shop: buildings by level like any other, with a category that content carries.
class BarnBuildingVisuals : public FactoryBuildingVisuals {
    REFLECTED(BarnBuildingVisuals);

    int productionTypeCategory = 0;
};

class ShopBuildingVisuals : public FactoryBuildingVisuals {
    REFLECTED(ShopBuildingVisuals);

    int productionTypeCategory = 0;
    bool isMars = false;
};
