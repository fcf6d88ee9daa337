/*
 * Takes the default panel variant from BoosterSettings; VariantHolder asks for it until a mode is
 * set.
 */
#include "config/variants/AssemblyPanelVersionSystem.h"

#include "engine/core/reflection/Describe.h"
#include "framework/settings/GameSettings.h"

DESCRIBE(AssemblyPanelVersionSystem) { type.Base<GameSystem>(); }

AssemblyPanelType AssemblyPanelVersionSystem::DefaultMode() const {
    return GameSettings::GetSetting<BoosterSettings>()->GetDefaultLineMode();
}
