/*
 * Lists the premium pass in the store while the season is not yet premium, and sends a tap to the
 * purchase window before any payment starts.
 */
#include "events/season/PremiumPassInApp.h"

#include "backend/plugins/PluginManagerFacade.h"
#include "engine/core/reflection/Describe.h"
#include "events/season/SeasonPassSystem.h"
#include "framework/systems/Systems.h"

DESCRIBE(PremiumPassInApp) { type.Base<InApp>(); }

bool PremiumPassInApp::AvailableInStore() const {
    // This check wins over the next one, so the pass stays listed even when it is already active.
    if (const Ref<PluginManagerFacade> plugins = Systems::Find<PluginManagerFacade>();
        plugins && plugins->IsStoreInReviewMode())
        return true;
    const Ref<SeasonPassSystem> seasons = Systems::Find<SeasonPassSystem>();
    if (seasons && seasons->IsPremiumSeasonPassActive().Value()) return false;
    return InApp::AvailableInStore();
}

void PremiumPassInApp::TryToClaim(Callback successCallback, Callback failCallback) {
    // Without its window the pass is still for sale, straight from the store.
    if (!Systems::Get<SeasonPassSystem>()->OpenSeasonPassPurchaseWindow())
        Purchase(std::move(successCallback), std::move(failCallback));
}

void PremiumPassInApp::Purchase(Callback successCallback, Callback failCallback) {
    // Names the base class on purpose: the override would open the window again instead of paying.
    InApp::TryToClaim(std::move(successCallback), std::move(failCallback));
}
