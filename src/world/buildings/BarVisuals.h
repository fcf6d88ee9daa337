/*
 * Declares a building visual that keeps a pooled bartender beside its building and tells listeners
 * when a new building is finished.
 */
#pragma once

#include "engine/core/rx/Event.h"
#include "world/biome/BiomeCategoryEnum.h"
#include "world/buildings/FactoryBuildingVisuals.h"

class BartenderView;

// The bar's building, with its bartender.
class BarVisuals : public FactoryBuildingVisuals {
    REFLECTED(BarVisuals);

    // Picks the bartender when a building is finished; a later change waits for the next.
    BiomeCategoryEnum BiomeType = BiomeCategoryEnum::Basic;
    Event<> OnVisualsChanged;

private:
    void Clear() override;
    void Reveal(const TweenSequence& sequence) override;
    void OnBuildFinished(bool animated) override;
    bool PoolsBuildings() const override { return false; }
    void SetBartender();

    Ref<BartenderView> _bartender;
};
