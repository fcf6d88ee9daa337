#include "economy/inventory/PlayerInventory.h"

#include "engine/core/Math.h"
#include "engine/core/reflection/Describe.h"
#include "framework/events/EventsManager.h"
#include "save/StoredDocument.h"

namespace {

struct StoredGold {
    REFLECTED_RECORD(StoredGold);

    int value = 0;
};
DESCRIBE(StoredGold) { type.Field("value", &StoredGold::value); }

struct InventoryDocument {
    REFLECTED_RECORD(InventoryDocument);

    StoredGold gold;
    std::vector<std::string> grantedPurchases;
};
DESCRIBE(InventoryDocument) {
    type.Field("HardCurrency", &InventoryDocument::gold)
        .Field("GrantedPurchases", &InventoryDocument::grantedPurchases);
}

}  // namespace

DESCRIBE(PlayerInventory) { type.Base<ASetting>(); }

void PlayerInventory::GainHardCurrency(int value, GainType gainType) {
    HardCurrency.SetValue(Math::TruncateToInt(static_cast<double>(HardCurrency.Value()) + value));
    EventsManager::SendEvent(HardCurrencyGainGameEvent(value, gainType));
}

void PlayerInventory::SpendHardCurrency(int value, const std::string& itemId, ItemCategory category) {
    HardCurrency.SetValue(Math::TruncateToInt(static_cast<double>(HardCurrency.Value()) - value));
    EventsManager::SendEvent(HardCurrencySpendGameEvent(value, itemId, category));
}

void PlayerInventory::UseDefaultData() {
    CurrentCompanyRank = 1;
    HardReset();
}

void PlayerInventory::HardReset() { HardCurrency.SetValue(0); }

Task<> PlayerInventory::SaveData() {
    return StoredDocument::Save(PrefsKeysEnum::PlayerInventory, PrefsTypeEnum::Inventory,
                                InventoryDocument{{HardCurrency.Value()}, GrantedPurchases});
}

void PlayerInventory::LoadData() {
    if (const auto document = StoredDocument::Load<InventoryDocument>(PrefsKeysEnum::PlayerInventory)) {
        HardCurrency.SetValue(document->gold.value);
        GrantedPurchases = document->grantedPurchases;
    }
}
