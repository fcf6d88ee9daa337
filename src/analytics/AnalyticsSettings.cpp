/*
 * Registers the nested credential pair and the setting that holds one pair for Android and one for
 * iOS with reflection, field by field.
 */
#include "analytics/AnalyticsSettings.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(AnalyticsSettings::DevToDevConfig) {
    type.Field("appKey", &AnalyticsSettings::DevToDevConfig::appKey)
        .Field("secretKey", &AnalyticsSettings::DevToDevConfig::secretKey);
}

DESCRIBE(AnalyticsSettings) {
    type.Base<ASetting>()
        .Field("DevToDevAndroidConfig", &AnalyticsSettings::DevToDevAndroidConfig)
        .Field("DevToDevIOSConfig", &AnalyticsSettings::DevToDevIOSConfig);
}
