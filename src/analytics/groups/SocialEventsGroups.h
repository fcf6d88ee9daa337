#pragma once

#include <optional>
#include <string>

#include "analytics/IEventsGroup.h"
#include "analytics/SeasonPassDevToDevEvent.h"
#include "config/abtest/AbTestEntry.h"
#include "windows/rateus/RateUsSystem.h"

namespace Analytics {

// "season_pass" for each of the pass's reports, with the player's balances.
class SeasonPassEventsGroup : public IEventsGroup {
public:
    std::string_view Name() const override { return "SeasonPassEventsGroup"; }
    void Initialize() override;
    // Keeps nothing, but keeps its place in the save.
    std::string Serialize() override { return "{}"; }
    void Deserialize(std::string_view text) override;
};

// "referral_code_window" for what the player does in the referral window.
class ReferralCodeGroup : public IEventsGroup {
public:
    std::string_view Name() const override { return "ReferralCodeGroup"; }
    void Initialize() override;
};

// "rate_us" when the rating popup shows and when it is answered.
class RateUsEventGroup : public IEventsGroup {
public:
    std::string_view Name() const override { return "RateUsEventGroup"; }
    void Initialize() override;

private:
    RateUsPopupEntryPoint _entryPoint = RateUsPopupEntryPoint::FreeChest;
};

// Shares of the referral code, and codes that friends accepted.
class ReferralEventsGroupV2 : public IEventsGroup {
public:
    std::string_view Name() const override { return "ReferralEventsGroupV2"; }
    void Initialize() override;
    std::string Serialize() override;
    void Deserialize(std::string_view text) override;

private:
    int _friendsInvited = 0;
};

// The player's A/B configuration whenever it changes, and every test that could not be assigned.
class AbTestEventsGroupV2 : public IEventsGroup {
public:
    std::string_view Name() const override { return "AbTestEventsGroupV2"; }
    void Initialize() override;
    std::string Serialize() override;
    void Deserialize(std::string_view text) override;

private:
    std::optional<std::string> _balanceUserGroup;
};

}  // namespace Analytics
