/*
 * Turns game events about the season pass, referral codes, the rating popup and A/B assignment
 * into analytics reports. Each group subscribes in Initialize, and its handlers gather the
 * parameters when an event arrives, so balances and flags are those of that moment. Reports for
 * DevToDev are merged with the shared StandardParameters, while those for Firebase go through
 * RefreshUserProperties. The referral count and the last A/B configuration pass through Serialize
 * and Deserialize so that they can outlast a session, whereas the rating popup's entry point lives
 * in memory alone.
 */
#include "analytics/groups/SocialEventsGroups.h"

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsSystem.h"
#include "analytics/SimplifiedAnalyticsUtils.h"
#include "analytics/StoredJson.h"
#include "analytics/groups/GroupFacts.h"
#include "economy/company/AssemblyCompany.h"
#include "events/season/SeasonPassInstance.h"
#include "events/season/SeasonPassSystem.h"
#include "flow/GameFlowEvents.h"
#include "framework/values/BigValue.h"
#include "rewards/gifts/GiftsForAdsSystem.h"
#include "rewards/referrals/ReferralSystem.h"
#include "save/SaveSystem.h"

namespace Analytics {

// The returned text goes out as the "action" parameter, so rewording a string changes the reported
// data. The switch has no default, which lets a compiler warn about an ActionType without a case;
// such a value would be reported as an empty string.
std::string SeasonPassDevToDevEvent::GetActionString() const {
    switch (action) {
        case ActionType::Opened: return "window_open";
        case ActionType::Closed: return "window_close";
        case ActionType::FreeRewardClaim: return "claim_season_pass_free_reward";
        case ActionType::PremiumRewardClaim: return "claim_season_pass_premium_reward";
        case ActionType::FreeGiftClaim: return "claim_free_gift";
        case ActionType::GiftForAdClaim: return "claim_ads_progression_reward";
        case ActionType::SuperChestClaim: return "claim_super_chest";
        case ActionType::MissionStart: return "start_mission";
        case ActionType::MissionEnd: return "end_mission";
        case ActionType::MissionSkip: return "skip_mission";
    }
    return {};
}

// Any negative id stands for no reward: -1 gives "-", while 0 is a real id and gives "0".
std::string SeasonPassDevToDevEvent::GetRewardIdString() const { return rewardId < 0 ? "-" : std::to_string(rewardId); }

void SeasonPassEventsGroup::Initialize() {
    SubscribeToEventsSystem<SeasonPassDevToDevEvent>([](const SeasonPassDevToDevEvent& event) {
        const Ref<AssemblyCompany> company = GroupFacts::CurrentCompany();
        const Ref<SeasonPassSystem> pass = Systems::Get<SeasonPassSystem>();
        const auto& season = pass->CurrentInstance();
        // The report is dropped whole without a current company or season, because the parameters
        // below dereference both.
        if (!company || !season) return;
        StandardParameters& standard = GroupFacts::Standard();
        // The tier follows from the medals held now and is lowered by one, so tier 1 goes out as
        // pass_level 0. The braces of std::int64_t{...} widen each count to one integer type and
        // refuse a narrowing conversion at compile time.
        AnalyticsSystem::LogEvent(AnalyticsType::DevToDev, "season_pass",
                                  standard.MergeFirstLaunchDate({
                                      {"pass_id", std::int64_t{season->Id()}},
                                      {"pass_level", std::int64_t{season->GetCurrentTier(pass->Medals().Value()) - 1}},
                                      // The dashboards know the key with its blank.
                                      {"player_had_premium ", pass->IsPremiumSeasonPassActive().Value()},
                                      {"action", event.GetActionString()},
                                      {"reward_id", event.GetRewardIdString()},
                                      {"mission_id", event.GetObjectiveIdString()},
                                      {"ab_test", SimplifiedAnalyticsUtils::GetTestConfigurationString()},
                                      {"first_launch_version", GroupFacts::FirstLaunchVersion()},
                                      {"player_was_subscriber", SimplifiedAnalyticsUtils::GetIsPlayerSubscriber()},
                                      {"balance_chips", GroupFacts::WheelChips()},
                                      {"balance_coins", RoundToVisible(company->SoftCurrency.Value().mainValue)},
                                      {"balance_research_points", std::int64_t{company->ResearchPoints.Value()}},
                                      {"balance_gold", GroupFacts::Gold()},
                                      {"player_rank", std::int64_t{company->PrestigeLevel()}},
                                      {"ad_progression_rewards_ads_watched",
                                       std::int64_t{Systems::Get<GiftsForAdsSystem>()->CurrentNumOfAdsWatched()}},
                                      {"total_ads_watched", std::int64_t{standard.TotalAds()}},
                                  }));
    });
}

// Nothing is restored: the parsed result is thrown away, and the cast to void marks that as
// intended.
void SeasonPassEventsGroup::Deserialize(std::string_view text) { (void)StoredJson::ParseObject(text); }

// Every referral window event is passed on with its own action text, unfiltered.
// ReferralEventsGroupV2 hears the same event type but selects by actionType, so a change to the
// event concerns both groups.
void ReferralCodeGroup::Initialize() {
    SubscribeToEventsSystem<ReferralSystem::ReferralCodeWindowEvent>(
        [](const ReferralSystem::ReferralCodeWindowEvent& event) {
            AnalyticsSystem::LogEvent(AnalyticsType::DevToDev, "referral_code_window",
                                      GroupFacts::Standard().MergeFirstLaunchDate({
                                          {"action", event.action},
                                          {"reward", std::int64_t{event.reward}},
                                          {"ab_test", SimplifiedAnalyticsUtils::GetTestConfigurationString()},
                                          {"first_launch_version", GroupFacts::FirstLaunchVersion()},
                                      }));
        });
}

namespace {

// The names are written by hand, so renaming an enumerator doesn't change the reports. A value
// without a case is sent as its number, which still tells the entry points apart.
std::string EntryPointName(RateUsPopupEntryPoint entryPoint) {
    switch (entryPoint) {
        case RateUsPopupEntryPoint::FreeChest: return "FreeChest";
        case RateUsPopupEntryPoint::DuringRankUp: return "DuringRankUp";
        case RateUsPopupEntryPoint::Test: return "Test";
    }
    return std::to_string(static_cast<int>(entryPoint));
}

// Both handlers of RateUsEventGroup report through here, so "show", "accept" and "decline" carry
// the same keys. The caller supplies the count, which comes from the event for a show and from the
// save for an answer.
void ReportRateUs(std::string_view action, int timesSeen, RateUsPopupEntryPoint entryPoint) {
    AnalyticsSystem::LogEvent(AnalyticsType::DevToDev, "rate_us",
                              GroupFacts::Standard().Merge({
                                  {"action", std::string(action)},
                                  {"times_seen", std::int64_t{timesSeen}},
                                  {"popup_location", EntryPointName(entryPoint)},
                                  {"is_player_subscriber", SimplifiedAnalyticsUtils::GetIsPlayerSubscriber()},
                              }));
}

}  // namespace

void RateUsEventGroup::Initialize() {
    SubscribeToEventsSystem<RateUsPopUpShownGameEvent>([this](const RateUsPopUpShownGameEvent& event) {
        // Remembered for the answer, whose handler below reads the location from this field. An
        // answer heard before any show in the session is reported with the field's initial
        // FreeChest.
        _entryPoint = event.EntryPoint;
        ReportRateUs("show", event.NumberOfTimesPopupWasShown, _entryPoint);
    });
    SubscribeToEventsSystem<RateUsGameEvent>([this](const RateUsGameEvent& event) {
        // Unlike the show, the answer takes its count from the saved RateUsCounter.
        int shown = 0;
        Systems::Get<SaveSystem>()->LoadInt(PrefsKeysEnum::RateUsCounter, shown, 0);
        ReportRateUs(event.WasRateUsAccepted ? "accept" : "decline", shown, _entryPoint);
    });
}

void ReferralEventsGroupV2::Initialize() {
    SubscribeToEventsSystem<ReferralSystem::ReferralCodeWindowEvent>(
        [this](const ReferralSystem::ReferralCodeWindowEvent& event) {
            using Action = ReferralSystem::ActionType;
            // A share only raises the count and sends nothing; the total goes out with the next
            // accepted code. After two shares, an Accepted event reports friends_invited as 2, and
            // the count runs on from there because it isn't reset.
            if (event.actionType == Action::Shared) ++_friendsInvited;
            if (event.actionType != Action::Accepted) return;
            AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "referral_code_accept_event",
                                      AnalyticsSystem::RefreshUserProperties({
                                          {"invitee_player_id", std::int64_t{0}},
                                          {"friends_invited", std::int64_t{_friendsInvited}},
                                          {"friends_accepted", std::int64_t{event.reward}},
                                      }));
        });
}

// The key has to stay the same as in Deserialize, or a saved count is no longer found.
std::string ReferralEventsGroupV2::Serialize() { return StoredJson::Json{{"FriendsInvited", _friendsInvited}}.dump(); }

void ReferralEventsGroupV2::Deserialize(std::string_view text) {
    _friendsInvited = StoredJson::Int(StoredJson::ParseObject(text), "FriendsInvited");
}

void AbTestEventsGroupV2::Initialize() {
    SubscribeToEventsSystem<GameplayLoadedGameEvent>([this] {
        const std::string configuration = SimplifiedAnalyticsUtils::GetTestConfigurationString();
        // Repeated loads with the same configuration stay silent. An unset optional never equals a
        // string, so the first load without a restored value reports. Only the latest
        // configuration is held: going from "A" to "B" and back to "A" makes three reports.
        if (_balanceUserGroup == configuration) return;
        _balanceUserGroup = configuration;
        AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "ab_test_assign_event",
                                  AnalyticsSystem::RefreshUserProperties({{"test_id", configuration}}));
    });
    // The A/B tests are assigned before this group listens: the analytics holds their errors until it does.
    Systems::Get<AnalyticsSystem>()->SubscribeHeld<AbTestAssignError>(*this, [](const AbTestAssignError& event) {
        // Here test_id is a number, while "ab_test_assign_event" sends the configuration text
        // under the same key.
        AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "ab_test_assign_error",
                                  AnalyticsSystem::RefreshUserProperties({
                                      {"assign_error", event.assign_error_value},
                                      {"test_id", std::int64_t{static_cast<int>(event.test_id)}},
                                  }));
    });
}

std::string AbTestEventsGroupV2::Serialize() {
    StoredJson::Json json = StoredJson::Json::object();
    // An unset group is written as JSON null, not as an empty string, which keeps "never reported"
    // apart from a configuration that was reported as empty.
    json["BalanceUserGroup"] = _balanceUserGroup ? StoredJson::Json(*_balanceUserGroup) : StoredJson::Json();
    return json.dump();
}

void AbTestEventsGroupV2::Deserialize(std::string_view text) {
    const StoredJson::Json json = StoredJson::ParseObject(text);
    std::optional<std::string> group;
    // Read into a local first, because get throws when the value isn't a string; _balanceUserGroup
    // then keeps what it had. When Find yields nothing the group becomes unset, and the next
    // gameplay load reports again.
    if (const auto* held = StoredJson::Find(json, "BalanceUserGroup")) group = held->get<std::string>();
    _balanceUserGroup = std::move(group);
}

}  // namespace Analytics
