#pragma once

#include <optional>

#include "analytics/IEventsGroup.h"
#include "analytics/InGameTimer.h"
#include "analytics/groups/CompanyKindStretch.h"
#include "engine/core/DateTime.h"
#include "platform/analytics/AnalyticsJournal.h"

namespace Analytics {

// "rank" with "end" and "start" at each rank-up of a company of its kind, with what the player did in the rank, and
// the player's level for the vendor. There are two: one for the main company and one for event companies, each with
// its own saved record (the event companies' falls back on the main one's key, as older saves have only that).
class RankEventsGroup : public IEventsGroup {
public:
    explicit RankEventsGroup(bool isEventCompanyRankGroup) : _stretch(isEventCompanyRankGroup) {}
    std::string_view Name() const override {
        return _stretch.IsForEventCompanies() ? "EventCompanyRankEventsGroup" : "RankEventsGroup";
    }
    std::string_view FallbackName() const override { return _stretch.IsForEventCompanies() ? "RankEventsGroup" : ""; }
    void Initialize() override;
    std::string Serialize() override;
    void Deserialize(std::string_view text) override;
    void Dispose() override;

private:
    struct Record {
        int totalNumSessions = 0;
        double totalOnlineSeconds = 0;
        std::optional<DateTime> rankStart;
        int rankAds = 0;
        int rankTransportUpgrades = 0;
        int rankManagerUpgrades = 0;
        int milestoneResearch = 0;
        bool canCollectMilestoneResearch = false;
    };

    void OnCompanyChanged(bool rebind);
    AnalyticsParameters GetParameters(std::string_view action);

    CompanyKindStretch _stretch;
    DisposableGroup _companyDisposables;
    Record _record;
    std::string _lastSerializedData;
};

// "rank_completed_N" and "rank_completed" with the finished rank's statistics in buckets, at every rank-up.
class SimplifiedRankEventsGroup : public IEventsGroup {
public:
    SimplifiedRankEventsGroup();
    std::string_view Name() const override { return "SimplifiedRankEventsGroup"; }
    void Initialize() override;
    std::string Serialize() override;
    void Deserialize(std::string_view text) override;
    void Dispose() override;

private:
    struct Record {
        DateTime rankStart;
        InGameTimer inGameTimer{false};
        int rankSessions = 1;
        int totalAds = 0;
        int rankAds = 0;
        int researchSpentOnRank = 0;
        int goldSpentOnRank = 0;
        int rankDrones = 0;
        int rankDronesAds = 0;
    };

    AnalyticsParameters GetRankParameters(int rankCompleted);

    DisposableGroup _companyDisposables;
    Record _record;
    bool _deserialized = false;
};

}  // namespace Analytics
