#pragma once

#include "engine/scene/Component.h"
#include "world/biome/BiomeCategoryEnum.h"

// A component whose template is looked up by biome.
class BiomeComponent : public Component {
    REFLECTED(BiomeComponent);

    BiomeCategoryEnum BiomeType = BiomeCategoryEnum::Basic;
};

// The ground that a club stands on.
class BgFloorPlane : public BiomeComponent {
    REFLECTED(BgFloorPlane);
};

// Where a stage keeps its hostess, marked with the club the stage stands in.
class HostessView : public BiomeComponent {
    REFLECTED(HostessView);
};
