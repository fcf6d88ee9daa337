#pragma once

#include <string>

#include "framework/settings/ASetting.h"

// The player-analytics vendor's project credentials. They are content, empty unless the content names them, and
// never logged.
class AnalyticsSettings : public ASetting {
    REFLECTED(AnalyticsSettings);

    struct DevToDevConfig {
        REFLECTED_RECORD(DevToDevConfig);

        DevToDevConfig() = default;
        DevToDevConfig(std::string appKey, std::string secretKey)
            : appKey(std::move(appKey)), secretKey(std::move(secretKey)) {}
        const std::string& AppKey() const { return appKey; }
        const std::string& SecretKey() const { return secretKey; }

        std::string appKey;
        std::string secretKey;
    };

    DevToDevConfig DevToDevAndroidConfig;
    DevToDevConfig DevToDevIOSConfig;
};
