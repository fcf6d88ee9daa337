/*
 * Reports awards, manager cards and upgrades, and spins of the wheel of fortune to the analytics
 * services. Each group subscribes to game events in Initialize; the award group passes each award
 * straight on, while the other three keep data of their own and build their reports from it. Those
 * three save their data as JSON, and Deserialize replaces it whole, so what was counted before a
 * load is lost. The two wheel groups keep separate counts: one sends to Firebase and counts a spin
 * in the handler that reports it, the other sends to DevToDev and counts spins in a listener of
 * their own.
 */
#include "analytics/groups/RewardEventsGroups.h"

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsSystem.h"
#include "analytics/SimplifiedAnalyticsUtils.h"
#include "analytics/StoredJson.h"
#include "analytics/groups/GroupFacts.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/inventory/AwardEvent.h"
#include "economy/managers/CompanyManagerConfig.h"
#include "engine/core/reflection/Enum.h"
#include "framework/settings/GameSettings.h"
#include "framework/values/BigValue.h"
#include "rewards/Reward.h"
#include "rewards/cards/ManagerReward.h"
#include "rewards/fees/IRewardFee.h"
#include "store/StoreEvents.h"
#include "store/purchases/IInApp.h"

namespace Analytics {

// Neither listener captures the group, as Report needs no state. A claimed store item without a
// fee is reported with the claim type Locked.
void AwardEventsGroupV2::Initialize() {
    SubscribeToEventsSystem<StoreItemClaimedGameEvent>([](const StoreItemClaimedGameEvent& event) {
        // Described as any award is, and told to no one else.
        if (event.Reward)
            Report(AwardEvent(*event.Reward, AwardSource::Store,
                              event.Fee ? event.Fee->FeeType() : RewardFeeType::Locked));
    });
    SubscribeToEventsSystem<AwardEvent>([](const AwardEvent& award) { Report(award); });
}

// Source, category and claim type are sent as enumerator names, so renaming an enumerator changes
// the value that is reported.
void AwardEventsGroupV2::Report(const AwardEvent& award) {
    AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "reward_get_event",
                              AnalyticsSystem::RefreshUserProperties({
                                  {"reward_source", Enum::Name(award.Source)},
                                  {"reward_type", Enum::Name(award.Category)},
                                  {"reward_name", award.Id},
                                  {"reward_earned", award.Quantity},
                                  {"reward_claim_type", Enum::Name(award.Pay)},
                              }));
}

namespace {

// Spells the names out, so a placement without a case of its own is reported as "None".
std::string PlacementName(ManagerUpgradePlacement placement) {
    switch (placement) {
        case ManagerUpgradePlacement::ProductionLineWindow: return "ProductionLineWindow";
        case ManagerUpgradePlacement::ManagerWindow: return "ManagerWindow";
        default: return "None";
    }
}

}  // namespace

// Returns null for an unknown manager. The pointer goes into _managers and is valid until the list
// grows or is replaced; callers use it at once and take a new one from emplace_back.
ManagerEventsGroupV2::ManagerData* ManagerEventsGroupV2::Find(const std::string& id) {
    for (ManagerData& manager : _managers)
        if (manager.Id == id) return &manager;
    return nullptr;
}

void ManagerEventsGroupV2::Initialize() {
    SubscribeToEventsSystem<AnalyticsUpgradeManagerGameEvent>([this](const AnalyticsUpgradeManagerGameEvent& event) {
        if (!event.ManagerViewData) return;
        const ::ManagerViewData& view = *event.ManagerViewData;
        // Both handlers build the id the same way, from ElementId alone, so an upgrade and a claim
        // of cards reach the same record.
        const std::string id = view.ID.ElementId.ToString();
        ManagerData* record = Find(id);
        if (record) {
            // A known manager keeps its name and card sources; an upgrade changes just its level
            // and placement.
            record->Level = view.Level;
            record->UpgradePlacement = event.Placement;
        } else {
            // An upgrade can come for a manager that has no record yet. Both card sources then
            // keep their defaults, and the name is empty without a config.
            record = &_managers.emplace_back(ManagerData{
                .Id = id,
                .Name = view.ManagerConfig ? view.ManagerConfig->Name : std::string(),
                .Level = view.Level,
                .UpgradePlacement = event.Placement,
            });
        }
        AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "manager_upgrade_event",
                                  AnalyticsSystem::RefreshUserProperties({
                                      {"manager_name", record->Name},
                                      {"manager_id", record->Id},
                                      {"source", Enum::Name(record->CurrSource)},
                                      {"upgrade_lvl", std::int64_t{record->Level}},
                                      {"upgrade_placement", PlacementName(record->UpgradePlacement)},
                                  }));
    });
    SubscribeToEventsSystem<ClaimManagerRewardGameEvent>([this](const ClaimManagerRewardGameEvent& event) {
        // The company's settings may be missing, so they are tested before the manager's config is
        // looked up in them.
        const AssemblyCompanySettings* settings =
            GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetSettings(event.Id.Company());
        const ManagerConfig* config = settings ? settings->GetCompanyManagerConfig().GetConfig(event.Id) : nullptr;
        // A manager that no configuration knows has nothing to report.
        if (!config) return;
        const std::string id = event.Id.ElementId.ToString();
        ManagerData* record = Find(id);
        if (record) {
            // FirstCardSource is not touched here, while CurrSource moves with each claim. A
            // manager claimed first from one source and then from another ends up with two
            // different values.
            record->Level = config->Level;
            record->CurrSource = event.Gain;
        } else {
            record = &_managers.emplace_back(ManagerData{
                .Id = id,
                .Name = config->Name,
                .Level = config->Level,
                .FirstCardSource = event.Gain,
                .CurrSource = event.Gain,
            });
        }
        // What was held before the claim decides: 5 cards now with 5 obtained gives 0 and reports
        // an unlock, 8 now with 3 obtained gives 5 and stops here. The record is already updated
        // by then, so a repeated claim is still kept.
        if (event.CurrCards - event.ObtainedCards >= 1) return;
        AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "manager_unlock_event",
                                  AnalyticsSystem::RefreshUserProperties({
                                      {"manager_name", record->Name},
                                      {"manager_id", record->Id},
                                      // The dashboards know the key with its blank.
                                      {"source ", Enum::Name(record->FirstCardSource)},
                                  }));
    });
}

// The enums are written as numbers, so their enumerators must keep their values or older saves
// would be read as something else.
std::string ManagerEventsGroupV2::Serialize() {
    StoredJson::Json managers = StoredJson::Json::array();
    for (const ManagerData& manager : _managers)
        managers.push_back({{"Id", manager.Id},
                            {"Name", manager.Name},
                            {"Level", manager.Level},
                            {"FirstCardSource", static_cast<int>(manager.FirstCardSource)},
                            {"CurrSource", static_cast<int>(manager.CurrSource)},
                            {"UpgradePlacement", static_cast<int>(manager.UpgradePlacement)}});
    return StoredJson::Json{{"Managers", managers}}.dump();
}

// Builds the new list aside and moves it in at the end, so a malformed entry throws and leaves the
// present managers as they were. A save without "Managers" gives an empty list.
void ManagerEventsGroupV2::Deserialize(std::string_view text) {
    const StoredJson::Json json = StoredJson::ParseObject(text);
    std::vector<ManagerData> managers;
    if (const auto* list = StoredJson::Find(json, "Managers")) {
        // Tested before the loop, as nlohmann also lets an object be iterated, and its values
        // would then pass for managers.
        if (!list->is_array()) throw std::runtime_error("Managers is no list");
        for (const auto& held : *list) {
            if (!held.is_object()) throw std::runtime_error("a manager is no object");
            managers.push_back({
                .Id = StoredJson::Text(held, "Id"),
                .Name = StoredJson::Text(held, "Name"),
                .Level = StoredJson::Int(held, "Level"),
                .FirstCardSource = static_cast<GainType>(StoredJson::Int(held, "FirstCardSource", 7)),
                .CurrSource = static_cast<GainType>(StoredJson::Int(held, "CurrSource", 7)),
                .UpgradePlacement = static_cast<ManagerUpgradePlacement>(StoredJson::Int(held, "UpgradePlacement")),
            });
        }
    }
    _managers = std::move(managers);
}

void LuckyWheelEventsGroupV2::Initialize() {
    SubscribeToEventsSystem<WheelOfFortuneSystem::WheelSpinFirebaseEvent>(
        [this](const WheelOfFortuneSystem::WheelSpinFirebaseEvent& event) {
            // The conditional picks the counter itself, which is then raised. Whatever is not
            // Regular counts as VIP: totals of 4 and 2 become 5 and 2 after a regular spin, 4 and
            // 3 after another.
            ++(event.wheelType == WheelOfFortuneConfig::WheelType::Regular ? _data.totalSpinsRegular
                                                                           : _data.totalSpinsVip);
            // A spin without a prize is counted, and has no report.
            if (event.rewardData.empty()) return;
            // Set after the early return, so the saved wheel, spin and reward types are those of
            // the last spin that had a prize.
            _data.wheelType = event.wheelType;
            _data.spinType = event.actionType;
            // The first reward stands for the whole spin, even if the list has more. If no reward
            // comes of it, the type is sent as empty text.
            const std::shared_ptr<Reward> reward = WheelOfFortuneSystem::CreateReward(event.rewardData.front(), 1);
            _data.rewardType = reward ? Enum::Name(reward->Category()) : std::string();
            // The wheel and spin types go out as numbers, the reward type as a name. The totals
            // include this spin, as it was counted above.
            AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "wheel_spin_event",
                                      AnalyticsSystem::RefreshUserProperties({
                                          {"wheel_type", std::int64_t{static_cast<int>(_data.wheelType)}},
                                          {"total_spins", std::int64_t{_data.totalSpinsRegular}},
                                          {"total_spins_vip", std::int64_t{_data.totalSpinsVip}},
                                          {"spin_type", std::int64_t{static_cast<int>(_data.spinType)}},
                                          {"reward_type", _data.rewardType},
                                          {"total_ads_watched", std::int64_t{_data.totalWheelAdsWatched}},
                                      }));
        });
    // Ads are counted apart from spins and show up in the next spin's report.
    SubscribeToEventsSystem<WheelOfFortuneSystem::WheelAdWatchedEvent>([this] { ++_data.totalWheelAdsWatched; });
}

std::string LuckyWheelEventsGroupV2::Serialize() {
    return StoredJson::Json{{"wheelType", static_cast<int>(_data.wheelType)},
                            {"totalSpinsRegular", _data.totalSpinsRegular},
                            {"totalSpinsVip", _data.totalSpinsVip},
                            {"spinType", static_cast<int>(_data.spinType)},
                            {"rewardType", _data.rewardType},
                            {"totalWheelAdsWatched", _data.totalWheelAdsWatched}}
        .dump();
}

void LuckyWheelEventsGroupV2::Deserialize(std::string_view text) {
    const StoredJson::Json json = StoredJson::ParseObject(text);
    Data data;
    data.wheelType = static_cast<WheelOfFortuneConfig::WheelType>(StoredJson::Int(json, "wheelType"));
    data.totalSpinsRegular = StoredJson::Int(json, "totalSpinsRegular");
    data.totalSpinsVip = StoredJson::Int(json, "totalSpinsVip");
    data.spinType = static_cast<WheelOfFortuneSystem::ActionType>(StoredJson::Int(json, "spinType"));
    data.rewardType = StoredJson::Text(json, "rewardType");
    data.totalWheelAdsWatched = StoredJson::Int(json, "totalWheelAdsWatched");
    // Assigned at the end, so a read that throws keeps the present counts.
    _data = std::move(data);
}

// Reporting and counting hang on different events. A report carries the counts as they stand when
// it arrives, so a spin or an ad is included if its counting event came first.
void LuckyWheelEventsGroup::Initialize() {
    using Wheel = WheelOfFortuneSystem;
    SubscribeToEventsSystem<Wheel::WheelDevToDevEvent>([this](const Wheel::WheelDevToDevEvent& event) {
        // Balances, rank and factory name are read from the company, so without one no report is
        // sent; the counting listeners below go on regardless.
        const Ref<AssemblyCompany> company = GroupFacts::CurrentCompany();
        if (!company) return;
        StandardParameters& standard = GroupFacts::Standard();
        AnalyticsSystem::LogEvent(
            AnalyticsType::DevToDev, "wheel_of_fortune",
            standard.MergeFirstLaunchDate({
                // The dashboards know the key with its two blanks.
                {"type of wheel", event.wheelType},
                {"action", event.action},
                {"rewards", event.reward},
                {"balance_chips", GroupFacts::WheelChips()},
                {"balance_coins", RoundToVisible(company->SoftCurrency.Value().mainValue)},
                {"balance_research_points", std::int64_t{company->ResearchPoints.Value()}},
                {"balance_gold", GroupFacts::Gold()},
                {"player_rank", std::int64_t{company->PrestigeLevel()}},
                {"factory_name", company->CompanyNameLoca()},
                {"total_ads_watched", std::int64_t{standard.TotalAds()}},
                {"wheel_total_ads_watched", std::int64_t{_data.totalWheelAdsWatched}},
                {"ab_test", SimplifiedAnalyticsUtils::GetTestConfigurationString()},
                {"first_launch_version", GroupFacts::FirstLaunchVersion()},
                {"player_was_subscriber", SimplifiedAnalyticsUtils::GetIsPlayerSubscriber()},
                {"total_spins_vip", std::int64_t{_data.totalSpinsVip}},
                {"total_spins_regular", std::int64_t{_data.totalSpinsRegular}},
                {"spins_in_a_row", std::int64_t{event.spinsInRow}},
                {"regular_chips_offers_bought", std::int64_t{_data.regularChipsOffersBought}},
                {"num_of_mix_offers_bought_containing_chips", std::int64_t{_data.mixChipsOffersBought}},
            }));
    });
    SubscribeToEventsSystem<Wheel::WheelSpinEvent>([this](const Wheel::WheelSpinEvent& event) {
        // Raises this group's own totals, again with a wheel that is not Regular taken as VIP. The
        // Firebase group listens to a different spin event and shares nothing with these.
        ++(event.wheelType == WheelOfFortuneConfig::WheelType::Regular ? _data.totalSpinsRegular : _data.totalSpinsVip);
    });
    SubscribeToEventsSystem<Wheel::WheelAdWatchedEvent>([this] { ++_data.totalWheelAdsWatched; });
    SubscribeToEventsSystem<Wheel::MixChipsOfferBought>([this] { ++_data.mixChipsOffersBought; });
    SubscribeToEventsSystem<InAppPurchaseSuccessGameEvent>([this](const InAppPurchaseSuccessGameEvent& event) {
        if (!event.InApp) return;
        const std::shared_ptr<Reward> reward = event.InApp->GetReward();
        // The reward's own category has to be Token to count here; a mix offer is counted through
        // its own event above.
        if (reward && reward->Category() == ItemCategory::Token) ++_data.regularChipsOffersBought;
    });
}

// The keys must match those in Deserialize; a renamed one would be missing from older saves and
// its count would be lost.
std::string LuckyWheelEventsGroup::Serialize() {
    return StoredJson::Json{{"totalWheelAdsWatched", _data.totalWheelAdsWatched},
                            {"totalSpinsRegular", _data.totalSpinsRegular},
                            {"totalSpinsVip", _data.totalSpinsVip},
                            {"regularChipsOffersBought", _data.regularChipsOffersBought},
                            {"mixChipsOffersBought", _data.mixChipsOffersBought}}
        .dump();
}

void LuckyWheelEventsGroup::Deserialize(std::string_view text) {
    const StoredJson::Json json = StoredJson::ParseObject(text);
    Data data;
    data.totalWheelAdsWatched = StoredJson::Int(json, "totalWheelAdsWatched");
    data.totalSpinsRegular = StoredJson::Int(json, "totalSpinsRegular");
    data.totalSpinsVip = StoredJson::Int(json, "totalSpinsVip");
    data.regularChipsOffersBought = StoredJson::Int(json, "regularChipsOffersBought");
    data.mixChipsOffersBought = StoredJson::Int(json, "mixChipsOffersBought");
    _data = data;
}

}  // namespace Analytics
