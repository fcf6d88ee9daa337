/*
 * Connects an offer's window to its data: a click on the purchase button starts the claim, and a
 * tick every second refreshes the countdown or closes the window once the offer is no longer
 * available.
 */
#include "windows/store/offers/SpecialOfferWindow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/core/rx/Observable.h"
#include "store/offers/SpecialOfferInApp.h"
#include "windows/store/offers/SpecialOfferView.h"

DESCRIBE(SpecialOfferWindow) { type.Base<UIWindow>().Field("offerView", &SpecialOfferWindow::_offerView); }

SpecialOfferView& SpecialOfferWindow::OfferView() const { return *_offerView; }

void SpecialOfferWindowMediator::AddListeners() {
    CloseWindowOnRequest();
    _disposables += _typedView->OfferView().PurchaseClick.Subscribe([this] {
        // The claim may finish after this mediator is gone, so the callback tests its reference
        // before closing the window.
        _data->Offer->TryToClaim([self = Ref(this)] {
            if (self) self->CloseWindow();
        });
    });
    _disposables += Observables::Interval(1).Subscribe([this] { Tick(); });
}

void SpecialOfferWindowMediator::SetMediatorData() {
    _typedView->OfferView().SetInappData(_data->Offer);
    // It may have ended while its window waited in a queue.
    _disposables += Observables::NextFrame().Subscribe([this] { Tick(); });
}

void SpecialOfferWindowMediator::Tick() {
    if (!_data->Offer->AvailableInStore()) return CloseWindow();
    _typedView->OfferView().Tick();
}
