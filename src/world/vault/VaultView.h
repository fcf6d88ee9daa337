/*
 * Joins two roles in one object: a building in the scene, through TransportView, and the face of
 * the cranes, through IAssemblyCraneView. The owner gives it a building and a bar first; after
 * that the crane's logic drives it through the interface without knowing of bodyguards or paths.
 */
#pragma once

#include <optional>

#include "world/biome/BiomeCategoryEnum.h"
#include "world/elements/TransportView.h"
#include "world/floaters/GenericFloater.h"
#include "world/vault/IAssemblyCraneView.h"

class BarTransportView;
class CargoLabel;
class VaultAnimation;
class VaultBarPath;

// A site's cranes as the player sees them: the vault, its bodyguards, and the cash that bursts from it.
class VaultView : public TransportView, public IAssemblyCraneView {
    REFLECTED(VaultView);

    void SetBuildingVisuals(BiomeCategoryEnum biome);
    // Lays the bodyguards' walk to that bar.
    void SetVault(const Ref<BarTransportView>& bar);
    // Must be called again when the buildings change, because the path keeps copies of its end
    // positions.
    void RefreshVaultBarPath();

    void SetMaxWorkers(int maxWorkers) override;
    void SetWorkers(int workers) override;
    // The crane's level is shown as the level of the building.
    void SetCraneLevel(int value) override { SetBuildingLevel(value); }
    void SetWarehouseValue(BigValue value) override;
    void ShipCargo(BigValue cargo, float multiplier) override;
    void Reset() override { ResetBuilding(); }

    void SetState(CraneStatus state, int index) override;
    void SetDirection(CraneDirection direction, int index) override;
    void SetStateProgress(float progress, int index) override;
    void SetCargo(int index, BigValue value) override;
    // The time is for one way between vault and bar.
    void SetMoveStageTime(float time) override;

    Vector3 ZoomCameraOffset() const override { return _zoomCameraOffset; }

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<CargoLabel> _vaultValueText;
    Ref<SceneObject> _emitterTransform;
    Ref<ParticleSystem> _moneyParticles;
    Ref<VaultAnimation> _vaultAnimation;
    Ref<VaultBarPath> _vaultBarPath;
    // Passed by name to the audio system, which plays it at the emitter.
    std::string _shipCargoSound;

    // Empty while the view is disabled.
    std::optional<GenericFloater> _floater;
};
