#pragma once

#include "world/biome/BiomeCategoryEnum.h"
#include "world/region/AIslandView.h"

// A hall of a club: as many rows as the rank has stages for, closed by the end wall.
class BiomeRegionView : public AIslandView {
    REFLECTED(BiomeRegionView);

    int IslandViewType() const override { return static_cast<int>(_biomeCategory); }
    std::vector<Ref<AssemblyLineSlot>> AssemblySlots() const override { return _slots; }
    void SetIsLastIsland(bool isLast) override { _lastIslandProps->SetActive(isLast); }
    void SetNumUnlockedSlots(int numSlots) override;
    void SetDetailsActive(bool active) override;

private:
    void FlipLastChunk(int numSlots);

    BiomeCategoryEnum _biomeCategory = BiomeCategoryEnum::Basic;
    Ref<SceneObject> _lastIslandProps;
    // One of each for every stage.
    std::vector<Ref<AssemblyLineSlot>> _slots;
    std::vector<Ref<SceneObject>> _linesVisualsSlots;
    std::vector<Ref<SceneObject>> _endPropsSlots;
    // Mirrored after an even number of rows.
    std::vector<Ref<SceneObject>> _flippableEndSlots;
    // Left out at the lowest quality.
    std::vector<Ref<SceneObject>> _details;
};
