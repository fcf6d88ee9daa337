/*
 * Implements the products bought with money: which identifier is offered, how the price is shown,
 * and what a grant or a restore does. The price is asked of the current store, and Fee wraps the
 * product so that paying goes through that store too. A line booster is made permanent in
 * RestorePurchase alone, which Claim calls first, so a claim, a late grant and a restore all end
 * there.
 */
#include "store/purchases/InApp.h"

#include "economy/boosters/BoosterSettings.h"
#include "engine/core/reflection/Describe.h"
#include "framework/settings/GameSettings.h"
#include "store/purchases/IStoreFacade.h"
#include "store/purchases/PurchaseFees.h"

DESCRIBE(InApp) {
    type.Base<AStoreItem>()
        .Field("identifier", &InApp::_identifier)
        .Field("alternativeIdentifiers", &InApp::_alternativeIdentifiers)
        .Field("usdPrice", &InApp::_usdPrice)
        .Field("consumable", &InApp::_consumable);
}

DESCRIBE(LineBoostInApp) { type.Base<InApp>(); }

std::string InApp::Identifier() const { return _abTestGroup < 0 ? _identifier : _alternativeIdentifiers[_abTestGroup]; }

void InApp::SetAbTestGroup(int group) {
    // Keeps _abTestGroup at -1 or at a valid index, which Identifier relies on when it indexes
    // unchecked. With two alternatives, 0 and 1 are kept, while 2 or -5 becomes -1.
    _abTestGroup = group >= 0 && group < std::ssize(_alternativeIdentifiers) ? group : -1;
}

std::string InApp::FormattedPrice() const {
    IStoreFacade* store = IStoreFacade::Current();
    return store && store->IsPriceAvailable(*this) ? store->GetFormattedPrice(*this) : "N/A";
}

std::shared_ptr<IRewardFee> InApp::Fee() const {
    // Paying is no part of asking for the fee.
    return std::make_shared<RewardFeeInApp>(const_cast<InApp*>(this));
}

void LineBoostInApp::GrantPurchase(const std::string& payload) {
    // The line set now may not be the one that was paid for, so the payload must replace it before
    // Claim reads _lineId.
    SetLine(payload);
    Claim(RewardFeeType::InApp);
}

void LineBoostInApp::RestorePurchase(const std::string& payload) {
    if (!payload.empty()) GameSettings::GetSetting<BoosterSettings>()->GetLineBooster(payload)->SetPermanentState(true);
}

void LineBoostInApp::Claim(RewardFeeType paidAs) {
    RestorePurchase(_lineId);
    InApp::Claim(paidAs);
}
