#pragma once

#include <vector>

#include "framework/events/GameEvent.h"
#include "ui/binding/Mediator.h"
#include "windows/codes/ReferralWindow.h"

class ReferralSystem;

// What the referral window shows; the counts and the state follow the referral system while it is open.
struct ReferralData : MediatorData {
    static std::shared_ptr<ReferralData> From(ReferralSystem& system);

    DateTime ReferralExpirationTimeServer;
    std::string ReferralCode;
    std::vector<ReferralRewardData> Rewards;
    std::shared_ptr<IRewardDisplayData> ReferralClaimReward;
    int ClaimedReferrals = 0;
    int Referrals = 0;
    // 0 a friend's code may be entered, 1 time is over, 2 entered, 3 not offered.
    int CodeReceiveState = 3;
    std::string CodeReceive;
};

class ReferralWindowMediator : public Mediator<ReferralData, ReferralWindow> {
public:
    // Sent when the window starts to listen: the referral system refreshes its counts.
    struct ReferralWindowOpen : GameEvent {};

protected:
    void AddListeners() override;
    void SetMediatorData() override;

private:
    void Refresh();
    void OpenCodeEntry();
};

// The window for a friend's code sends it to the referral system and closes.
class ReferralReceiveRewardMediator : public Mediator<MediatorData, ReferralReceiveRewardWindow> {
protected:
    void AddListeners() override;
};
