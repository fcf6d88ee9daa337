#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Spline.h"

// The geometry that decides income, as plain data for the model and the views alike. See docs/economy.md.

// One line's place, in island space.
struct SlotLayout {
    REFLECTED_RECORD(SlotLayout);

    // Where the line stands, and where the train stops for it.
    Vector3 position{};
    Vector3 trainStop{};
    // Moves this stop and all later ones along the main axis, for a line that needs more room.
    float extraWidth = 0;
};

// An island while it shows a certain number of lines.
struct IslandVariantData {
    REFLECTED_RECORD(IslandVariantData);

    int SlotsInVariant = 0;
    // Its length along the main axis.
    float TotalIslandDistance = 0;
    // The loop at its far end, for a train that cannot turn on the spot.
    std::vector<SplinePoint> TrackRoutePoints;
    Vector3 LoopStartPosition{};
    Vector3 LoopEndPosition{};
};

struct IslandLayout {
    REFLECTED_RECORD(IslandLayout);

    std::vector<SlotLayout> slots;
    // By rising number of slots.
    std::vector<IslandVariantData> variants;
};

// The cranes' end of the track, in site space.
struct CraneLayout {
    REFLECTED_RECORD(CraneLayout);

    Vector3 trainUnloadPosition{};
    // What the track passes between there and the first line.
    std::vector<SplinePoint> routePoints;
    // From the warehouse to each place on the ship; only their ratios count, and the last serves all further places.
    std::vector<Vector3> containerDistances;
};

// The shape of the waiters' two lanes.
struct LaneLayout {
    REFLECTED_RECORD(LaneLayout);

    // The curve's handles at the drop-off, and at each stop.
    Vector3 craneFL{15, 0, 15};
    Vector3 craneSL{0, 0, -5};
    Vector3 controlFirstLocal{-25, 0, 0};
    Vector3 controlSecondLocal{25, 0, 0};
    // From a stop to the return lane; the outbound lane lies opposite.
    Vector3 offset{0, 0, -5};
};

class SiteLayout : public Object {
    REFLECTED(SiteLayout);

    // One for each of the site's islands.
    std::vector<IslandLayout> islands;
    CraneLayout crane;
    LaneLayout lanes;
};
