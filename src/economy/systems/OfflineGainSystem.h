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

    // Where the time came from: the player's time away, or the time between another device's last save and the
    // load of that save here, paid once that device turned out to have been closed.
    enum Source { Away, BetweenDevices };

    // Queues the window, or adds to the one that has not been collected yet.
    void AddOfflineGain(BigValue cash, TimeSpan span, Source source = Away);

    ReadOnlyReactiveProperty<OfflineGainContractData> OfflineGainData() const { return _offlineGainData; }
    // Null when nothing waits to be collected. Disposing it pays.
    std::shared_ptr<CurrencyContract<BigValue>> PendingContract() const;

private:
    ReactiveProperty<OfflineGainContractData> _offlineGainData;
    std::shared_ptr<CurrencyContract<BigValue>> _contract;
    Subscription _payOnLeaving;
};
