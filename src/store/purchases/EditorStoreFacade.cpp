/*
 * Runs purchases against the engine's Billing shop and hands their rewards to the inventory.
 * Buying, and picking up purchases left unfinished, both lead to Deliver, which enters the token
 * and the reward in the inventory together, saves, and only then finishes the purchase at the
 * shop. That order lets an interrupted delivery be taken up again without a second grant.
 * Purchases the save owes are granted without the shop. A repeating check renews subscriptions and
 * announces those whose standing changed. InitializeInApps must come first, since products are
 * looked up in the list it fills.
 */
#include "store/purchases/EditorStoreFacade.h"

#include "backend/plugins/PluginManagerFacade.h"
#include "config/DebugSettings.h"
#include "economy/inventory/PlayerInventory.h"
#include "engine/core/Engine.h"
#include "engine/core/rx/Observable.h"
#include "flow/GameFlowSystem.h"
#include "flow/saving/SafeGrant.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "save/SaveSystem.h"
#include "sdk/core/Core.h"
#include "sdk/core/system/ApplicationPaths.h"
#include "sdk/purchases/InAppPurchasesService.h"
#include "store/StoreEvents.h"
#include "ui/localization/Localize.h"
#include "windows/store/claim/PurchaseConfirmationWindow.h"
#include "windows/toast/OpenToastCommand.h"

namespace {

using SafeGrant::CanGrant;

Billing& Shop() { return Engine::Get<Billing>(); }

// The confirmation sheet, and a yes starts the wait for the shop.
Task<bool> ConfirmAndHold(Ref<IInApp> inApp, std::shared_ptr<ActivityHold> hold) {
    const bool confirmed = co_await PurchaseConfirmationWindow::Ask(*inApp);
    if (confirmed) hold->Enter();
    co_return confirmed;
}

std::string UsdPriceText(const IInApp& inApp) { return fmt::format("{:.2f}", inApp.UsdPrice()); }

// What the shop tells the SDK: a purchase that succeeded, or a subscription that renewed.
Helvanta::Purchases::Purchase ShopReport(const IInApp& inApp, bool restored) {
    using namespace Helvanta::Purchases;
    // Tested before IsConsumable, so a subscription is reported as one whatever it answers there.
    const bool subscription = dynamic_cast<const ISubscription*>(&inApp) != nullptr;
    return {.productId = inApp.Identifier(),
            .productType = subscription           ? ProductType::Subscription
                           : inApp.IsConsumable() ? ProductType::Consumable
                                                  : ProductType::NonConsumable,
            .state = PurchaseState::Succeeded,
            .restored = restored,
            .baseCost = UsdPriceText(inApp)};
}

void AnnounceSuccess(const Ref<IInApp>& inApp, const Billing::Purchase& purchase, bool restored) {
    // Whoever has paid for anything sees no more interstitials.
    Systems::Get<SaveSystem>()->SaveInt(PrefsKeysEnum::DisableInterstitials, PrefsTypeEnum::Store, 1);
    const std::string price = UsdPriceText(*inApp);
    // Reported once, when it is granted; the revenue rules count only what is neither restored nor a subscription.
    if (const auto purchases = Core::GetService<Helvanta::Purchases::IInAppPurchasesService>())
        purchases->PurchaseUpdated(ShopReport(*inApp, restored));
    // The game's event is the same for a new purchase and a restored one; only the report to the
    // SDK tells them apart.
    EventsManager::SendEvent(
        InAppPurchaseSuccessGameEvent{.InApp = inApp, .UsdPrice = price, .PurchaseToken = purchase.token});
}

}  // namespace

IStoreFacade* IStoreFacade::Current() {
    // Null while there is no plugin manager, so callers have to check.
    const Ref<PluginManagerFacade> plugins = Systems::Find<PluginManagerFacade>();
    return plugins ? plugins->Store() : nullptr;
}

EditorStoreFacade::EditorStoreFacade() {
    Shop().Open(Engine::Get<Helvanta::ApplicationPaths>().PersistentDataPath() / "purchases.json");
}

Task<> EditorStoreFacade::InitializeInApps(std::vector<Ref<IInApp>> inApps,
                                           std::vector<Ref<ISubscription>> subscriptions) {
    _products = std::move(inApps);
    _subscriptions.clear();
    for (const Ref<ISubscription>& subscription : subscriptions) {
        // Subscriptions join the products, or FindProduct would miss them for a grant, a renewal
        // or a restore.
        _products.emplace_back(subscription);
        // The present standing is recorded without an event, so a subscription that is already
        // active is not announced as bought; later changes are.
        _subscriptions.push_back(
            {subscription, SubscriptionExtensions::GetIsActive(GetSubscriptionState(*subscription))});
    }
    _watch = Observables::Interval(1).Subscribe([this] {
        // Renewing goes first, so that the check for changes sees the standing after the renewal.
        RenewSubscriptions();
        AnnounceSubscriptionChanges();
    });
    return Task<>::Completed();
}

Ref<IInApp> EditorStoreFacade::FindProduct(std::string_view identifier) const {
    // An unknown identifier gives null, which the granting and restoring loops take as a purchase
    // to pass over.
    const auto product = std::ranges::find_if(
        _products, [&](const Ref<IInApp>& inApp) { return inApp && inApp->Identifier() == identifier; });
    return product == _products.end() ? nullptr : *product;
}

bool EditorStoreFacade::PurchaseAvailable(const IInApp&) const {
    return GameSettings::GetSetting<DebugSettings>()->storeSingedIn;
}

std::string EditorStoreFacade::GetFormattedPrice(const IInApp& inApp) {
    return fmt::format("${:.2f}", inApp.UsdPrice());
}

void EditorStoreFacade::Purchase(Ref<IInApp> inApp, PurchaseCallback callback) {
    Buy(std::move(inApp), std::move(callback)).Forget();
}

Task<> EditorStoreFacade::Buy(Ref<IInApp> inApp, PurchaseCallback callback) {
    Billing::Product product{.id = inApp->Identifier()};
    // Null for a product that is not a subscription; its period and trial then keep their
    // defaults.
    const Ref<ISubscription> subscription = dynamic_cast<ISubscription*>(&*inApp);
    if (subscription) {
        product.periodSeconds = subscription->Period().TotalSeconds();
        product.trialSeconds = subscription->TrialPeriod().TotalSeconds();
    }

    // Shared, because the confirmation enters the hold from inside the shop's call while this
    // coroutine goes on to use it afterwards.
    const auto hold = std::make_shared<ActivityHold>();
    const std::optional<Billing::Purchase> purchase =
        co_await Shop().Buy(product, inApp->PurchasePayload(), [inApp, hold] { return ConfirmAndHold(inApp, hold); });
    if (purchase) {
        // One that the shop approved without asking is held from here.
        hold->Enter();
        // The buyer's callback serves as the grant: callback(true) runs inside Deliver, after the
        // token is entered in the inventory and before the save.
        co_return co_await Deliver(*purchase, inApp, [callback] { callback(true); }, hold);
    }

    // Input is given back before the toast and the callback. After a declined confirmation nothing
    // was entered, and this does nothing.
    hold->Exit();
    // The shop took nothing, as for a purchase declined; but the player said yes, and hears why it did not go through.
    if (Shop().LastPurchaseUnrecorded()) OpenToastCommand::OfKey("purchase_not_recorded").Execute();
    callback(false);
    if (subscription) EventsManager::SendEvent(SubscriptionPurchaseFailedGameEvent{.Subscription = subscription});
}

Task<> EditorStoreFacade::Deliver(Billing::Purchase purchase, Ref<IInApp> inApp, std::function<void()> grant,
                                  std::shared_ptr<ActivityHold> hold) {
    // Listed before the first wait, so that GrantUnfinishedPurchases, if called meanwhile, does
    // not deliver the same purchase a second time.
    _underWay.push_back(purchase.token);
    // A save under way would write out those parts of the reward that go straight to the store, without the token.
    if (!CanGrant()) co_await WaitUntil(CanGrant);

    const Ref<PlayerInventory> inventory = GameSettings::GetSetting<PlayerInventory>();
    // One that the save owes, from a save let go of, is this one: granted once, here.
    std::erase_if(inventory->OwedPurchases, [&](const PaidPurchase& owed) { return owed.token == purchase.token; });
    // Guards against a second grant. If the game stopped after the save but before Finish, the
    // shop still lists the purchase as unfinished while the loaded inventory knows its token; the
    // grant is then skipped, and only the save and Finish are repeated.
    if (std::ranges::count(inventory->GrantedPurchases, purchase.token) == 0 &&
        !inventory->HoldsPurchase(purchase.token)) {
        const Ref<SaveSystem> saves = Systems::Get<SaveSystem>();
        saves->SaveString(PrefsKeysEnum::ClaimingInAppActionInProgress, PrefsTypeEnum::Store, purchase.productId);
        // Nothing here waits between entering the token and the end of the grant, so the save
        // below writes both or, if it is never reached, neither of these entries.
        inventory->GrantedPurchases.push_back(purchase.token);
        inventory->PaidPurchases.push_back({purchase.token, purchase.productId, purchase.payload});
        grant();
        saves->ClearKey(PrefsKeysEnum::ClaimingInAppActionInProgress);
        AnnounceSuccess(inApp, purchase, false);
        // Tells of a new subscription now instead of at the next interval, which then finds no
        // change left to announce.
        AnnounceSubscriptionChanges();
    }
    // The player has the reward. Writing it may have to wait for the player, for the idle cash behind the store or
    // the end of a rank's show, and those must be within reach again.
    if (hold) hold->Exit();

    co_await SafeGrant::SaveToDisk();
    // Only after the save. Finished earlier, a purchase whose save never got written would no
    // longer count as unfinished, and its reward would not be granted again.
    Shop().Finish(purchase.token);
    // Taken off the list after Finish, so that there is no moment at which the purchase looks both
    // unfinished and unattended.
    std::erase(_underWay, purchase.token);
    // The token may go only once the shop has the purchase as finished; until then it is what
    // stops a repeated grant.
    if (std::ranges::find(Shop().Purchases(), purchase.token, &Billing::Purchase::token)->finished)
        std::erase(inventory->GrantedPurchases, purchase.token);
}

std::vector<std::string> EditorStoreFacade::UnfinishedPurchases() const {
    std::vector<std::string> identifiers;
    for (const Billing::Purchase& purchase : Shop().Purchases()) {
        // One entry per purchase, not per product: two unfinished purchases of the same consumable
        // give its identifier twice.
        if (!purchase.finished) identifiers.push_back(purchase.productId);
    }
    return identifiers;
}

void EditorStoreFacade::GrantUnfinishedPurchases() {
    // Walks a copy, since the deliveries started here work on the shop's purchases while the loop
    // goes on.
    for (const Billing::Purchase& purchase : std::vector(Shop().Purchases())) {
        const Ref<IInApp> inApp = FindProduct(purchase.productId);
        if (purchase.finished || !inApp || std::ranges::count(_underWay, purchase.token) > 0) continue;
        // There is no buyer's callback any more, so the product grants itself from the payload.
        // The payload is copied into the lambda because the delivery may outlast this pass of the
        // loop.
        Deliver(purchase, inApp, [inApp, payload = purchase.payload] { inApp->GrantPurchase(payload); }).Forget();
    }
    GrantOwedPurchases().Forget();
}

Task<> EditorStoreFacade::GrantOwedPurchases() {
    if (!CanGrant()) co_await WaitUntil(CanGrant);
    const Ref<PlayerInventory> inventory = GameSettings::GetSetting<PlayerInventory>();
    int granted = 0;
    // All in one frame, and the save writes them with their rewards: a kill before it leaves them owed.
    for (const PaidPurchase& owed : std::vector(inventory->OwedPurchases)) {
        const Ref<IInApp> inApp = FindProduct(owed.productId);
        // A product that this company does not sell waits for one that does.
        if (!inApp) continue;
        // The entry moves from owed to paid before the grant, so a later call does not find it
        // again. The loop runs over a copy because this erases from the list itself.
        std::erase_if(inventory->OwedPurchases, [&](const PaidPurchase& other) { return other.token == owed.token; });
        inventory->PaidPurchases.push_back(owed);
        inApp->GrantPurchase(owed.payload);
        ++granted;
        BridgeLog::Log("A purchase of a save let go of is granted on the save kept: " + owed.productId,
                       LogMessageType::PAYMENTS);
    }
    // With nothing granted there is nothing new to write, and no save is made.
    if (granted > 0) co_await SafeGrant::SaveToDisk();
}

void EditorStoreFacade::RestorePurchases() { Restore().Forget(); }

Task<> EditorStoreFacade::Restore() {
    // A save never waits for the player, so the hold lasts until the restored purchases are written.
    ActivityHold hold;
    hold.Enter();
    co_await Shop().Restore();
    GrantUnfinishedPurchases();
    for (const Billing::Purchase& purchase : std::vector(Shop().Purchases())) {
        const Ref<IInApp> inApp = FindProduct(purchase.productId);
        // Unfinished purchases are left to the call above, which grants their reward in full.
        // Consumables are not restored, since that would hand out again what was already given.
        if (!purchase.finished || !inApp || inApp->IsConsumable()) continue;
        inApp->RestorePurchase(purchase.payload);
        AnnounceSuccess(inApp, purchase, true);
    }
    co_await Systems::Get<GameFlowSystem>()->SaveCurrentGameStateAsync();
}

SubscriptionState EditorStoreFacade::GetSubscriptionState(const ISubscription& subscription) const {
    switch (Shop().StandingOf(subscription.Identifier())) {
        case Billing::Standing::Trial: return SubscriptionState::FreeTrial;
        case Billing::Standing::Paid: return SubscriptionState::Active;
        case Billing::Standing::Grace: return SubscriptionState::GracePeriod;
        case Billing::Standing::OnHold: return SubscriptionState::OnHold;
        case Billing::Standing::None: break;
    }
    return SubscriptionState::Inactive;
}

std::optional<TimeSpan> EditorStoreFacade::GetSubscriptionTimeLeft(const ISubscription& subscription) const {
    // Zero or fewer seconds become an empty result, not a span of zero.
    const double seconds = Shop().SecondsLeft(subscription.Identifier());
    return seconds > 0 ? std::optional(TimeSpan::FromSeconds(seconds)) : std::nullopt;
}

bool EditorStoreFacade::IsFreeTrialAvailable(const ISubscription& subscription) const {
    // Both are needed: a product without a trial period offers none, and one bought before does
    // not offer it again.
    return subscription.TrialPeriod() > TimeSpan::Zero() && !Shop().WasEverBought(subscription.Identifier());
}

std::string EditorStoreFacade::GetSubscriptionTerms() const { return Localize::Text("subscription_terms"); }

void EditorStoreFacade::RenewSubscriptions() {
    const auto purchases = Core::GetService<Helvanta::Purchases::IInAppPurchasesService>();
    // RenewDue is called whether or not the SDK's service is there; without it the renewals are
    // still logged, and only the report is left out.
    for (const Billing::Purchase& renewal : Shop().RenewDue()) {
        BridgeLog::Log("The subscription renewed: " + renewal.productId, LogMessageType::PAYMENTS);
        if (const Ref<IInApp> inApp = FindProduct(renewal.productId); inApp && purchases)
            purchases->SubscriptionRenewed(ShopReport(*inApp, false));
    }
}

void EditorStoreFacade::AnnounceSubscriptionChanges() {
    for (auto& [subscription, active] : _subscriptions) {
        if (active == SubscriptionExtensions::GetIsActive(GetSubscriptionState(*subscription))) continue;
        // Flipped before the event goes out, so a listener that leads back here finds nothing new
        // to announce. While the standing stays the same, the repeated checks send nothing.
        active = !active;
        if (active) {
            EventsManager::SendEvent(SubscriptionBoughtOrRenewedGameEvent{.Subscription = subscription});
        } else {
            EventsManager::SendEvent(SubscriptionPurchaseFailedGameEvent{.Subscription = subscription});
        }
    }
}
