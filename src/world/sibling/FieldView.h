#pragma once

#include "world/region/AIslandView.h"

namespace MarrokScripts::View {

// The sibling layer's island: a field with a row of line slots, their decorations, and the props that close the last
// field. It has no lock look, no variants and no world canvases.
class FieldView : public AIslandView {
    REFLECTED(FieldView);

    int IslandViewType() const override { return marrokViewType; }
    std::vector<Ref<AssemblyLineSlot>> AssemblySlots() const override { return slots; }
    void SetIsLastIsland(bool isLast) override;
    // The first n slots and their decorations show; the end props move to the n-th end slot.
    void SetNumUnlockedSlots(int numSlots) override;
    // A field registers no tutorial elements.
    std::vector<Ref<SceneObject>> GetRegisteredElements() const { return {}; }

    Ref<SceneObject> lastIslandProps;
    int marrokViewType = 0;
    std::vector<Ref<AssemblyLineSlot>> slots;
    std::vector<Ref<SceneObject>> endPropsSlots;
    std::vector<Ref<SceneObject>> linesVisualsSlots;
};

}  // namespace MarrokScripts::View
