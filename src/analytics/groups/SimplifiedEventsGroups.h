#pragma once

#include <optional>

#include "analytics/IEventsGroup.h"
#include "engine/core/DateTime.h"

namespace Analytics {

// "purchase_iap" with the bought item's id.
class SimplifiedPurchaseIApp : public IEventsGroup {
public:
    std::string_view Name() const override { return "SimplifiedPurchaseIApp"; }
    void Initialize() override;
};

// "AB_retention" once per new calendar day of game time, with the days counted since the first load.
class SimplifiedAbTestEventsGroup : public IEventsGroup {
public:
    std::string_view Name() const override { return "SimplifiedAbTestEventsGroup"; }
    void Initialize() override;
    std::string Serialize() override;
    void Deserialize(std::string_view text) override;

private:
    struct RetentionData {
        int counter = 0;
        DateTime date;
    };
    std::optional<RetentionData> _retentionData;
};

}  // namespace Analytics
