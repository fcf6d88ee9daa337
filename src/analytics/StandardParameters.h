#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "analytics/InGameTimer.h"
#include "engine/core/DateTime.h"
#include "engine/core/Subscription.h"
#include "platform/analytics/AnalyticsJournal.h"

namespace Analytics {

// The player facts that many analytics events carry (rank, balances, counts, play time, A/B configuration), merged into
// an event's parameters on request; and the saved facts of the first session that the rest of the analytics reads.
class StandardParameters {
public:
    static constexpr std::string_view TotalTimeInGame_NameString = "total_time_in_game";

    StandardParameters();

    void Initialize();
    std::string Serialize();
    // Throws for text that is not the saved facts; the current ones then stay.
    void Deserialize(std::string_view text);
    void Dispose();

    // Rank, balances, ads, sessions, play time and A/B configuration, in that order.
    AnalyticsParameters Parameters();
    // New dictionaries: `other`'s entries first. A key that both hold is the caller's fault: it throws.
    AnalyticsParameters Merge(const AnalyticsParameters& other);
    AnalyticsParameters MergeFirstLaunchDate(const AnalyticsParameters& other) const;
    AnalyticsParameters MergeFirstLaunchAbTest(const AnalyticsParameters& other) const;

    // Game time of the first session.
    DateTime GetFirstSessionDate() const;
    int FirstLaunchVersion() const { return _data.firstLaunchVersion; }
    int TotalSessions() const { return _data.totalSessions; }
    int TotalAds() const { return _data.totalAds; }
    InGameTimer& EventCompanyTimer() { return _data.eventCompanyTimer; }
    InGameTimer& MainCompanyTimer() { return _data.mainCompanyTimer; }

private:
    struct SavedFacts {
        std::optional<DateTime> firstSessionStart;
        std::optional<std::string> firstSessionAbTestGroup;
        int totalAds = 0;
        InGameTimer eventCompanyTimer;
        InGameTimer mainCompanyTimer;
        int totalSessions = 0;
        int firstLaunchVersion = 0;
    };

    void OnCompanyChanged(bool isEvent);

    DisposableGroup _disposables;
    DisposableGroup _companyDisposables;
    SavedFacts _data;
    bool _numSessionsIncreased = false;
    double _balanceCoins = 0;
    int _balanceResearchPoints = 0;
    int _playerRank = 0;
    AnalyticsParameters _lastValidResult;
};

// Appends `more` to `into`; a key that is already there throws std::logic_error.
void AddDistinct(AnalyticsParameters& into, const AnalyticsParameters& more);

}  // namespace Analytics
