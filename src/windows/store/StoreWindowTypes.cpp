/*
 * Makes the store's windows, their parts and the boost popups known to the type registry, and ties
 * each window to its mediator. The two functions work on separate objects: registration covers
 * windows and the smaller components inside them, binding covers windows alone. Every view bound
 * here is also registered here, so a new window needs an entry in both.
 */
#include "windows/store/StoreWindowTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "ui/binding/MediationBinder.h"
#include "windows/boost/AdBoostPopupMediator.h"
#include "windows/store/StoreWindowMediator.h"
#include "windows/store/claim/ClaimStoreRewardWindow.h"
#include "windows/store/claim/NotEnoughGemsWindow.h"
#include "windows/store/claim/PurchaseConfirmationWindow.h"
#include "windows/store/claim/StoreItemDetailsPanel.h"
#include "windows/store/offers/SpecialOfferView.h"
#include "windows/store/offers/SpecialOfferWindow.h"
#include "windows/store/passes/StoreCarousel.h"
#include "windows/store/passes/SubscriptionNotices.h"
#include "windows/store/passes/SupremePassMediator.h"
#include "windows/store/views/LurvanCustomStoreItemButton.h"
#include "windows/store/views/LurvanCustomStoreItemView.h"

void RegisterStoreWindowTypes(TypeRegistry& types) {
    types.Add<StoreWindow>();
    // A component that sits beside StoreWindow and finds it with GetComponent. It has no mediator
    // and therefore no entry in BindStoreWindows.
    types.Add<StoreWindowRegisteredElementsCollection>();
    types.Add<LurvanCustomStoreItemButton>();
    types.Add<InAppViewElement>();
    types.Add<BoxInAppViewElement>();
    types.Add<LurvanTimeWarpViewElement>();
    types.Add<SubscriptionViewElement>();
    types.Add<LurvanCustomStoreItemView>();
    types.Add<LurvanCustomStoreItemCardPanel>();
    types.Add<LurvanCustomStoreItemChestPanel>();
    types.Add<LurvanCustomStoreItemCurrencyPanel>();

    types.Add<ClaimStoreRewardWindow>();
    types.Add<LurvanStoreItemDetailsChestRewardPanel>();
    types.Add<LurvanStoreItemDetailsDefaultRewardPanel>();
    types.Add<NotEnoughGemsWindow>();
    types.Add<PurchaseConfirmationWindow>();

    types.Add<SpecialOfferWindow>();
    types.Add<LurvanSpecialOfferView>();
    types.Add<LurvanSpecialOfferElementView>();

    types.Add<CarouselParser>();
    types.Add<LurvanPremiumPassCarouselParser>();
    types.Add<StoreCarousel>();
    types.Add<LurvanStoreCarousel>();
    types.Add<StoreCarouselElement>();
    types.Add<LurvanStoreCarouselElement>();
    types.Add<StoreRewardsList>();
    types.Add<SupremePassWindow>();
    types.Add<LurvanSupremePassWindow>();
    types.Add<SupremePassThreeSubsWindow>();
    types.Add<SupremePassWelcomeWindow>();
    types.Add<SubscriptionHoldWindow>();

    types.Add<AdBoostPopup>();
    types.Add<MarrokAdBoostPopup>();
}

void BindStoreWindows(MediationBinder& binder) {
    // The abstraction has to match the view type the mediator is written against:
    // StoreWindowMediator derives from Mediator with IStoreWindow, not with StoreWindow.
    binder.BindView<StoreWindow>().ToAbstraction<IStoreWindow>().ToMediator<StoreWindowMediator>();
    binder.BindView<ClaimStoreRewardWindow>()
        .ToAbstraction<IClaimStoreRewardWindow>()
        .ToMediator<ClaimStoreRewardWindowMediator>();
    // NotEnoughGemsWindowMediator names the concrete window as its view type, so no abstraction is
    // given.
    binder.BindView<NotEnoughGemsWindow>().ToMediator<NotEnoughGemsWindowMediator>();
    binder.BindView<PurchaseConfirmationWindow>().ToMediator<PurchaseConfirmationMediator>();
    binder.BindView<SpecialOfferWindow>().ToAbstraction<ISpecialOfferWindow>().ToMediator<SpecialOfferWindowMediator>();
    // The three pass windows share one mediator. OpenSubscriptionOffer can therefore fill the same
    // SupremePassWindowData whether it opens the window for one subscription or the one for three.
    binder.BindView<SupremePassWindow>().ToMediator<SupremePassMediator>();
    binder.BindView<LurvanSupremePassWindow>().ToMediator<SupremePassMediator>();
    binder.BindView<SupremePassThreeSubsWindow>().ToMediator<SupremePassMediator>();
    binder.BindView<SupremePassWelcomeWindow>().ToMediator<SupremePassWelcomeWindowMediator>();
    binder.BindView<SubscriptionHoldWindow>().ToMediator<SubscriptionHoldWindowMediator>();
    // Both popups stand behind IAdBoostPopup. GoToProductionBoost asks for that interface and a
    // name from BoosterVersionSystem, and either popup works with the same mediator and data.
    binder.BindView<AdBoostPopup>().ToAbstraction<IAdBoostPopup>().ToMediator<AdBoostPopupMediator>();
    binder.BindView<MarrokAdBoostPopup>().ToAbstraction<IAdBoostPopup>().ToMediator<AdBoostPopupMediator>();
}
