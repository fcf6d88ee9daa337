/*
 * Registers the biome-marked components for reflection; the derived ones add no fields of their
 * own.
 */
#include "world/biome/BiomeComponent.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(BiomeComponent) { type.Base<Component>().Field("BiomeType", &BiomeComponent::BiomeType); }
DESCRIBE(BgFloorPlane) { type.Base<BiomeComponent>(); }
DESCRIBE(HostessView) { type.Base<BiomeComponent>(); }
