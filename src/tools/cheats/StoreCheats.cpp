/*
 * Registers commands that open parts of the store and alter what the store believes about offers,
 * stacks, payments and daily deals. GoTo turns a typed target into a navigation command; the
 * others look items up in the current store settings when they run, so they hold no item between
 * calls.
 */
#include "economy/company/AssemblyCompany.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/billing/Billing.h"
#include "rewards/fees/RewardFees.h"
#include "store/IStoreItemWithStack.h"
#include "store/StoreItemSettings.h"
#include "store/deals/StoreItemsPicker.h"
#include "store/offers/SpecialOfferInApp.h"
#include "tools/cheats/Cheats.h"
#include "windows/store/StoreCommands.h"
#include "windows/store/passes/SubscriptionNotices.h"

namespace {

enum class GoToTarget {
    EventWindow,
    MainScreen,
    Chests,
    FreeChest,
    DailyDeals,
    ProductionBoost,
    TimeWarps,
    ResearchPoints
};
// Describes the names to reflection, through which the console turns a typed word such as
// DailyDeals into a value. A new target needs an entry in the enum, one here and a case in GoTo.
DESCRIBE_ENUM(GoToTarget, EventWindow, MainScreen, Chests, FreeChest, DailyDeals, ProductionBoost, TimeWarps,
              ResearchPoints);

void GoTo(GoToTarget goToTarget) {
    switch (goToTarget) {
        case GoToTarget::EventWindow: return GoToEventWindow().Execute();
        case GoToTarget::MainScreen: return GoToMainScreen().Execute();
        case GoToTarget::Chests:
        // Chests and FreeChest lead to the same section, as both are shown among the boxes.
        case GoToTarget::FreeChest: return GoToStoreSection(StoreSectionType::Boxes).Execute();
        case GoToTarget::DailyDeals: return GoToStoreSection(StoreSectionType::CustomOffer).Execute();
        case GoToTarget::ProductionBoost: return GoToProductionBoost(&Cheats::Company(), true).Execute();
        case GoToTarget::TimeWarps: return GoToStoreSection(StoreSectionType::TimeWarps).Execute();
        case GoToTarget::ResearchPoints: return GoToStoreSection(StoreSectionType::ResearchCurrency).Execute();
        // Reached only by a value that has no case above; the exception goes up through Execute to
        // the console.
        default: throw std::out_of_range("goToTarget");
    }
}

}  // namespace

void Cheats::AddStore(CommandGroup& commands) {
    commands.Add("GoTo", [](GoToTarget goToTarget) { GoTo(goToTarget); });
    commands.Add("TestOpenSubscriptionOnHoldWindow", [] {
        SubscriptionWindowData data;
        // With no subscriptions at() throws, so the window is never opened on a missing item. The
        // data carries a plain pointer and does not own the subscription.
        data.Subscription = StoreItemSettings::Current().GetSubscriptions().at(0).get();
        OpenWindowCommand<SubscriptionHoldWindow, SubscriptionWindowData>(data).Execute();
    });
    commands.Add(
        "ShopPaymentSeconds", [](double seconds) { Engine::Get<Billing>().SetPaymentSeconds(seconds); },
        "How long the shop takes over a payment or a restore");
    commands.Add("SetSpecialOfferNotYetBought", [] {
        // Clears the mark on every special offer, whether or not it was set.
        for (const auto& offer : StoreItemSettings::Current().GetSpecialOffers()) offer->SetOfferAlreadyBought(false);
    });
    commands.Add(
        "SetHeldItems",
        [](const std::string& item, int count) {
            // The cast gives null for an item without a stack and also for a null pointer, so both
            // cases end in the exception below.
            auto* held = dynamic_cast<IStoreItemWithStack*>(StoreItemSettings::Current().FindItem(item).get());
            if (!held) throw std::invalid_argument(item + " is no item that the player holds some of");
            // Sets the count outright and adds nothing to it: with 5 held, a count of 3 leaves 3.
            held->GetRewardFeeWithStack().SetNumItems(count);
        },
        "How many of a store item the player holds, as time warps won on the wheel");
    commands.Add("ResetCurrentDailyDeals", [] { StoreItemsPicker::ResetCurrentStoreItems(Company()); });
    commands.Add("PrintSubscriptionStatus", [] {
        // Writes one log line for each subscription, with its identifier and the name of its
        // state.
        for (const auto& pass : StoreItemSettings::Current().Subscriptions())
            EngineLog::Info(
                fmt::format("TESTSUBSTATE - sub state {} {}", pass->Identifier(), Enum::Name(pass->State())));
    });
}
