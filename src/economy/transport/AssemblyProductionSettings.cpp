/*
 * Lets settings data replace the default of 0.5 under the name craneShippingProgress.
 */
#include "economy/transport/AssemblyProductionSettings.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(AssemblyProductionSettings) {
    type.Base<ASetting>().Field("craneShippingProgress", &AssemblyProductionSettings::_craneShippingProgress);
}
