/*
 * Shows the shortcut while the offer system reports an available offer, and puts the offers back
 * on screen at a tap.
 */
#include "ui/hud/side/AdditionalButtonSpecialOffers.h"

#include "engine/core/reflection/Describe.h"
#include "framework/systems/Systems.h"
#include "store/offers/SpecialOfferSystem.h"

DESCRIBE(AdditionalButtonSpecialOffers) { type.Base<AdditionalButtonBase>(); }

void AdditionalButtonSpecialOffers::AddListeners() {
    AdditionalButtonBase::AddListeners();
    // Only the game flow may start the offers.
    const Ref<SpecialOfferSystem> offers = Systems::Find<SpecialOfferSystem>();
    if (!offers) return SetVisible(false);

    const ReadOnlyReactiveProperty<bool> available = offers->AnySpecialOfferAvailable();
    _disposables += available.Subscribe([this](bool any) { SetVisible(any); });
    ShowWhile([available] { return available.Value(); });
    OnTap([this, offers] {
        if (_currentCompany) offers->DisplayAvailableSpecialOffers();
        // Picks the bool overload, so it clears the marker, and does so even when there is no
        // company and nothing was displayed.
        SetBadge(false);
    });
}
