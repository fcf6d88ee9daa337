/*
 * Binds the members of the field markers to names for reflection and adds no behaviour of its own.
 */
#include "world/shop/FieldMarkers.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/MeshRenderer.h"

DESCRIBE(MarrokBackgroundEnvironment) {
    type.Base<Component>().Field("productionTypeCategory", &MarrokBackgroundEnvironment::productionTypeCategory);
}
DESCRIBE(MarrokLineSlot) { type.Base<AssemblyLineSlot>().Field("dirtCover", &MarrokLineSlot::dirtCover); }
DESCRIBE(PlantsVisuals) {
    type.Base<Component>().Field("harvesterPathOverride", &PlantsVisuals::harvesterPathOverride);
}
// The distance along the curve and the harvester's direction are not described here:
// HarvesterView::Setup works them out for each plant from the path, so they hold their defaults
// until a field is set up.
DESCRIBE(PlantView) {
    type.Base<Component>()
        .Field("growStartY", &PlantView::growStartY)
        .Field("growEndY", &PlantView::growEndY)
        .Field("plantMeshFilter", &PlantView::plantMeshFilter)
        .Field("shadowMeshFilter", &PlantView::shadowMeshFilter)
        .Field("fruitMeshFilter", &PlantView::fruitMeshFilter);
}
DESCRIBE(MarrokProductionTypeVisuals) {
    type.Base<AProductionTypeVisuals>()
        .Field("plantsVisuals", &MarrokProductionTypeVisuals::plantsVisuals)
        .Field("harvester", &MarrokProductionTypeVisuals::harvester)
        .Field("rightVariant", &MarrokProductionTypeVisuals::rightVariant);
}
