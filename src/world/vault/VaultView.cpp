/*
 * Passes the crane's calls on to the parts of the vault that show them: the animation gets states,
 * directions, progress and cargo, the text gets the stored value, and the path gives the length of
 * the walk. The view turns the time of a move into a walking speed, and plays the burst of cash
 * itself. The floater exists only between OnEnable and OnDisable.
 */
#include "world/vault/VaultView.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/ParticleSystem.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "world/assets/AssetContainer.h"
#include "world/audio/BrintAudioSystem.h"
#include "world/bar/BarTransportView.h"
#include "world/biome/LurvanAssetsSettings.h"
#include "world/buildings/VaultVisuals.h"
#include "world/floaters/LurvanCurrencyFloater.h"
#include "world/props/CargoLabel.h"
#include "world/vault/VaultAnimation.h"
#include "world/vault/VaultBarPath.h"

DESCRIBE(VaultView) {
    type.Base<TransportView>()
        .Field("vaultValueText", &VaultView::_vaultValueText)
        .Field("emitterTransform", &VaultView::_emitterTransform)
        .Field("moneyParticles", &VaultView::_moneyParticles)
        .Field("vaultAnimation", &VaultView::_vaultAnimation)
        .Field("vaultBarPath", &VaultView::_vaultBarPath)
        .Field("shipCargoSound", &VaultView::_shipCargoSound);
}

void VaultView::OnEnable() {
    // Built before the base class is enabled and dropped after it is disabled, so the floater is
    // there for whatever the base does in between.
    _floater.emplace(&Node(), AssetContainer::GetAssetByComponentType<LurvanCurrencyFloater>());
    TransportView::OnEnable();
}

void VaultView::OnDisable() {
    TransportView::OnDisable();
    _floater.reset();
}

void VaultView::SetBuildingVisuals(BiomeCategoryEnum biome) {
    // The animation gets the same biome as the building, so both change together.
    PlaceBuildingVisuals(GameSettings::GetSetting<LurvanAssetsSettings>()->GetVaultVisuals(biome));
    _vaultAnimation->Init(biome);
    _vaultValueText->Reset();
}

void VaultView::SetVault(const Ref<BarTransportView>& bar) {
    _vaultBarPath->SetVault(this);
    _vaultBarPath->SetBar(bar);
    // Both ends must be set first, as a refresh with one missing leaves the path as it was.
    RefreshVaultBarPath();
}

void VaultView::RefreshVaultBarPath() { _vaultBarPath->TryRefreshPath(); }

void VaultView::SetMaxWorkers(int maxWorkers) { _vaultAnimation->SetMaxBodyguards(maxWorkers); }

void VaultView::SetWorkers(int workers) { _vaultAnimation->SetNumOfBodyguards(workers); }

void VaultView::SetWarehouseValue(BigValue value) { _vaultValueText->SetText(value); }

void VaultView::ShipCargo(BigValue cargo, float multiplier) {
    // The visual effects are skipped while the vault is out of sight, but the sound below is
    // requested either way. Past this check the floater must exist, so the view has to be enabled.
    if (IsRendererVisible()) {
        // The last value marks a boosted shipment: a multiplier of 1 is plain, 2 is marked.
        _floater->Emit({_emitterTransform->Position(), cargo, multiplier > 1});
        _moneyParticles->Play();
    }
    Systems::Get<BrintAudioSystem>()->Play(_shipCargoSound, false, _emitterTransform);
}

void VaultView::SetState(CraneStatus state, int index) {
    // Taps are taken in this one state and refused in the others.
    SetIsTapInteractive(state == CraneStatus::Davo);
    _vaultAnimation->SetState(state, index);
}

void VaultView::SetDirection(CraneDirection direction, int index) { _vaultAnimation->SetDirection(direction, index); }

void VaultView::SetStateProgress(float progress, int index) { _vaultAnimation->SetStateProgress(progress, index); }

void VaultView::SetCargo(int index, BigValue value) { _vaultAnimation->SetCargo(index, value); }

void VaultView::SetMoveStageTime(float time) {
    // A distance of 6 covered in 3 seconds gives a speed of 2. A time of zero or less keeps the
    // speed as it was and avoids a division by zero. The distance is read at this call, so the
    // path must be laid beforehand.
    if (time > 0) _vaultAnimation->SetBodyguardAnimationSpeed(_vaultBarPath->GetDistance() / time);
}
