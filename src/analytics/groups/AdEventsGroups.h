#pragma once

#include <memory>
#include <optional>
#include <string>

#include "analytics/AnalyticsSystem.h"
#include "analytics/IEventsGroup.h"
#include "engine/core/DateTime.h"
#include "rewards/airdrop/AirdropSystem.h"

struct VideoAdGameEvent;
struct OpenDialogGameEvent;
class RewardFeeAdd;

namespace Analytics {

// The steps of every rewarded video and interstitial: offered by a window, played, finished (or finished again within
// ten seconds, which counts as a duplicate), declined when the offering window closes unpaid, or failed. One group
// reports them to each of the two outlets, in the outlet's own words.
class AdWatchingGroup : public IEventsGroup {
public:
    void Initialize() override;

protected:
    enum class Step { Offered, Played, Finished, Declined, Failed };

    // What the event reports; "placement", "reward" and "type" come from the ad or from the offering fee.
    struct Ad {
        std::string placement;
        std::string reward;
        std::string type;
    };
    // Sends one step; `duplicated` marks a finish that came too soon after the last one.
    virtual void Report(Step step, const Ad& ad, bool duplicated) = 0;

private:
    void OnFinished(const VideoAdGameEvent& event);
    void OnWindowOpened(const OpenDialogGameEvent& event);

    std::optional<DateTime> _lastAdWatchedTime;
};

// "ad_watched" for the vendor's dashboards, with the player's facts.
class AdsEventsGroup : public AdWatchingGroup {
public:
    std::string_view Name() const override { return "AdsEventsGroup"; }

private:
    void Report(Step step, const Ad& ad, bool duplicated) override;

    std::optional<std::string> _lastLoadedCompanyName;
};

// "ad_watch_event" for the SDK's analytics, and "ad_watched_successful_event" for each finish that counts.
class AdWatchEventsGroupV2 : public AdWatchingGroup {
public:
    std::string_view Name() const override { return "AdWatchEventsGroupV2"; }

private:
    void Report(Step step, const Ad& ad, bool duplicated) override;
};

// The airdrop drones: how many appeared, were tapped or flew away untouched, and what the player said to the offer.
class DroneEventsGroup : public IEventsGroup {
public:
    explicit DroneEventsGroup(bool forFirebase) : _forFirebase(forFirebase) {}
    std::string_view Name() const override { return _forFirebase ? "DroneEventsGroupV2" : "DroneEventsGroup"; }
    void Initialize() override;
    std::string Serialize() override;
    void Deserialize(std::string_view text) override;
    void Dispose() override;

    enum class DroneRewardType { Coins = 0, Manager = 1, ResearchPoints = 2 };
    enum class DroneAdType { Video = 0, Free = 1 };
    // Throws std::out_of_range for a drop that no drone carries.
    static std::pair<DroneRewardType, DroneAdType> Describe(AirdropSettings::DropType dropType);

private:
    enum class Action { Appeared, Not_clicked, Clicked, Accepted_video, Declined_video };

    struct Totals {
        int clicked = 0;
        int notClicked = 0;
        int appeared = 0;
    };

    void OnAirdrop(const AirdropGameEvent& event);
    void OnTapped();
    void SettleFlownAway();
    void Report(Action action, const AirdropSettings::DropSettings& drop);
    void ReportAnswer(bool adWatched);

    bool _forFirebase;
    bool _droneState = false;
    bool _droneTapThisDroneLaunch = false;
    std::optional<AirdropGameEvent> _lastAirdropData;
    std::string _droneId;
    Totals _totals;
    // A drone that stopped without a tap heard yet: the tap that stops it reaches this group after the stop.
    std::optional<AirdropSettings::DropSettings> _stoppedUntapped;
    Subscription _settleStop;
};

// The billboards' impressions, summed and reported once a minute while there were any.
class GadsmeImpressionEventsGroup : public IEventsGroup {
public:
    explicit GadsmeImpressionEventsGroup(AnalyticsType outlet) : _outlet(outlet) {}
    std::string_view Name() const override {
        return _outlet == AnalyticsType::Firebase ? "GadsmeImpressionEventsGroupV2" : "GadsmeImpressionEventsGroup";
    }
    void Initialize() override;
    std::string Serialize() override;
    void Deserialize(std::string_view text) override;
    // The minute's report, if there is one; the timer calls it.
    void Tick();

private:
    struct Batch {
        std::string countryCode;
        std::string currency;
        double netRevenue = 0;
        int impressionCount = 0;
    };

    AnalyticsType _outlet;
    Batch _batch;
};

}  // namespace Analytics
