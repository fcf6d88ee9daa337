#pragma once

#include "world/biome/BiomeCategoryEnum.h"
#include "world/buildings/FactoryBuildingVisuals.h"

// The vault's building. It shuts its door and slides away; the next slides in and opens up.
class VaultVisuals : public FactoryBuildingVisuals {
    REFLECTED(VaultVisuals);

    BiomeCategoryEnum BiomeType = BiomeCategoryEnum::Basic;

private:
    void Clear() override;
    void Hide(const TweenSequence& sequence) override;
    void Reveal(const TweenSequence& sequence) override;
    void OnBuildFinished(bool animated) override;
    bool PoolsBuildings() const override { return false; }

    // The door of the building shown, if it has one.
    Ref<SceneObject> FindDoor() const;
    static Tween TurnDoor(SceneObject& door, float degrees, float seconds);
    Vector3 HiddenPosition() const;

    // Set once it has begun to open.
    Ref<SceneObject> _door;
};
