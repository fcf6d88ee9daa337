#include "backend/plugins/SupportSettings.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(SupportSettings) {
    type.Base<ASetting>()
        .Field("Email", &SupportSettings::Email)
        .Field("SubscriptionsPage", &SupportSettings::SubscriptionsPage);
}
