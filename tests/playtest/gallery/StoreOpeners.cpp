/*
 * Opens store screens: a special offer, the subscriptions section, the subscription offer in a
 * test version and the welcome window of the supreme pass.
 */
#include "framework/systems/Systems.h"
#include "playtest/gallery/Gallery.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/recurring/RecurringFreeRewardSystem.h"
#include "store/StoreItemSettings.h"
#include "store/offers/SpecialOfferInApp.h"
#include "store/offers/SpecialOfferSystem.h"
#include "windows/store/StoreCommands.h"
#include "windows/store/passes/SubscriptionNotices.h"

GALLERY_OPENER(SpecialOffer) {
    // Needs at least one configured offer; it is started first so that the display call can find
    // it available.
    StoreItemSettings::Current().GetSpecialOffers().at(0)->Start();
    Systems::Get<SpecialOfferSystem>()->DisplayAvailableSpecialOffers();
}

GALLERY_OPENER(StorePasses) { GoToStoreSection(StoreSectionType::Subscriptions).Execute(); }

GALLERY_OPENER(ThreeSubscriptions) {
    // The test version applies to this opening only: it must be set before the offer opens and
    // goes to -1 afterwards.
    StoreItemSettings::SetSubscriptionsWindowTestVersion(1);
    OpenSubscriptionOffer();
    StoreItemSettings::SetSubscriptionsWindowTestVersion(-1);
}

GALLERY_OPENER(VipChest) {
    const auto timer =
        Systems::Get<RecurringFreeRewardSystem>()->GetRecurringReward(RecurringRewardType::SupremePassChest);
    const SupremePassWelcomeWindowData data(BoxReward::CreateReward("supreme_pass", ""), timer);
    OpenWindowCommand<SupremePassWelcomeWindow, SupremePassWelcomeWindowData>(data).Execute();
}
