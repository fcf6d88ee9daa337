/*
 * Sets what items cost in hard currency and builds the fee that takes it. Both fees start from the
 * virtual Price(), so a box's price by rank reaches its fee and its availability without further
 * overrides.
 */
#include "store/items/HardCurrencyStoreItem.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "engine/core/reflection/Describe.h"
#include "rewards/ResourceType.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/chests/GatchaSettings.h"
#include "rewards/fees/RewardFees.h"

DESCRIBE(HardCurrencyStoreItem) { type.Base<AStoreItem>().Field("price", &HardCurrencyStoreItem::_price); }

DESCRIBE(HardCurrencyStackStoreItem) {
    type.Base<HardCurrencyStoreItem>()
        .Field("stackType", &HardCurrencyStackStoreItem::_type)
        .Field("itemPrefsKey", &HardCurrencyStackStoreItem::_itemPrefsKey);
}

DESCRIBE(BoxStoreItem) { type.Base<HardCurrencyStoreItem>(); }

std::shared_ptr<IRewardFee> HardCurrencyStoreItem::Fee() const {
    return std::make_shared<RewardFeeHardCurrency>(Price(), GetReward()->ItemId(), GetReward()->Category(), true);
}

std::shared_ptr<IRewardFee> HardCurrencyStackStoreItem::Fee() const {
    // The fee is kept so that GetRewardFeeWithStack can return a reference that outlives the call.
    // One built at price 50 is reused until Price() gives another number, say 60.
    if (!_fee || _feePrice != Price()) {
        _fee = std::make_shared<RewardFeeWithStack>(HardCurrencyStoreItem::Fee(), _itemPrefsKey);
        _feePrice = Price();
    }
    return _fee;
}

RewardFeeWithStack& HardCurrencyStackStoreItem::GetRewardFeeWithStack() {
    return static_cast<RewardFeeWithStack&>(*Fee());
}

int BoxStoreItem::Price() const {
    // The reference cast throws std::bad_cast for a reward that is not a BoxReward. A box of
    // another kind than RandomBox, or one without prices, falls back to the item's own price.
    const auto& chest = dynamic_cast<const BoxReward&>(*GetReward());
    const auto* box = dynamic_cast<const RandomBox*>(chest.TemplateSettings().Gatcha->GetRewardBox(chest.boxTypeId));
    if (!box || box->currencyPrices.empty()) return HardCurrencyStoreItem::Price();
    return box->GetPrice(ResourceType::HardCurrency, AssemblyCompany::GetCurrentRank());
}

bool BoxStoreItem::AvailableInStore() const { return AStoreItem::AvailableInStore() && Price() > 0; }
