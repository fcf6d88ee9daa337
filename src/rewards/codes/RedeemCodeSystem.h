#pragma once

#include <string>

#include "backend/plugins/redeem/CodeRedemption.h"
#include "config/JsonRewardType.h"
#include "engine/core/Subscription.h"
#include "engine/core/async/Task.h"
#include "framework/systems/GameSystem.h"

// Redeem codes: opens the prompt through the plug-ins, and grants each reward that the service answers for a code,
// with the gain type of codes, then saves. A code may also rank the company up once or move it to a rank. What one
// taking of a code paid goes into the save once, with its token, even when the service is asked for it again.
class RedeemCodeSystem : public GameSystem {
    REFLECTED(RedeemCodeSystem);

    void PostAwakeSystem() override;
    void RemoveSystem() override;

    void OpenRedeemCodePopup();
    // Grants all that one taking of a code paid, unless the save holds it already, and tells the plug-in once the disk
    // has it.
    static Task<> Redeemed(CodeRedemption redemption);
    // One reward of an answer, as JSON text, quantity times.
    static void GrantRewardForCodeSuccess(const std::string& reward, int quantity);
    static void GrantRewardForCodeFailed(const std::string&) {}
    // Moves the current company to that rank, paying what the ranks on the way would have paid.
    static Task<> SetRank(int rank);
    static Task<> IncreasePrestige(std::string companyName);

private:
    DisposableGroup _subscriptions;
};
