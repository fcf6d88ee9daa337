// What the game flow does for the store: at start-up, when a company has loaded, and on return from the background.
#include "backend/plugins/PluginManagerFacade.h"
#include "economy/company/AssemblyCompany.h"
#include "flow/GameFlowSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/recurring/RecurringFreeRewardSystem.h"
#include "save/SaveSystem.h"
#include "store/StoreEvents.h"
#include "store/StoreItemSettings.h"
#include "store/offers/SpecialOfferSystem.h"
#include "store/purchases/IStoreFacade.h"
#include "ui/messages/MessagingSystem.h"
#include "ui/window/WindowCommands.h"
#include "windows/store/passes/SubscriptionNotices.h"

namespace {

// The lowest prestige level at which the chest message can appear.
constexpr int SupremePassChestRank = 4;

}  // namespace

void GameFlowSystem::CheckSavedInApps() {
    if (const IStoreFacade* store = IStoreFacade::Current()) {
        const std::vector<std::string> unfinished = store->UnfinishedPurchases();
        // One unfinished purchase is announced per call, the first in the store's list, however
        // many there are.
        if (!unfinished.empty()) EventsManager::SendEvent(InAppNotFinalizedEvent{.storeId = unfinished.front()});
    }

    const Ref<SaveSystem> saves = Systems::Get<SaveSystem>();
    // A key still present here means that a claim was begun and never marked as over. It is
    // reported as failed under the stored id, then cleared so that the next check does not report
    // it again.
    if (std::string purchaseId; saves->LoadString(PrefsKeysEnum::ClaimingInAppActionInProgress, purchaseId)) {
        EventsManager::SendEvent(InAppFailEvent{.storeId = purchaseId});
        saves->ClearKey(PrefsKeysEnum::ClaimingInAppActionInProgress);
    }
}

void GameFlowSystem::QueueSubscriptionMessages(AssemblyCompany& company) {
    // Added ahead of the subscription windows and without force, so it waits its turn in the
    // queue.
    TryDisplaySupremePassChestMessage(company, false);

    for (const auto& subscription : StoreItemSettings::Current().GetSubscriptions()) {
        const SubscriptionState state = subscription->State();
        // Other states need no word to the player. Two subscriptions in these states queue two
        // windows.
        if (state != SubscriptionState::OnHold && state != SubscriptionState::GracePeriod) continue;
        SubscriptionWindowData data;
        data.Subscription = subscription.get();
        Systems::Get<MessagingSystem>()->AddMessage(
            OpenWindowCommand<SubscriptionHoldWindow, SubscriptionWindowData>(data).Request());
    }
}

void GameFlowSystem::QueueOfferMessages() {
    const Ref<SpecialOfferSystem> offers = Systems::Get<SpecialOfferSystem>();
    // The inner call runs first: what it returns for the new offers is the argument for adding the
    // existing ones.
    offers->TryAddExistingOffersMessages(offers->TryDisplayNewOffers(OfferDisplayType::AddNextMessage));
}

void GameFlowSystem::TryDisplaySupremePassChestMessage(AssemblyCompany& companyInstance, bool force) {
    if (companyInstance.PrestigeLevel() < SupremePassChestRank || !companyInstance.IsAnySubscriptionActive()) return;
    // An event company has a timer of its own, so its chests are counted apart from those of the
    // main one.
    const Ref<RecurringReward> timer = Systems::Get<RecurringFreeRewardSystem>()->GetRecurringReward(
        companyInstance.IsEvent() ? RecurringRewardType::SupremePassChestEvent : RecurringRewardType::SupremePassChest);
    // Without a chest waiting to be claimed there is nothing to show.
    if (timer->NumberOfRewards().Value() < 1) return;

    const SupremePassWelcomeWindowData data(BoxReward::CreateReward("supreme_pass", companyInstance.Name()), timer);
    const Ref<MessagingSystem> messages = Systems::Get<MessagingSystem>();
    messages->AddMessage(
        OpenWindowCommand<SupremePassWelcomeWindow, SupremePassWelcomeWindowData>(data, {.closeIfDuplicated = true})
            .Request());
    // Adding only queues the message. A forced call also tells the queue to trigger its next one
    // now.
    if (force) messages->TriggerNextMessage();
}

Task<> GameFlowSystem::PreloadPrices() {
    co_await Systems::Get<PluginManagerFacade>()->StartPluginManager();
    for (const auto& inApp : StoreItemSettings::Current().InApps()) {
        // Fetched anew on each pass, because a frame goes by in between; if the store is gone by
        // then, the rest of the list is dropped.
        IStoreFacade* store = IStoreFacade::Current();
        if (!store) co_return;
        store->ClearPriceCache();
        if (store->IsPriceAvailable(*inApp)) store->GetFormattedPrice(*inApp);
        // One product per frame, so a list of 30 is spread over about 30 frames instead of
        // stalling one.
        co_await NextFrame();
    }
}
