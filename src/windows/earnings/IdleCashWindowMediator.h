#pragma once

#include "economy/systems/OfflineGainSystem.h"
#include "windows/earnings/EarningsMediator.h"
#include "windows/earnings/IdleCashWindow.h"

struct IdleCashWindowData : EarningsData {
    using EarningsData::EarningsData;

    int Rank = 1;
    // Grows, with the contract, while the window waits or is open.
    ReadOnlyReactiveProperty<OfflineGainContractData> OfflineGainData;
};

class IdleCashWindowMediator : public Mediator<IdleCashWindowData, IdleCashWindow, EarningsMediatorBase> {
    void SetMediatorData() override;
    void OnCollected(BigValue amount, bool afterVideo) override;
};
