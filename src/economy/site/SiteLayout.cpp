/*
 * Registers the layout records with reflection, pairing each field's text name with its member
 * pointer. The records nest: SiteLayout holds the islands, the crane and the lanes, and an island
 * holds its slots and variants, so describing SiteLayout relies on the descriptions above it.
 */
#include "economy/site/SiteLayout.h"

#include "engine/core/reflection/Describe.h"

// The compiler does not check a text name against its member, so renaming one leaves the other as
// it was.
DESCRIBE(SlotLayout) {
    type.Field("position", &SlotLayout::position)
        .Field("trainStop", &SlotLayout::trainStop)
        .Field("extraWidth", &SlotLayout::extraWidth);
}

DESCRIBE(IslandVariantData) {
    type.Field("SlotsInVariant", &IslandVariantData::SlotsInVariant)
        .Field("TotalIslandDistance", &IslandVariantData::TotalIslandDistance)
        .Field("TrackRoutePoints", &IslandVariantData::TrackRoutePoints)
        .Field("LoopStartPosition", &IslandVariantData::LoopStartPosition)
        .Field("LoopEndPosition", &IslandVariantData::LoopEndPosition);
}

DESCRIBE(IslandLayout) { type.Field("slots", &IslandLayout::slots).Field("variants", &IslandLayout::variants); }

DESCRIBE(CraneLayout) {
    type.Field("trainUnloadPosition", &CraneLayout::trainUnloadPosition)
        .Field("routePoints", &CraneLayout::routePoints)
        .Field("containerDistances", &CraneLayout::containerDistances);
}

DESCRIBE(LaneLayout) {
    type.Field("craneFL", &LaneLayout::craneFL)
        .Field("craneSL", &LaneLayout::craneSL)
        .Field("controlFirstLocal", &LaneLayout::controlFirstLocal)
        .Field("controlSecondLocal", &LaneLayout::controlSecondLocal)
        .Field("offset", &LaneLayout::offset);
}

// The one type here with a base to name; the others are plain records.
DESCRIBE(SiteLayout) {
    type.Base<Object>()
        .Field("islands", &SiteLayout::islands)
        .Field("crane", &SiteLayout::crane)
        .Field("lanes", &SiteLayout::lanes);
}
