#pragma once

#include "economy/inventory/ItemCategory.h"
#include "ui/binding/Mediator.h"
#include "ui/window/UIWindow.h"

class Text;

enum class StoreOpenPolicy { DontOpen, Open, ForceOpen };

struct ExchangeCurrencyData : MediatorData {
    // At the store's price, to be spent on the item at once.
    static ExchangeCurrencyData ForMissingResearch(int missing, std::string itemId, ::ItemCategory category);

    int GoldValue = 0;
    // What is shown; and granted, unless SpendResearch is set.
    int ResearchValue = 0;
    // With it, CurrencyAmountToGain is granted and at once spent on the item, with the balance held at the opening.
    bool SpendResearch = false;
    int CurrencyAmountToGain = 0;
    std::string ItemId;
    ::ItemCategory ItemCategory{};
    // For too little gold.
    StoreOpenPolicy StoreOpeningPolicy = StoreOpenPolicy::DontOpen;
    // Not called if the popup is merely closed. May be empty.
    std::function<void(bool)> ResultCallback;
};

// Offers missing research points for gold.
class ExchangeCurrencyPopup : public UIWindow {
    REFLECTED(ExchangeCurrencyPopup);

    void SetOffer(int numResearch, int numGold);

    Event<> PurchaseClick;

private:
    void AddListeners() override;

    Ref<Button> _okButton;
    Ref<Button> _closeButton;
    Ref<Text> _researchValue;
    Ref<Text> _goldValue;
    bool _hideResearchIcon = false;
};

class ExchangeCurrencyMediator : public Mediator<ExchangeCurrencyData, ExchangeCurrencyPopup> {
    void AddListeners() override;
    void SetMediatorData() override;
    void Purchase();
    void Grant(const ExchangeCurrencyData& offer) const;

    int _researchAtOpening = 0;
};
