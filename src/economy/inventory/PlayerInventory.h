#pragma once

#include <string>

#include "economy/inventory/CurrencyEvents.h"
#include "engine/core/async/Task.h"
#include "engine/core/rx/ReactiveProperty.h"
#include "framework/settings/ASetting.h"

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
    // Kept up to date by the site system; not saved.
    int CurrentCompanyRank = 1;
};
