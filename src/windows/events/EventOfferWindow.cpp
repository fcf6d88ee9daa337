/*
 * Shows an event's offer in a window of its own and as a store tile. For the window, the mediator
 * passes purchase clicks to the offer and checks at each update whether it is still available. The
 * tile copies the name, price and portrait from its item.
 */
#include "windows/events/EventOfferWindow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/core/rx/Observable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "store/offers/SpecialOfferInApp.h"
#include "windows/store/offers/SpecialOfferView.h"

DESCRIBE(EventOfferWindow) { type.Base<UIWindow>().Field("eventOfferView", &EventOfferWindow::_eventOfferView); }

void EventOfferWindow::SetInAppData(const std::shared_ptr<EventOfferInApp>& offer) {
    _eventOfferView->SetInappData(offer);
}

SpecialOfferView& EventOfferWindow::OfferView() const { return *_eventOfferView; }

void EventOfferWindowMediator::AddListeners() {
    CloseWindowOnRequest();
    // Claiming does not close the window. The check below does, once the offer has left the store,
    // so an attempt that leaves it available also leaves the window open.
    _disposables += _typedView->OfferView().PurchaseClick.Subscribe([this] { _data->EventOffer->TryToClaim(); });
    // It has been bought, or its event was left or has ended.
    _disposables += Observables::EveryUpdate().Subscribe([this] {
        if (!_data->EventOffer->AvailableInStore()) CloseWindow();
    });
}

void EventOfferWindowMediator::SetMediatorData() { _typedView->SetInAppData(_data->EventOffer); }

DESCRIBE(EventOfferView) {
    type.Base<InAppViewElementBase>()
        .Field("backgroundImage", &EventOfferView::_backgroundImage)
        .Field("nameLabel", &EventOfferView::_nameLabel)
        .Field("priceLabel", &EventOfferView::_priceLabel);
}

void EventOfferView::SetInappData(const Item& item) {
    InAppViewElementBase::SetInappData(item);
    _nameLabel->SetText(item->Name());
    _priceLabel->SetText(item->FormattedPrice());
    _backgroundImage->SetSprite(item->StorePortrait());
}
