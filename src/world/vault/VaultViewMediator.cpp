/*
 * Prepares the vault's view before the shared crane mediator fills it, and frames the camera
 * between two pieces of the screen layout.
 */
#include "world/vault/VaultViewMediator.h"

#include "engine/app/Screen.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "ui/screen/ScreenAreaSystem.h"
#include "world/buildings/FactoryBuildingVisuals.h"
#include "world/vault/VaultView.h"

float VaultViewMediator::FramingHeight() const {
    // The midpoint between the two pivots as a share of the screen's height: 1200 pixels on a
    // screen 2000 high gives 0.6.
    return Systems::Get<ScreenAreaSystem>()->GetPointBetweenPivots(PivotPlacement::CraneOverview,
                                                                   PivotPlacement::TopHud, 0.5f) /
           Screen::Size().y;
}

void VaultViewMediator::SetMediatorData() {
    const Ref<VaultView> vault = _typedView.As<VaultView>();
    vault->SetBuildingVisuals(BiomeOf(*_data->Site));
    // The data must be a VaultViewData here, since the plain crane data has no bar.
    vault->SetVault(_data.As<VaultViewData>()->Bar);
    AssemblyCraneMediator::SetMediatorData();
    // The path holds copies of positions, so it is read again when building visuals are updated.
    // The listener holds its own reference to the vault and lasts as long as the bindings do.
    _bindings += EventsManager::AddListener<BuildingVisualsUpdatedGameEvent>([vault] { vault->RefreshVaultBarPath(); });
}
