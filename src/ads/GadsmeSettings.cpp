/*
 * Describes two settings fields to the reflection system, under their C++ names.
 */
#include "ads/GadsmeSettings.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(GadsmeSettings) {
    type.Base<ASetting>()
        .Field("enable", &GadsmeSettings::enable)
        .Field("AllowGadsmeAdsABTest", &GadsmeSettings::AllowGadsmeAdsABTest);
}
