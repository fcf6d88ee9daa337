#pragma once

#include <optional>

#include "analytics/IEventsGroup.h"
#include "engine/core/DateTime.h"
#include "platform/analytics/AnalyticsJournal.h"

namespace Analytics {

// Reports each start of the game as "session_start" and, with it, the end of the run before as "session_end", from
// the record of that run's last save. While the main company is current it counts the run's ads and the research and
// upgrades of all runs. On the device's clock.
class SessionEventsGroup : public IEventsGroup {
public:
    std::string_view Name() const override { return "SessionEventsGroup"; }
    void Initialize() override;
    std::string Serialize() override;
    void Deserialize(std::string_view text) override;
    void Dispose() override;

private:
    struct Record {
        std::optional<DateTime> firstSessionStart;
        DateTime sessionStart = DateTime::Now();
        std::optional<DateTime> sessionEnd;
        std::optional<std::string> previousTimeSinceLastSession;
        int ads = 0;
        int totalResearch = 0;
        int totalProductionUpgrades = 0;
        int totalTransportUpgrades = 0;
        AnalyticsParameters standardParameters;
    };

    void OnCompanyChanged();
    AnalyticsParameters StartParameters(const std::string& interval, bool fromRecord);

    DisposableGroup _companyDisposables;
    Record _record;
    bool _dataDeserialized = false;
};

}  // namespace Analytics
