#include "events/season/PremiumPassInApp.h"

#include "backend/plugins/PluginManagerFacade.h"
#include "engine/core/reflection/Describe.h"
#include "events/season/SeasonPassSystem.h"
#include "framework/systems/Systems.h"

DESCRIBE(PremiumPassInApp) { type.Base<InApp>(); }

bool PremiumPassInApp::AvailableInStore() const {
    if (const Ref<PluginManagerFacade> plugins = Systems::Find<PluginManagerFacade>();
        plugins && plugins->IsStoreInReviewMode())
        return true;
    const Ref<SeasonPassSystem> seasons = Systems::Find<SeasonPassSystem>();
    if (seasons && seasons->IsPremiumSeasonPassActive().Value()) return false;
    return InApp::AvailableInStore();
}

void PremiumPassInApp::TryToClaim(Callback, Callback) {
    Systems::Get<SeasonPassSystem>()->OpenSeasonPassPurchaseWindow();
}

void PremiumPassInApp::Purchase(Callback successCallback, Callback failCallback) {
    InApp::TryToClaim(std::move(successCallback), std::move(failCallback));
}
