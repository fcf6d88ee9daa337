#pragma once

#include "engine/scene/Component.h"

class TransportView;

// Marks an end of the bodyguards' walk, outside the building that gets swapped.
class VaultBarPathPoint : public Component {
    REFLECTED(VaultBarPathPoint);
};

// The bodyguards' walk, in the world: from the vault at 0 to the bar at 0.5, and back by 1.
class VaultBarPath : public Component {
    REFLECTED(VaultBarPath);

    void SetVault(Ref<TransportView> view) { _vaultView = std::move(view); }
    void SetBar(Ref<TransportView> view) { _barView = std::move(view); }
    // Does nothing while an end is missing.
    void TryRefreshPath();

    // One way.
    float GetDistance() const { return glm::distance(_vaultEnd, _barEnd); }
    Vector3 GetPathPosition(float normalizedProgress) const;

private:
    Ref<TransportView> _vaultView, _barView;
    Vector3 _vaultEnd, _barEnd;
};
