#include "world/buildings/BuildingAnchors.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(DanceStageAnchors) {
    type.Base<Component>()
        .Field("DancerAnchor", &DanceStageAnchors::DancerAnchor)
        .Field("TableAnchor", &DanceStageAnchors::TableAnchor)
        .Field("ClientAnchors", &DanceStageAnchors::ClientAnchors);
}

DESCRIBE(BarAnchors) { type.Base<Component>().Field("BartenderAnchor", &BarAnchors::BartenderAnchor); }

DESCRIBE(VaultAnchors) { type.Base<Component>().Field("Door", &VaultAnchors::Door); }
