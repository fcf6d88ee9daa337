/*
 * Registers the anchor components' fields by name; the bar's and the stage's visuals look these
 * components up in their building to place figures and set the emblem.
 */
#include "world/buildings/BuildingAnchors.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/MeshRenderer.h"

DESCRIBE(DanceStageAnchors) {
    type.Base<Component>()
        .Field("DancerAnchor", &DanceStageAnchors::DancerAnchor)
        .Field("TableAnchor", &DanceStageAnchors::TableAnchor)
        .Field("ClientAnchors", &DanceStageAnchors::ClientAnchors)
        .Field("Emblem", &DanceStageAnchors::Emblem);
}

DESCRIBE(BarAnchors) { type.Base<Component>().Field("BartenderAnchor", &BarAnchors::BartenderAnchor); }

DESCRIBE(VaultAnchors) { type.Base<Component>().Field("Door", &VaultAnchors::Door); }
