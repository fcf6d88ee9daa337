#include "windows/earnings/IdleCashWindowMediator.h"

#include "backend/plugins/PluginManagerFacade.h"
#include "economy/inventory/AwardEvent.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"

void IdleCashWindowMediator::SetMediatorData() {
    _typedView->SetRank(_data->Rank);
    if (Systems::Get<PluginManagerFacade>()->IsInReviewMode()) _typedView->SetAdLabelText("ad_boost_watch_ad");
    _disposables += _data->OfflineGainData.Subscribe([this](const OfflineGainContractData& gain) {
        _typedView->SetTimeLabel(gain.TotalTimeOffline);
        _typedView->SetCurrencyLabel(gain.TotalOfflineGain);
    });
}

void IdleCashWindowMediator::OnCollected(BigValue amount, bool afterVideo) {
    EventsManager::SendEvent(AwardEvent(AwardSource::OfflineEarnings, ItemCategory::Cash, "", amount.ToString(),
                                        afterVideo ? AwardPayType::Ad : AwardPayType::Free));
}
