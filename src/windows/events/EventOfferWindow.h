/*
 * Declares two ways to show an event's offer: a window, with its data and mediator, and a tile.
 * The window hands out its inner offer view, so that the mediator can subscribe to the purchase
 * click there.
 */
#pragma once

#include "ui/binding/Mediator.h"
#include "ui/window/UIWindow.h"
#include "windows/store/views/InAppViewElement.h"

class EventOfferInApp;
class SpecialOfferView;

// An event's offer, under the event's own banner.
class EventOfferWindow : public UIWindow {
    REFLECTED(EventOfferWindow);

    void SetInAppData(const std::shared_ptr<EventOfferInApp>& offer);
    SpecialOfferView& OfferView() const;

private:
    void AddListeners() override { CloseOnClick(BackButton()); }

    Ref<SpecialOfferView> _eventOfferView;
};

struct EventOfferWindowData : MediatorData {
    explicit EventOfferWindowData(std::shared_ptr<EventOfferInApp> eventOffer) : EventOffer(std::move(eventOffer)) {}

    // Shared, because the mediator asks it about its availability at every update while the window
    // is open.
    std::shared_ptr<EventOfferInApp> EventOffer;
};

class EventOfferWindowMediator : public Mediator<EventOfferWindowData, EventOfferWindow> {
    void AddListeners() override;
    void SetMediatorData() override;
};

// The same offer as a plain tile, for a shelf of the store.
class EventOfferView : public InAppViewElementBase {
    REFLECTED(EventOfferView);

    void SetInappData(const Item& item) override;
    // Drops the subscriptions held by the tile without destroying the tile.
    void Dispose() { _disposables.Clear(); }

private:
    Ref<Image> _backgroundImage;
    Ref<Text> _nameLabel, _priceLabel;
};
