/*
 * Tests the reasons in a fixed order and stops at the first that applies, so a single reason is
 * logged per refusal. VideoAd and VideoAdMock both ask before they lock the screen or send an
 * event, so a refused interstitial leaves no trace beyond the log.
 */
#include "ads/InterstitialGates.h"

#include "backend/plugins/PluginManagerFacade.h"
#include "framework/log/BridgeLog.h"
#include "save/SaveSystem.h"
#include "store/StoreItemSettings.h"
#include "tools/cheats/CommonCheatsScript.h"

namespace {

const char* ReasonToRefuse() {
    if (Systems::Get<PluginManagerFacade>()->IsInReviewMode()) return "Interstitial is disabled due to review mode.";
    if (CommonCheatsScript::DeveloperMode()) return "Interstitial is disabled due to developer mode.";
    // Only a stored 1 refuses; with another value the subscription check still follows.
    if (Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::DisableInterstitials) == 1)
        return "Interstitial is disabled due to store purchases.";
    if (StoreItemSettings::Current().IsAnySubscriptionActive())
        return "Interstitial is disabled due to supreme pass active.";
    return nullptr;
}

}  // namespace

bool InterstitialGates::Allow() {
    const char* reason = ReasonToRefuse();
    if (reason) BridgeLog::Log(reason, LogMessageType::GAME_FLOW);
    return !reason;
}
