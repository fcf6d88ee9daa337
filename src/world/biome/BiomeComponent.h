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

class HostessView : public BiomeComponent {
    REFLECTED(HostessView);
};
