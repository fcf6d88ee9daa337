/*
 * Keeps the idle cash window in step with the growing offline gain and, while the data is set,
 * sorts the notices' canvas beneath the window's. The canvas's earlier state is recorded on the
 * way in and put back on the way out, and a non-null _notices marks that a restore is due. A
 * collection is reported as an award event.
 */
#include "windows/earnings/IdleCashWindowMediator.h"

#include "backend/plugins/PluginManagerFacade.h"
#include "economy/inventory/AwardEvent.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/Layer.h"

void IdleCashWindowMediator::SetMediatorData() {
    _typedView->SetRank(_data->Rank, _data->RankText);
    if (Systems::Get<PluginManagerFacade>()->IsInReviewMode()) _typedView->SetAdLabelText("ad_boost_watch_ad");
    _disposables += _data->OfflineGainData.Subscribe([this](const OfflineGainContractData& gain) {
        _typedView->SetTimeLabel(gain.TotalTimeOffline);
        _typedView->SetCurrencyLabel(gain.TotalOfflineGain);
    });
    // It runs again when the view is enabled while it still holds its data: the notices are behind it already then.
    if (!_notices) PutTheNoticesBehind();
}

void IdleCashWindowMediator::PutTheNoticesBehind() {
    const Ref<SceneObject> parent = Node().Parent();
    const Ref<Layer> notices = Systems::Get<CanvasUISystem>()->GetLayer(UILayerEnum::Notifications);
    // On each early return _notices stays null, so ClearMediatorData has nothing to undo.
    if (!parent || !notices || !notices->LayerTransform()) return;
    const Ref<Canvas> over = parent->GetComponentInParent<Canvas>();
    if (!over) return;
    SceneObject& layer = *notices->LayerTransform();
    // Has to be asked before GetOrAddComponent, after which the layer has a canvas either way.
    _addedCanvas = !Canvas::On(layer);
    _notices = layer.GetOrAddComponent<Canvas>();
    _previousSortingOrder = _notices->SortingOrder();
    _previousOverride = _notices->OverrideSorting();
    // With the window's canvas at order 10, the notices go to 9.
    _notices->SetSortingOrder(over->SortingOrder() - 1);
    _notices->SetOverrideSorting(true);
}

void IdleCashWindowMediator::ClearMediatorData() {
    if (!_notices) return;
    if (_addedCanvas) {
        _notices->DestroyComponent();
    } else {
        _notices->SetSortingOrder(_previousSortingOrder);
        _notices->SetOverrideSorting(_previousOverride);
    }
    // Null again, so that a second clear does nothing and the next SetMediatorData records the
    // state afresh.
    _notices = nullptr;
}

void IdleCashWindowMediator::OnCollected(BigValue amount, bool afterVideo) {
    EventsManager::SendEvent(AwardEvent(AwardSource::OfflineEarnings, ItemCategory::Cash, "", amount.ToString(),
                                        afterVideo ? AwardPayType::Ad : AwardPayType::Free));
}
