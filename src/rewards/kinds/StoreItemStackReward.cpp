/*
 * Adds free uses to the stack of a store item and borrows that item's reward for its name, look
 * and category. The reward keeps a company name and an item type instead of a pointer, and
 * resolves them anew whenever it needs the item: first the company's settings, then a matching
 * item in its store. Reassigning the company therefore redirects later lookups and leaves the
 * amount alone.
 */
#include "rewards/kinds/StoreItemStackReward.h"

#include <fmt/format.h>

#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "engine/core/reflection/Describe.h"
#include "framework/settings/GameSettings.h"
#include "rewards/fees/RewardFees.h"
#include "store/StoreItemSettings.h"

DESCRIBE(StoreItemStackReward) {
    type.Base<Reward>()
        .Field("numItemsToAdd", &StoreItemStackReward::_numItemsToAdd)
        .Field("company", &StoreItemStackReward::_company)
        .Field("itemType", &StoreItemStackReward::_itemType);
}

std::shared_ptr<StoreItemStackReward> StoreItemStackReward::CreateReward(const AssemblyCompany& company,
                                                                         StoreItemWithStackType itemType,
                                                                         int numItemsToAdd) {
    auto reward = std::make_shared<StoreItemStackReward>();
    // OwnSettings falls back on these settings when the name finds no company.
    reward->SetTemplateSettings(company.Settings());
    reward->_company = company.Name();
    reward->_itemType = itemType;
    reward->_numItemsToAdd = numItemsToAdd;
    return reward;
}

void StoreItemStackReward::ClaimReward(const ClaimVisuals& visualsData, GainType) {
    // Looked up first because this can throw; a missing item then fails before any counter is
    // frozen.
    RewardFeeWithStack& stack = ConnectedItem().GetRewardFeeWithStack();
    FreezeCounters(visualsData);
    stack.AddItemToStack(_numItemsToAdd);
    ShowPopup(visualsData);
}

void StoreItemStackReward::ReassignAssemblyCompany(const AssemblyCompany& newCompany) { _company = newCompany.Name(); }

// Built from the stored fields alone, so it needs no store lookup: three uses of TimeWarp4H give
// "TimeWarp4H_3".
std::string StoreItemStackReward::ItemId() const { return fmt::format("{}_{}", Enum::Name(_itemType), _numItemsToAdd); }

const AssemblyCompanySettings& StoreItemStackReward::OwnSettings() const {
    if (_company.empty()) return TemplateSettings();
    const AssemblyCompanySettings* named = GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetSettings(_company);
    return named ? *named : TemplateSettings();
}

IStoreItemWithStack& StoreItemStackReward::ConnectedItem() const {
    const AssemblyCompanySettings& settings = OwnSettings();
    if (const StoreItemSettings* store = settings.StoreItemsSettings.Get()) {
        for (const auto& item : store->ItemsOf<IStoreItemWithStack>()) {
            // The first item of the type wins, so a second one with the same stack type is not
            // reached.
            if (item->StackType() == _itemType) return *item;
        }
    }
    // Reached both when the settings have no store and when no item matches.
    throw DataError(fmt::format("The store of {} has no stacked {}", settings.Name(), Enum::Name(_itemType)));
}
