/*
 * Registers the store's items, deal settings, in-app purchases and offer types with the type
 * registry it is handed, all in one function.
 */
#include "store/StoreTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "framework/systems/Systems.h"
#include "store/StoreItemSettings.h"
#include "store/deals/DailyDealsSettings.h"
#include "store/items/HardCurrencyStoreItem.h"
#include "store/items/RecurringStoreItem.h"
#include "store/offers/SpecialOfferInApp.h"
#include "store/offers/SpecialOfferSystem.h"

void RegisterStoreTypes(TypeRegistry& types) {
    types.Add<StoreItemSettings>();
    types.Add<DailyDealsSettings>();
    types.Add<EventDailyDealsSettings>();
    types.Add<HardCurrencyStoreItem>();
    types.Add<HardCurrencyStackStoreItem>();
    types.Add<BoxStoreItem>();
    types.Add<RecurringStoreItem>();
    types.Add<FreeBoxItem>();
    types.Add<InApp>();
    types.Add<LineBoostInApp>();
    types.Add<Store::Subscription>();
    types.Add<SpecialOfferInApp>();
    types.Add<EventOfferInApp>();
    types.Add<SpecialOfferSystem>();
    // The offer system goes into two registries: the type registry above, and the separate
    // register of system types behind Systems.
    Systems::RegisterSystemType<SpecialOfferSystem>();
}
