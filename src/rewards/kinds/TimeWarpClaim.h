#pragma once

#include <functional>
#include <memory>

#include "engine/core/async/Task.h"
#include "framework/values/BigValue.h"

class AssemblySiteSystem;
class CurrencyContractBase;
class TimeWarpReward;

// One time warp on its way to the player: the blur, the jump, and the window in which the cash is collected.
// Saving is held off throughout, so that the price is never stored without the cash. Quitting pays the warp on the
// spot, and so lets go of saving.
class TimeWarpClaim : public std::enable_shared_from_this<TimeWarpClaim> {
public:
    // `onFinished` runs once the cash has been credited; it may be empty.
    static void Start(std::shared_ptr<const TimeWarpReward> reward, std::function<void()> onFinished);

private:
    static Task<> Play(std::shared_ptr<TimeWarpClaim> claim);
    void OfferIncome();
    // Pays whatever has not been paid yet, without a window.
    void SettleAtOnce();

    BigValue Jump();
    void Pay(BigValue cash);

    std::shared_ptr<const TimeWarpReward> _reward;
    std::function<void()> _onFinished;
    Ref<AssemblySiteSystem> _sites;
    bool _jumped = false;
    std::weak_ptr<CurrencyContractBase> _income;
    Subscription _onLeaving;
    Subscription _savingHold;
};
