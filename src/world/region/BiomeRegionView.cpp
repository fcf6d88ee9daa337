/*
 * Fits the hall to a number of rows: it shows that many slots and line visuals, moves the end
 * props to the last row and mirrors the flippable chunks. Each call sets the whole state, so
 * counts may come in any order.
 */
#include "world/region/BiomeRegionView.h"

#include "engine/core/reflection/Describe.h"
#include "world/region/AssemblyLineSlot.h"

DESCRIBE(BiomeRegionView) {
    using Self = BiomeRegionView;
    type.Base<AIslandView>()
        .Field("lastIslandProps", &Self::_lastIslandProps)
        .Field("biomeCategory", &Self::_biomeCategory)
        .Field("slots", &Self::_slots)
        .Field("endPropsSlots", &Self::_endPropsSlots)
        .Field("flippableEndSlots", &Self::_flippableEndSlots)
        .Field("linesVisualsSlots", &Self::_linesVisualsSlots)
        .Field("details", &Self::_details);
}

void BiomeRegionView::SetDetailsActive(bool active) {
    for (const Ref<SceneObject>& detail : _details) detail->SetActive(active);
}

void BiomeRegionView::SetNumUnlockedSlots(int numSlots) {
    for (int i = 0; i < std::ssize(_slots); ++i) _slots[i]->Node().SetActive(i < numSlots);
    for (int i = 0; i < std::ssize(_linesVisualsSlots); ++i) _linesVisualsSlots[i]->SetActive(i < numSlots);

    // With four end slots, 0 rows give index 0 and 6 rows give index 3. The list must not be
    // empty, as no index is valid then.
    const int last = Math::Clamp(numSlots - 1, 0, static_cast<int>(_endPropsSlots.size()) - 1);
    _lastIslandProps->SetPosition(_endPropsSlots.at(last)->Position());
    FlipLastChunk(numSlots);
}

void BiomeRegionView::FlipLastChunk(int numSlots) {
    for (const Ref<SceneObject>& chunk : _flippableEndSlots) {
        const Vector3 scale = chunk->LocalScale();
        // Only the sign changes, so repeated calls do not flip back: a z of -2 becomes 2 for three
        // rows and stays -2 for four.
        chunk->SetLocalScale({scale.x, scale.y, std::copysign(scale.z, numSlots % 2 == 1 ? 1.0f : -1.0f)});
    }
}
