/*
 * Starts offers, tracks whether one is available and brings them up as windows or queued messages.
 * The offers are fetched from the current company's store settings for each query, and their
 * progress lives in the save, so little is kept here beyond two flags and the subscriptions.
 * Windows and messages alike go through Display, which stamps the time an offer was shown; the
 * reminders read those stamps to hold off repeats. Starting or resetting offers ends with Refresh,
 * so that the observable flag follows at once.
 */
#include "store/offers/SpecialOfferSystem.h"

#include <ranges>

#include "backend/time/TimeSystem.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/reflection/Describe.h"
#include "flow/GameFlowEvents.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/objectives/Objective.h"
#include "save/StoredDocument.h"
#include "store/StoreEvents.h"
#include "store/StoreItemSettings.h"
#include "store/offers/SpecialOfferInApp.h"
#include "ui/animation/AnimationSystem.h"
#include "ui/messages/MessagingSystem.h"
#include "ui/window/WindowCommands.h"
#include "windows/events/EventOfferWindow.h"
#include "windows/store/offers/SpecialOfferWindow.h"

namespace {

constexpr double ReminderHours = 24;

// By the offer's object name.
using ShownTimes = std::map<std::string, DateTime>;

ShownTimes LoadShownTimes() {
    return StoredDocument::Load<ShownTimes>(PrefsKeysEnum::SpecialOffersDisplayData).value_or(ShownTimes());
}

DateTime Now() { return Systems::Get<TimeSystem>()->GetCurrentTime(); }

std::vector<std::shared_ptr<SpecialOfferInAppBase>> CurrentOffers() {
    const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
    // Refresh already runs while the system awakes, when there may be no site system or company
    // yet; the list is empty then.
    if (!sites || !sites->CurrentAssemblyCompany()) return {};
    return StoreItemSettings::Current().GetSpecialOffers();
}

OpenWindowCommandBase WindowOf(const std::shared_ptr<SpecialOfferInAppBase>& offer, const OpenWindowOptions& options) {
    if (const auto ofEvent = std::dynamic_pointer_cast<EventOfferInApp>(offer))
        return OpenWindowCommand<EventOfferWindow, EventOfferWindowData>(EventOfferWindowData(ofEvent), options);
    SpecialOfferWindowData data;
    data.Offer = offer;
    return OpenWindowCommand<ISpecialOfferWindow, SpecialOfferWindowData>(data, options);
}

}  // namespace

DESCRIBE(SpecialOfferSystem) { type.Base<GameSystem>(); }

void SpecialOfferSystem::AwakeSystem() {
    _disposables += EventsManager::AddListener<ObjectiveRewardClaimedGameEvent>([this] { _objectiveClaimed = true; });
    _disposables += EventsManager::AddListener<ChestAnimationGameEvent>([this](const ChestAnimationGameEvent& event) {
        // A chest event with State set leaves the flag alone, and the first one without it uses
        // the flag up, so that later chest events do not start offers again for the same
        // objective.
        if (!event.State && std::exchange(_objectiveClaimed, false))
            TryDisplayNewOffers(OfferDisplayType::AddNextMessage);
    });
    _disposables += EventsManager::AddListener<StoreItemClaimedGameEvent>([this] { Refresh(); });
    _disposables += EventsManager::AddListener<GameplayLoadedGameEvent>([this] { Refresh(); });
    // An offer that runs out by the clock raises no event, so availability is also checked at an
    // interval.
    _disposables += Observables::Interval(1).Subscribe([this] { Refresh(); });
    Refresh();
}

void SpecialOfferSystem::Refresh() { _anySpecialOfferAvailable.SetValue(!AvailableOffers().empty()); }

std::vector<std::shared_ptr<SpecialOfferInAppBase>> SpecialOfferSystem::AvailableOffers() const {
    auto offers = CurrentOffers();
    std::erase_if(offers, [](const auto& offer) { return !offer->AvailableInStore(); });
    std::ranges::reverse(offers);
    // Longest time left first. An offer without a clock compares below every time and goes last,
    // and the reversal above decides ties: A with 10 hours, B with none and C with 10 come out as
    // C, A, B.
    std::ranges::stable_sort(offers, std::greater(), &SpecialOfferInAppBase::TimeLeft);
    return offers;
}

void SpecialOfferSystem::DisplayAvailableSpecialOffers() {
    for (const auto& offer : AvailableOffers() | std::views::reverse) Display(offer, OfferDisplayType::ShowWindow);
}

int SpecialOfferSystem::TryDisplayNewOffers(OfferDisplayType offerDisplayType) {
    int started = 0;
    for (const auto& offer : CurrentOffers()) {
        if (!offer->CanStart()) continue;
        // Start makes CanStart false, so a later call does not bring the same offer up as new.
        offer->Start();
        Display(offer, offerDisplayType);
        ++started;
    }
    Refresh();
    return started;
}

void SpecialOfferSystem::TryAddExistingOffersMessages(int numNewestOffersToSkip) {
    ShownTimes shown = LoadShownTimes();
    // The count to skip must not be negative; one beyond the size of the list leaves nothing to
    // remind of.
    for (const auto& offer : AvailableOffers() | std::views::drop(numNewestOffersToSkip)) {
        // The lookup adds a default time for an offer without an entry, but only to this local
        // copy; Display loads the map again and saves its own.
        if ((Now() - shown[offer->ObjectName()]).TotalHours() >= ReminderHours)
            Display(offer, OfferDisplayType::AddNextMessage);
    }
}

void SpecialOfferSystem::ResetEventSpecialOffers() {
    // An event is usually cleared while the main company is current.
    for (const auto& company : GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetAllCompanies()) {
        const Asset<StoreItemSettings>& store = company->Settings()->StoreItemsSettings;
        if (!company->IsEvent() || !store) continue;
        // Puts bought offers back to Waiting as well as started ones.
        for (const auto& offer : store->ItemsOf<EventOfferInApp>()) offer->ResetState();
    }
    Refresh();
}

void SpecialOfferSystem::Display(const std::shared_ptr<SpecialOfferInAppBase>& offer,
                                 OfferDisplayType offerDisplayType) {
    ShownTimes shown = LoadShownTimes();
    // A queued message is stamped now, not when the player gets to see it.
    shown[offer->ObjectName()] = Now();
    Systems::Get<SaveSystem>()->Save(PrefsKeysEnum::SpecialOffersDisplayData, PrefsTypeEnum::Store, shown);

    const bool atOnce = offerDisplayType == OfferDisplayType::ShowWindow;
    OpenWindowCommandBase open = WindowOf(offer, {.forceShow = atOnce});
    atOnce ? open.Execute() : Systems::Get<MessagingSystem>()->AddMessage(open.Request());
}
