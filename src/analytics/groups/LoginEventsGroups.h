#pragma once

#include "analytics/IEventsGroup.h"
#include "analytics/groups/CompanyKindStretch.h"
#include "engine/core/DateTime.h"

namespace Analytics {

// "login_event" at every load of gameplay: the device's settings and the upgrades bought in the main company ever.
class LoginEventsGroupV2 : public IEventsGroup {
public:
    std::string_view Name() const override { return "LoginEventsGroupV2"; }
    void Initialize() override;
    std::string Serialize() override;
    void Deserialize(std::string_view text) override;
    void Dispose() override;

private:
    void Follow();

    DisposableGroup _companyDisposables;
    int _totalProductionUpgrades = 0;
    int _totalTransportUpgrades = 0;
};

// "player_rank_up_event" at each rank-up in a company of its kind: what the player did in the rank just finished.
class PlayerRankUpEventsGroupV2 : public IEventsGroup {
public:
    explicit PlayerRankUpEventsGroupV2(bool isEventCompanyRankGroup) : _stretch(isEventCompanyRankGroup) {}
    std::string_view Name() const override { return "PlayerRankUpEventsGroupV2"; }
    void Initialize() override;
    std::string Serialize() override;
    void Deserialize(std::string_view text) override;
    void Dispose() override;

protected:
    // The record as it is saved. A failure here reaches the analytics, which keeps the group's last saved text, and
    // leaves the record in memory as it was; a test makes it fail.
    virtual std::string ToJson() const;

private:
    struct Record {
        int rankNumber = 0;
        int transportUpgradesInRank = 0;
        int managersUpgradesInRank = 0;
        int productionUpgradesInRank = 0;
        int numberOfAdsInRank = 0;
        double onlineTimeInRank = 0;
        int numberOfSessionsInRank = 0;

        void Reset() { *this = Record{.rankNumber = rankNumber, .numberOfSessionsInRank = 1}; }
    };

    // `rebind` follows the company anew (a rank-up builds new sites) without closing the online stretch.
    void OnCompanyChanged(bool rebind);

    CompanyKindStretch _stretch;
    Record _record;
    DisposableGroup _companyDisposables;
};

}  // namespace Analytics
