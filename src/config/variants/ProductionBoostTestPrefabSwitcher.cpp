/*
 * Shows the object that fits the booster variant, both when a switch is announced and whenever
 * this one comes into view.
 */
#include "config/variants/ProductionBoostTestPrefabSwitcher.h"

#include "config/variants/BoosterVersionSystem.h"
#include "engine/core/reflection/Describe.h"
#include "framework/systems/Systems.h"

DESCRIBE(ProductionBoostTestPrefabSwitcher) {
    type.Base<Component>()
        .Field("GO_Boost_on", &ProductionBoostTestPrefabSwitcher::_boostOn)
        .Field("GO_Boose_off", &ProductionBoostTestPrefabSwitcher::_boostOff);
}

void ProductionBoostTestPrefabSwitcher::Start() {
    // Keep holds on to the subscription.
    Keep(Systems::Get<BoosterVersionSystem>()->OnModeSwitch.Subscribe([this](BoosterVersion now) { SetupImage(now); }));
}

void ProductionBoostTestPrefabSwitcher::OnBecameVisible() {
    // Reads the mode afresh, which also catches a change made through SetCurrentMode, as that
    // tells nobody.
    SetupImage(Systems::Get<BoosterVersionSystem>()->CurrentMode());
}

void ProductionBoostTestPrefabSwitcher::SetupImage(BoosterVersion version) {
    // Each object is compared on its own, so a value that is neither New nor Old hides both.
    _boostOn->SetActive(version == BoosterVersion::New);
    _boostOff->SetActive(version == BoosterVersion::Old);
}
