/*
 * Fills the time warp's earnings window from its data; listening and paying out stay with
 * EarningsMediatorBase.
 */
#include "windows/earnings/DoubleTimeWarpIncomeMediator.h"

#include "rewards/kinds/TimeWarpReward.h"
#include "ui/widgets/CurrencyPanel.h"

void DoubleTimeWarpIncomeMediator::SetMediatorData() {
    _typedView->SetTimeLabel(TimeSpan::FromSeconds(_data->Reward->WarpTime()));
    _typedView->SetCurrencyLabel(_data->CurrencyContract->Value());
    _typedView->SetTimeWarp(*_data->Reward);
    // One flag drives this and the next call, so the video button and the plain amount's label
    // appear or vanish together.
    _typedView->SetActiveDoubleTimeWarp(_data->IsDoubleIncome);
    _typedView->SetActiveOfflineValueButtonLabel(_data->IsDoubleIncome);
    _typedView->SetIsInReview(_data->IsInReview);
    if (_typedView->GetCurrencyPanel()) _typedView->GetCurrencyPanel()->FollowPlayer(_disposables);
}
