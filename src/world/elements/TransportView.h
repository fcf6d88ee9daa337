#pragma once

#include "world/elements/LurvanElementView.h"

class BuildingVisualsAnimation;
class FactoryBuildingVisuals;
class ParticleSystem;
class VaultBarPathPoint;

// What the bar and the vault share: a building of the site's biome, and the warning that they are too slow.
class TransportView : public LurvanElementView, public IUpgradeTooltipsView {
    REFLECTED(TransportView);

    void SetUpgradeRequireBadgeState(bool state) override { _upgradeRequiredIndicator->SetActive(state); }
    void SetUpgradeRequiredTooltipState(bool state) override { _upgradeTooltip->SetActive(state); }
    bool GetUpgradeRequiredBadgeState() const override { return _upgradeRequiredIndicator->ActiveSelf(); }
    bool GetUpgradeRequiredTooltipState() const override { return _upgradeTooltip->ActiveSelf(); }

    // This end of the bodyguards' walk; empty without a building.
    Ref<VaultBarPathPoint> GetVaultBarPathPoint() const;

protected:
    void OnDisable() override;

    // Takes the place of those of the club that this view stood in before.
    void PlaceBuildingVisuals(const Ref<FactoryBuildingVisuals>& original);
    void SetBuildingLevel(int level);
    void ResetBuilding();

    Vector3 _zoomCameraOffset;
    Ref<BuildingVisualsAnimation> _buildingVisualsAnimation;

private:
    Ref<SceneObject> _visualsParent;
    Ref<SceneObject> _upgradeRequiredIndicator;
    Ref<SceneObject> _upgradeTooltip;
    Ref<ParticleSystem> _upgradeParticles;
    std::string _upgradeNormalSound = "upgrade_factory_normal";

    Ref<FactoryBuildingVisuals> _visualsTemplate;
    int _currentLevel = 0;
};
