#pragma once

#include <string>

#include "economy/inventory/CurrencyEvents.h"
#include "engine/core/async/Task.h"
#include "engine/core/rx/ReactiveProperty.h"
#include "framework/settings/ASetting.h"

// A purchase that the store was paid for, with what it takes to grant it again.
struct PaidPurchase {
    REFLECTED_RECORD(PaidPurchase);

    std::string token;
    std::string productId;
    std::string payload;
};

// What the player owns across all companies: the gold. It has a save document of its own.
class PlayerInventory : public ASetting {
    REFLECTED(PlayerInventory);

    void GainHardCurrency(int value, GainType gainType);
    // The caller checks that there is enough.
    void SpendHardCurrency(int value, const std::string& itemId, ItemCategory category);

    void UseDefaultData() override;
    void HardReset();
    Task<> SaveData();
    // Changes nothing when no readable document is stored.
    void LoadData();

    ReactiveProperty<int> HardCurrency{0};
    // The tokens of purchases whose reward the player has, and which the store may not have finished yet.
    std::vector<std::string> GrantedPurchases;
    // Every purchase granted to this save, for good: where a save of another device takes this one's place, or this one
    // is kept over it, what either was paid for goes on to the save kept.
    std::vector<PaidPurchase> PaidPurchases;
    // Purchases of a save that another took the place of, which this one has still to grant.
    std::vector<PaidPurchase> OwedPurchases;

    bool HoldsPurchase(std::string_view token) const;
    // The purchases of the others that this one neither granted nor owes become owed; the number of them.
    int Owe(const std::vector<PaidPurchase>& others);
    // Of an inventory's stored text: its purchases, granted and owed.
    static std::vector<PaidPurchase> PurchasesIn(const std::string& text);
    // An inventory's stored text that owes what it lacks of the others; the text as it is where nothing is owed or it
    // cannot be read.
    static std::string OwingWhatItLacks(const std::string& text, const std::vector<PaidPurchase>& others, int& owed);
    // Kept up to date by the site system; not saved.
    int CurrentCompanyRank = 1;
};
