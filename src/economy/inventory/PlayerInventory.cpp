/*
 * Keeps the gold balance and the purchase records, and moves both to and from one stored document.
 * Gold changes go through the gain and spend methods, which set the balance and then send an
 * event. Purchases are matched by token across two lists, paid and owed. The same merging step
 * serves the live inventory, through Owe, and the stored text of another one, through PurchasesIn
 * and OwingWhatItLacks, so both follow the same rules about duplicates.
 */
#include "economy/inventory/PlayerInventory.h"

#include "engine/core/Math.h"
#include "engine/core/reflection/Describe.h"
#include "framework/events/EventsManager.h"
#include "save/SavedJson.h"
#include "save/StoredDocument.h"

namespace {

// The balance sits one level down in the document: 250 gold is a value field of 250 inside
// HardCurrency.
struct StoredGold {
    REFLECTED_RECORD(StoredGold);

    int value = 0;
};
DESCRIBE(StoredGold) { type.Field("value", &StoredGold::value); }

// SaveData fills this by position, so the order of the fields matters. The last two share a type,
// and swapping them would still compile while storing paid purchases as owed.
struct InventoryDocument {
    REFLECTED_RECORD(InventoryDocument);

    StoredGold gold;
    std::vector<std::string> grantedPurchases;
    std::vector<PaidPurchase> paidPurchases;
    std::vector<PaidPurchase> owedPurchases;
};
DESCRIBE(InventoryDocument) {
    type.Field("HardCurrency", &InventoryDocument::gold)
        .Field("GrantedPurchases", &InventoryDocument::grantedPurchases)
        .Field("PaidPurchases", &InventoryDocument::paidPurchases)
        .Field("OwedPurchases", &InventoryDocument::owedPurchases);
}

// The token alone identifies a purchase; product and payload are not compared.
bool Holds(const std::vector<PaidPurchase>& purchases, std::string_view token) {
    return std::ranges::find(purchases, token, &PaidPurchase::token) != purchases.end();
}

// A side's text that cannot be read holds nothing to hand on.
bool ReadSafely(const std::string& text, InventoryDocument& document) {
    try {
        return SavedJson::ReadIfAny(text, document);
    } catch (const std::exception&) {
        // The document may be half filled by now, so callers must not use it after false.
        return false;
    }
}

// Adds what the others hold that neither list does, once each.
int AddMissing(const std::vector<PaidPurchase>& paid, std::vector<PaidPurchase>& owed,
               const std::vector<PaidPurchase>& others) {
    int added = 0;
    for (const PaidPurchase& purchase : others) {
        // The owed list is searched as it grows, so a token repeated in the others is added once.
        // With a paid, b owed and a, b, c, c in the others, only c is added and the result is 1. A
        // purchase without a token cannot be told from another and is passed over.
        if (purchase.token.empty() || Holds(paid, purchase.token) || Holds(owed, purchase.token)) continue;
        owed.push_back(purchase);
        ++added;
    }
    return added;
}

}  // namespace

DESCRIBE(PaidPurchase) {
    type.Field("token", &PaidPurchase::token)
        .Field("productId", &PaidPurchase::productId)
        .Field("payload", &PaidPurchase::payload);
}

DESCRIBE(PlayerInventory) { type.Base<ASetting>(); }

void PlayerInventory::GainHardCurrency(int value, GainType gainType) {
    // The sum is made in double because two large ints could overflow before the conversion back.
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

// Only the gold goes. The purchase lists stay, so a reset does not make the save forget what was
// paid for.
void PlayerInventory::HardReset() { HardCurrency.SetValue(0); }

Task<> PlayerInventory::SaveData() {
    return StoredDocument::Save(
        PrefsKeysEnum::PlayerInventory, PrefsTypeEnum::Inventory,
        InventoryDocument{{HardCurrency.Value()}, GrantedPurchases, PaidPurchases, OwedPurchases});
}

void PlayerInventory::LoadData() {
    if (const auto document = StoredDocument::Load<InventoryDocument>(PrefsKeysEnum::PlayerInventory)) {
        HardCurrency.SetValue(document->gold.value);
        // The stored lists replace those in memory and are not merged with them, so anything Owe
        // added since the last SaveData is dropped.
        GrantedPurchases = document->grantedPurchases;
        PaidPurchases = document->paidPurchases;
        OwedPurchases = document->owedPurchases;
    }
}

bool PlayerInventory::HoldsPurchase(std::string_view token) const {
    return Holds(PaidPurchases, token) || Holds(OwedPurchases, token);
}

int PlayerInventory::Owe(const std::vector<PaidPurchase>& others) {
    return AddMissing(PaidPurchases, OwedPurchases, others);
}

std::vector<PaidPurchase> PlayerInventory::PurchasesIn(const std::string& text) {
    InventoryDocument document;
    if (!ReadSafely(text, document)) return {};
    std::vector<PaidPurchase> purchases = std::move(document.paidPurchases);
    // Granted purchases come first, then owed ones. A token found in both lists appears twice
    // here, which does no harm to Owe or OwingWhatItLacks, since they add it once.
    purchases.insert(purchases.end(), document.owedPurchases.begin(), document.owedPurchases.end());
    return purchases;
}

std::string PlayerInventory::OwingWhatItLacks(const std::string& text, const std::vector<PaidPurchase>& others,
                                              int& owed) {
    // Set before anything can return, so the caller reads 0 when the text cannot be read.
    owed = 0;
    InventoryDocument document;
    if (!ReadSafely(text, document)) return text;
    owed = AddMissing(document.paidPurchases, document.owedPurchases, others);
    // Written anew only when something was added; otherwise the caller gets the very text it
    // passed in.
    return owed > 0 ? SavedJson::Write(document) : text;
}
