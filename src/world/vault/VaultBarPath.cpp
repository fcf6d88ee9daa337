/*
 * Reads the two ends of the walk from the vault's and the bar's views and keeps them as plain
 * positions, from which the distance and the points along the way are worked out. Moved ends count
 * only after another refresh.
 */
#include "world/vault/VaultBarPath.h"

#include "engine/core/reflection/Describe.h"
#include "world/elements/TransportView.h"

DESCRIBE(VaultBarPathPoint) { type.Base<Component>(); }

DESCRIBE(VaultBarPath) { type.Base<Component>(); }

void VaultBarPath::TryRefreshPath() {
    if (!_vaultView || !_barView) return;
    const Ref<VaultBarPathPoint> vault = _vaultView->GetVaultBarPathPoint();
    const Ref<VaultBarPathPoint> bar = _barView->GetVaultBarPathPoint();
    if (!vault || !bar) return;
    // Both points are known by now, so the two ends change together or not at all.
    _vaultEnd = vault->Node().Position();
    _barEnd = bar->Node().Position();
    // Levels the walk at the vault's height, so the distance is purely horizontal.
    _barEnd.y = _vaultEnd.y;
}

Vector3 VaultBarPath::GetPathPosition(float normalizedProgress) const {
    // Progress 0.25 gives 0.5, halfway out; 0.75 gives 1.5, which folds back to 0.5, halfway home.
    return Math::Lerp(_vaultEnd, _barEnd, Math::PingPong(normalizedProgress * 2, 1));
}
