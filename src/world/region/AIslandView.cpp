/*
 * Collects where the train stops for each slot, in the order of AssemblySlots, so an index means
 * the same in both lists.
 */
#include "world/region/AIslandView.h"

#include "engine/core/reflection/Describe.h"
#include "world/region/AssemblyLineSlot.h"

DESCRIBE(AIslandView) { type.Base<View>(); }

std::vector<Vector3> AIslandView::GetSlotsPositions() const {
    std::vector<Vector3> positions;
    for (const Ref<AssemblyLineSlot>& slot : AssemblySlots()) positions.push_back(slot->StopPosition());
    return positions;
}
