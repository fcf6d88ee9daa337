#pragma once

#include "ui/binding/Mediator.h"
#include "windows/rank/RankConfirmWindow.h"

struct RankConfirmMediatorData : MediatorData {
    // May be null.
    std::shared_ptr<IRewardDisplayData> Rewards;
    // An event keeps its cash and its stages.
    bool IsEventCompany = false;
};

class RankConfirmWindowMediator : public Mediator<RankConfirmMediatorData, IRankConfirmWindow> {
    void AddListeners() override;
    void SetMediatorData() override { _typedView->SetRewards(_data->Rewards); }

    void Confirm();
};
