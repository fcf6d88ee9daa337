#include "backend/plugins/PluginManagerFacade.h"

#include "backend/plugins/SupportSettings.h"
#include "backend/plugins/ZyvikPluginManagerImplementation.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "engine/core/reflection/Describe.h"
#include "framework/settings/GameSettings.h"
#include "store/StoreItemSettings.h"

namespace Monetization {

DESCRIBE(PluginManagerFacade) { type.Base<GameSystem>(); }

PluginManagerFacade::PluginManagerFacade()
    : PluginManagerFacade(std::make_unique<ZyvikPluginManagerImplementation>()) {}

PluginManagerFacade::PluginManagerFacade(std::unique_ptr<IPluginManagerFacade> implementation)
    : _implementation(std::move(implementation)) {}

void PluginManagerFacade::AwakeSystem() {
    _relays += _implementation->PluginManagerReadyEvent.Subscribe([this] { PluginManagerReadyEvent(); });
    _relays += _implementation->GrantRewardForCodeSuccess.Subscribe(
        [this](const CodeRedemption& redemption) { GrantRewardForCodeSuccess(redemption); });
    _relays += _implementation->GrantRewardForCodeFailed.Subscribe(
        [this](const std::string& message) { GrantRewardForCodeFailed(message); });
}

void PluginManagerFacade::Dispose() {
    _relays.Clear();
    _implementation->Dispose();
}

Task<> PluginManagerFacade::InitializeInApps() {
    std::vector<Ref<IInApp>> inApps;
    std::vector<Ref<ISubscription>> subscriptions;
    const auto addNew = []<class T>(std::vector<Ref<T>>& list, const auto& products) {
        for (const auto& product : products) {
            if (const Ref<T> entry = product.get(); std::ranges::count(list, entry) == 0) list.push_back(entry);
        }
    };
    for (const auto& company : GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetAllCompanies()) {
        if (!company->Settings() || !company->Settings()->StoreItemsSettings) continue;
        addNew(inApps, company->Settings()->StoreItemsSettings->InApps());
        addNew(subscriptions, company->Settings()->StoreItemsSettings->Subscriptions());
    }
    return InitializeInApps(std::move(inApps), std::move(subscriptions));
}

std::string PluginManagerFacade::GetSupportEmail() { return GameSettings::GetSetting<SupportSettings>()->Email; }

}  // namespace Monetization
