#include "windows/earnings/DoubleTimeWarpIncomeMediator.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/kinds/TimeWarpReward.h"
#include "ui/widgets/CurrencyPanel.h"

void DoubleTimeWarpIncomeMediator::SetMediatorData() {
    _typedView->SetTimeLabel(TimeSpan::FromSeconds(_data->Reward->WarpTime()));
    _typedView->SetCurrencyLabel(_data->CurrencyContract->Value());
    _typedView->SetTimeWarp(*_data->Reward);
    _typedView->SetActiveDoubleTimeWarp(_data->IsDoubleIncome);
    _typedView->SetActiveOfflineValueButtonLabel(_data->IsDoubleIncome);
    _typedView->SetIsInReview(_data->IsInReview);
    if (_typedView->GetCurrencyPanel()) FollowCurrencies(_typedView->GetCurrencyPanel());
}

void DoubleTimeWarpIncomeMediator::FollowCurrencies(const Ref<CurrencyPanel>& panel) {
    const Ref<AssemblyCompany> company = Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany();
    _disposables += company->SoftCurrency.Subscribe([panel](BigValue cash) { panel->SetSoftCurrency(cash); });
    _disposables += company->ResearchPoints.Subscribe([panel](int research) { panel->SetResearchCurrency(research); });
    _disposables += GameSettings::GetSetting<PlayerInventory>()->HardCurrency.Subscribe(
        [panel](int gold) { panel->SetHardCurrency(gold); });
}
