#pragma once

#include <optional>

#include "analytics/IEventsGroup.h"
#include "engine/core/DateTime.h"

namespace Analytics {

class AnalyticsSystem;

// "first_launch", once per install, when gameplay first loads.
class FirstLaunchEventsGroup : public IEventsGroup {
public:
    std::string_view Name() const override { return "FirstLaunchEventsGroup"; }
    void Initialize() override;
    std::string Serialize() override { return _firstLaunch ? "true" : "false"; }
    void Deserialize(std::string_view text) override;

private:
    bool _firstLaunch = true;
};

// "loading_end" with the run's loading times, and "app_debug" for a maintenance error at start-up, which may come
// before the groups listen.
class LoadingEventsGroup : public IEventsGroup {
public:
    explicit LoadingEventsGroup(AnalyticsSystem& system) : _system(system) {}
    std::string_view Name() const override { return "LoadingEventsGroup"; }
    void Initialize() override;

private:
    AnalyticsSystem& _system;
    bool _reported = false;
};

// The A/B configuration on the user card, and "AB_retention" once per new game-time day with the days since the
// first report.
class AbEventsGroup : public IEventsGroup {
public:
    std::string_view Name() const override { return "AbEventsGroup"; }
    void Initialize() override;
    std::string Serialize() override;
    void Deserialize(std::string_view text) override;

private:
    struct RetentionData {
        int retentionDayCounter = 0;
        DateTime date;
        DateTime firstLaunchDate;
    };

    void OnGameplayLoaded();

    std::optional<RetentionData> _retentionData;
};

// "Idfa_status": how the advertising-identifier consent was asked.
class IDFAEventsGroup : public IEventsGroup {
public:
    std::string_view Name() const override { return "IDFAEventsGroup"; }
    void Initialize() override;
    // Whether the platform is the one whose consent rules changed, at 14.5 or later. A version that is no dotted
    // number of two to four parts is not one.
    static bool IsUpdated(std::string_view platformType, std::string_view platformVersion);
};

}  // namespace Analytics
