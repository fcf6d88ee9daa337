/*
 * Shows as much of a field as is unlocked by switching lists of slots and decorations, and moves
 * the closing props to the end slot that matches. One setter decides whether those props show and
 * the other where they stand, so the two may be called in either order.
 */
#include "world/sibling/FieldView.h"

#include "engine/core/reflection/Describe.h"
#include "world/region/AssemblyLineSlot.h"

namespace MarrokScripts::View {

DESCRIBE(FieldView) {
    using F = FieldView;
    type.Base<AIslandView>()
        .Field("lastIslandProps", &F::lastIslandProps)
        .Field("marrokViewType", &F::marrokViewType)
        .Field("slots", &F::slots)
        .Field("endPropsSlots", &F::endPropsSlots)
        .Field("linesVisualsSlots", &F::linesVisualsSlots);
}

void FieldView::SetIsLastIsland(bool isLast) {
    AIslandView::SetIsLastIsland(isLast);
    if (lastIslandProps) lastIslandProps->SetActive(isLast);
}

void FieldView::SetNumUnlockedSlots(int numSlots) {
    // Slots and decorations are walked separately, so the lists may differ in length.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i]) slots[i]->Node().SetActive(static_cast<int>(i) < numSlots);
    }
    for (std::size_t i = 0; i < linesVisualsSlots.size(); ++i) {
        if (linesVisualsSlots[i]) linesVisualsSlots[i]->SetActive(static_cast<int>(i) < numSlots);
    }
    // There is at least one end slot.
    const int last = static_cast<int>(endPropsSlots.size()) - 1;
    // With 4 end slots, 3 unlocked slots give index 2, none gives 0, and 6 stop at 3.
    const int k = std::clamp(numSlots - 1, 0, last);
    if (lastIslandProps && k >= 0 && endPropsSlots[k]) lastIslandProps->SetPosition(endPropsSlots[k]->Position());
}

}  // namespace MarrokScripts::View
