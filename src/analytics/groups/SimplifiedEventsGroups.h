#pragma once

#include <optional>

#include "analytics/IEventsGroup.h"
#include "engine/core/DateTime.h"

namespace Analytics {

// "mission_completed_<rank>_<objective>" for every objective finished in the first fifteen ranks.
class SimplifiedMissionsReward : public IEventsGroup {
public:
    std::string_view Name() const override { return "SimplifiedMissionsReward"; }
    void Initialize() override;
};

// "purchase_item" for a manager raised with research points, and for a daily deal obtained.
class SimplifiedPurchaseItem : public IEventsGroup {
public:
    std::string_view Name() const override { return "SimplifiedPurchaseItem"; }
    void Initialize() override;
};

// "purchase_iap" with the bought item's id.
class SimplifiedPurchaseIApp : public IEventsGroup {
public:
    std::string_view Name() const override { return "SimplifiedPurchaseIApp"; }
    void Initialize() override;
};

// "ad_watched" for every rewarded video that starts, and "ad_reward" / "ad_reward_N" when the count reaches a step.
class SimplifiedAdRewardHandler : public IEventsGroup {
public:
    // The counts of started videos that are reported by name.
    static constexpr int ReportedSteps[] = {1, 3, 5, 8, 10, 15, 20, 25, 50};

    std::string_view Name() const override { return "SimplifiedAdRewardHandler"; }
    void Initialize() override;
    // The count as a bare decimal number.
    std::string Serialize() override;
    void Deserialize(std::string_view text) override;

private:
    int _totalNumberOfVideosStarted = 0;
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
