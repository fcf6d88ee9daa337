/*
 * Keeps a building's visuals, its level and the upgrade warnings together for a transport element.
 * PlaceBuildingVisuals swaps the visuals through a pool, and SetBuildingLevel then passes levels
 * on to them and to the label. Disabling the view forgets the level and hides the warnings, but
 * keeps the visuals for the next placing to replace.
 */
#include "world/elements/TransportView.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/ParticleSystem.h"
#include "framework/pools/ExtensionMethodsPoolManager.h"
#include "framework/systems/Systems.h"
#include "world/audio/BrintAudioSystem.h"
#include "world/buildings/BuildingVisualsAnimation.h"
#include "world/buildings/FactoryBuildingVisuals.h"
#include "world/vault/VaultBarPath.h"

DESCRIBE(TransportView) {
    type.Base<LurvanElementView>()
        .Field("visualsParent", &TransportView::_visualsParent)
        .Field("upgradeRequiredIndicator", &TransportView::_upgradeRequiredIndicator)
        .Field("upgradeTooltip", &TransportView::_upgradeTooltip)
        .Field("upgradeParticles", &TransportView::_upgradeParticles)
        .Field("upgradeNormalSound", &TransportView::_upgradeNormalSound)
        .Field("zoomCameraOffset", &TransportView::_zoomCameraOffset);
}

void TransportView::OnDisable() {
    LurvanElementView::OnDisable();
    if (_buildingVisualsAnimation) _buildingVisualsAnimation->Disable();
    // Zero means that no level has been shown yet, so the first one set after this plays no sound.
    _currentLevel = 0;
    // The setters use these objects unchecked, so a view without them must be caught here.
    if (_upgradeRequiredIndicator) SetUpgradeRequireBadgeState(false);
    if (_upgradeTooltip) SetUpgradeRequiredTooltipState(false);
}

Ref<VaultBarPathPoint> TransportView::GetVaultBarPathPoint() const {
    return _visualsParent->GetComponentInChildren<VaultBarPathPoint>(true);
}

void TransportView::PlaceBuildingVisuals(const Ref<FactoryBuildingVisuals>& original) {
    // Emptied first, so the view holds no old visuals if the pool gives none below.
    if (const auto previous = std::exchange(_buildingVisualsAnimation, {})) {
        previous->Disable();
        // Visuals that came with the view, not from a pool of ours, have no pool to go back to.
        if (_visualsTemplate)
            ExtensionMethodsPoolManager::Recycle(previous, _visualsTemplate);
        else
            previous->Node().Destroy();
    }
    // Only replaced now, because the old visuals had to go back to the pool of the old template.
    _visualsTemplate = original;
    if (const auto visuals = ExtensionMethodsPoolManager::GetPoolObject(original, _visualsParent)) {
        visuals->SetUpgradeParticles(_upgradeParticles);
        _buildingVisualsAnimation = visuals->GetComponent<BuildingVisualsAnimation>();
    }
}

void TransportView::SetBuildingLevel(int level) {
    const int previous = std::exchange(_currentLevel, level);
    // Going from 3 to 4 plays the sound; from 0 to 4, from 4 to 4 or from 4 to 3 does not.
    if (previous != 0 && level > previous) Systems::Get<BrintAudioSystem>()->Play(_upgradeNormalSound);
    ShowLevel(level);
    if (_buildingVisualsAnimation) _buildingVisualsAnimation->SetLevel(level);
}

void TransportView::ResetBuilding() {
    if (_buildingVisualsAnimation) _buildingVisualsAnimation->Reset();
}
