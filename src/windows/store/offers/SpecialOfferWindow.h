/*
 * Shows a single offer in a window of its own, whose mediator knows it through an interface that
 * exposes nothing but the offer view.
 */
#pragma once

#include "ui/binding/Mediator.h"
#include "ui/window/UIWindow.h"

class SpecialOfferInAppBase;
class SpecialOfferView;

class ISpecialOfferWindow {
public:
    virtual ~ISpecialOfferWindow() = default;

    virtual SpecialOfferView& OfferView() const = 0;
};

// One offer, in the view that the store shows it in too.
class SpecialOfferWindow : public UIWindow, public ISpecialOfferWindow {
    REFLECTED(SpecialOfferWindow);

    SpecialOfferView& OfferView() const override;

private:
    void AddListeners() override { CloseOnClick(BackButton()); }

    Ref<SpecialOfferView> _offerView;
};

struct SpecialOfferWindowData : MediatorData {
    // Must not be null: the mediator dereferences it as soon as the data is set, and again on each
    // tick.
    std::shared_ptr<SpecialOfferInAppBase> Offer;
};

class SpecialOfferWindowMediator : public Mediator<SpecialOfferWindowData, ISpecialOfferWindow> {
    void AddListeners() override;
    void SetMediatorData() override;
    void Tick();
};
