/*
 * Sells research points for hard currency and, if the offer says so, spends them on an item at
 * once. The mediator shows the offer and notes the balance at the opening; a click on the ok
 * button then runs Purchase, which closes the popup, charges, grants, reports to the callback and
 * may open the store. With too little gold no balance changes.
 */
#include "windows/managers/ExchangeCurrencyPopup.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "store/StoreItemSettings.h"
#include "ui/window/CurrencyIcon.h"
#include "windows/store/StoreCommands.h"

namespace {

AssemblyCompany& CurrentCompany() { return *Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany(); }

}  // namespace

DESCRIBE(ExchangeCurrencyPopup) {
    type.Base<UIWindow>()
        .Field("okButton", &ExchangeCurrencyPopup::_okButton)
        .Field("closeButton", &ExchangeCurrencyPopup::_closeButton)
        .Field("researchValue", &ExchangeCurrencyPopup::_researchValue)
        .Field("goldValue", &ExchangeCurrencyPopup::_goldValue)
        .Field("hideResearchIcon", &ExchangeCurrencyPopup::_hideResearchIcon);
}

// The amount goes into two fields, as one is shown and the other granted and spent. The store
// policy and the callback keep their defaults, so a caller who wants them sets them on the result.
ExchangeCurrencyData ExchangeCurrencyData::ForMissingResearch(int missing, std::string itemId,
                                                              ::ItemCategory category) {
    ExchangeCurrencyData offer;
    offer.GoldValue = StoreItemSettings::Current().GetGoldForResearch(missing);
    offer.ResearchValue = offer.CurrencyAmountToGain = missing;
    offer.SpendResearch = true;
    offer.ItemId = std::move(itemId);
    offer.ItemCategory = category;
    return offer;
}

void ExchangeCurrencyPopup::SetOffer(int numResearch, int numGold) {
    _researchValue->SetText(Strings::Format(_hideResearchIcon ? "{0}" : CurrencyIcon::ResearchFormat, numResearch));
    _goldValue->SetText(Strings::Format(CurrencyIcon::GemsFormat, numGold));
}

void ExchangeCurrencyPopup::AddListeners() {
    CloseOnClick(_closeButton);
    OnClick(_okButton, [this] { PurchaseClick(); });
}

void ExchangeCurrencyMediator::AddListeners() {
    CloseWindowOnRequest();
    _disposables += _typedView->PurchaseClick.Subscribe([this] { Purchase(); });
}

void ExchangeCurrencyMediator::SetMediatorData() {
    // The base for the price in Grant: points held now count towards the item, points that come
    // later don't.
    _researchAtOpening = CurrentCompany().ResearchPoints.Value();
    _typedView->SetOffer(_data->ResearchValue, _data->GoldValue);
}

void ExchangeCurrencyMediator::Purchase() {
    // A copy, so that nothing below depends on _data once the window is closed.
    const ExchangeCurrencyData offer = *_data;
    CloseWindow();
    PlayerInventory& inventory = *GameSettings::GetSetting<PlayerInventory>();
    const bool affordable = inventory.HardCurrency.Value() >= offer.GoldValue;
    if (affordable) {
        inventory.SpendHardCurrency(offer.GoldValue, "research_point_custom", ItemCategory::Research);
        Grant(offer);
    }
    // Called after the grant, so it finds the new balances, and before the store opens.
    if (offer.ResultCallback) offer.ResultCallback(affordable);
    // Only a player short of gold gets past this. Open and ForceOpen both do, and differ in the
    // first argument of the command.
    if (affordable || offer.StoreOpeningPolicy == StoreOpenPolicy::DontOpen) return;
    OpenStoreCommand(offer.StoreOpeningPolicy == StoreOpenPolicy::ForceOpen, StoreSectionType::HardCurrency,
                     StoreEntryPoint::ResearchToGoldExchange)
        .Execute();
}

// The price is the balance at the opening plus the amount gained, but no more than is there. With
// 30 held and 70 bought it is 100: a balance of 105 leaves 5, and one of 90 is spent whole.
void ExchangeCurrencyMediator::Grant(const ExchangeCurrencyData& offer) const {
    AssemblyCompany& company = CurrentCompany();
    // The gain comes first, as the balance read for the price below must include it.
    company.GainResearchPoints(offer.SpendResearch ? offer.CurrencyAmountToGain : offer.ResearchValue,
                               GainType::Purchased);
    if (!offer.SpendResearch) return;
    // Points that arrived while the popup was open stay the player's.
    const int price = std::min(_researchAtOpening + offer.CurrencyAmountToGain, company.ResearchPoints.Value());
    company.SpendResearchPoints(price, offer.ItemId, offer.ItemCategory);
}
