#pragma once

#include "economy/systems/OfflineGainSystem.h"
#include "engine/ui/Canvas.h"
#include "windows/earnings/EarningsMediator.h"
#include "windows/earnings/IdleCashWindow.h"

struct IdleCashWindowData : EarningsData {
    using EarningsData::EarningsData;

    int Rank = 1;
    // The text under the rank: that the player was away, unless the time was another's (see OfflineGainSystem).
    std::string RankText = "idle_rank";
    // Grows, with the contract, while the window waits or is open.
    ReadOnlyReactiveProperty<OfflineGainContractData> OfflineGainData;
};

// While it has its data, the notices' layer is drawn under the canvas that it sits on, so that a toast of what was done
// while the player was away (an objective finished by the catch-up, say) waits behind the welcome back rather than
// covering it. Popups and the lock, which share the notices' canvas, stay above it.
class IdleCashWindowMediator : public Mediator<IdleCashWindowData, IdleCashWindow, EarningsMediatorBase> {
    void SetMediatorData() override;
    void ClearMediatorData() override;
    void OnCollected(BigValue amount, bool afterVideo) override;
    void PutTheNoticesBehind();

    // The canvas of the notices' layer while they are behind, and what it was before.
    Ref<Canvas> _notices;
    bool _addedCanvas = false;
    int _previousSortingOrder = 0;
    bool _previousOverride = false;
};
