#pragma once

#include <memory>

#include "engine/core/DateTime.h"
#include "engine/core/rx/ReactiveProperty.h"
#include "framework/systems/GameSystem.h"
#include "framework/values/BigValue.h"
#include "framework/values/CurrencyContract.h"

// What the offline-earnings window shows.
struct OfflineGainContractData {
    BigValue TotalOfflineGain;
    TimeSpan TotalTimeOffline;
};

// Holds the earnings of a long absence until the player collects them. Saving is off meanwhile, so that a game that
// ends first earns them again.
class OfflineGainSystem : public GameSystem {
    REFLECTED(OfflineGainSystem);

    // Where the time came from, which the window's words tell: the player's time away; the time between another
    // device's last save and the load of that save here, paid once nothing newer of that device's came in time; or
    // time that the club in hand went unplayed, where neither of those is sure to be true (the player may have been
    // playing it meanwhile on a side that is gone, or the other device's later saves were refused).
    enum Source { Away, BetweenDevices, Unplayed };

    // Queues the window, or adds to the one that has not been collected yet.
    void AddOfflineGain(BigValue cash, TimeSpan span, Source source = Away);
    // While held, a new window waits in the message queue instead of opening at once: whoever holds it back brings it
    // out when the screen is free for it.
    [[nodiscard]] Subscription HoldWindowBack();

    ReadOnlyReactiveProperty<OfflineGainContractData> OfflineGainData() const { return _offlineGainData; }
    // Null when nothing waits to be collected. Disposing it pays.
    std::shared_ptr<CurrencyContract<BigValue>> PendingContract() const;

private:
    ReactiveProperty<OfflineGainContractData> _offlineGainData;
    std::shared_ptr<CurrencyContract<BigValue>> _contract;
    Subscription _payOnLeaving;
    int _windowHeldBack = 0;
    // What the window says of the time, which the cash added to it since does not change.
    Source _source = Away;
};
