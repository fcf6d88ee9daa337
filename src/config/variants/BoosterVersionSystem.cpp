/*
 * Takes the default variant of the booster's offer from BoosterSettings and answers questions that
 * depend on the current one.
 */
#include "config/variants/BoosterVersionSystem.h"

#include "engine/core/reflection/Describe.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"

DESCRIBE(BoosterVersionSystem) { type.Base<GameSystem>(); }

BoosterVersion BoosterVersionSystem::DefaultMode() const {
    return GameSettings::GetSetting<BoosterSettings>()->GetDefaultGlobalMode();
}

const std::string& BoosterVersionSystem::CurrentAdBoostWindowName() const {
    // Looks the name up by the current mode on each call, so it follows a switch without being
    // told.
    return GameSettings::GetSetting<BoosterSettings>()->GetAdBoostWindowPrefabName(CurrentMode());
}

bool BoosterVersionSystem::GetCurrentBottomHudBoosterVersion() {
    return Systems::Get<BoosterVersionSystem>()->CurrentMode() == BoosterVersion::New;
}
