#pragma once

#include "economy/boosters/BoosterSettings.h"
#include "engine/scene/Component.h"

// Shows one of two objects in the world, by the variant of the production booster.
class ProductionBoostTestPrefabSwitcher : public Component {
    REFLECTED(ProductionBoostTestPrefabSwitcher);

protected:
    void Start() override;
    void OnBecameVisible() override;

private:
    void SetupImage(BoosterVersion version);

    Ref<SceneObject> _boostOn;
    Ref<SceneObject> _boostOff;
};
