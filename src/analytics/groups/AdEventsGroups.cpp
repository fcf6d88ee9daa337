/*
 * Turns game events about video ads, airdrop drones and billboard impressions into analytics
 * events. AdWatchingGroup works out which step an ad has reached and hands it to the virtual
 * Report, where each subclass words it for its outlet. DroneEventsGroup counts drones by matching
 * stops with taps, one class serving both outlets through _forFirebase.
 * GadsmeImpressionEventsGroup gathers impressions in a batch that Tick sends and empties.
 * Subscriptions start in Initialize, and the drone totals and the unsent batch pass through
 * Serialize and Deserialize so that they carry on from a save.
 */
#include "analytics/groups/AdEventsGroups.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <random>

#include "ads/IVideoAd.h"
#include "ads/billboards/GadsmeAD.h"
#include "analytics/SimplifiedAnalyticsUtils.h"
#include "analytics/StoredJson.h"
#include "analytics/groups/GroupFacts.h"
#include "backend/time/TimeSystem.h"
#include "economy/company/AssemblyCompany.h"
#include "engine/core/async/Cancellation.h"
#include "engine/core/async/Task.h"
#include "engine/core/reflection/Enum.h"
#include "framework/log/BridgeLog.h"
#include "rewards/airdrop/AirdropDroneBase.h"
#include "rewards/fees/IMediatorDataWithFee.h"
#include "rewards/fees/RewardFeeAdd.h"
#include "ui/binding/MediatorData.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/DialogRequests.h"
#include "ui/window/UIWindow.h"

namespace Analytics {

namespace {

using GroupFacts::CurrentCompany;

std::string RewardName(AdRewardType reward) { return reward == AdRewardType::None ? "-" : Enum::Name(reward); }

// Follows one window that offers a video until it closes: unpaid, that is a decline. A fee paid in either way ends the
// watch, and so does the window's data going without the window ever having been on show.
Task<> WatchOffer(std::string windowName, std::weak_ptr<MediatorData> data, RewardFeeAdd* fee, CancellationToken token,
                  std::function<void()> declined) {
    // The data is tested first: fee is a raw pointer, and the short circuit keeps it from being
    // read once the window's data has expired.
    const auto unpaid = [&] { return !data.expired() && fee->FeeStatus() == RewardFeeStatus::NotYetPaid; };
    const auto instance = [&]() -> Ref<UIWindow> {
        const Ref<CanvasUISystem> ui = Systems::Find<CanvasUISystem>();
        return ui ? ui->GetWindowInstance(windowName) : nullptr;
    };
    Ref<UIWindow> window;
    // The opening event can come before the window has an instance, so the watch waits frame by
    // frame for one.
    while (!(window = instance())) {
        if (data.expired()) co_return;
        co_await NextFrame(token);
    }
    // The opening animation has to finish first. Without this wait the loop below would end at
    // once on a window still animating in, and the offer would count as declined.
    while (window && window->AnimationStatus() != UIAnimStatus::Shown) {
        if (data.expired()) co_return;
        co_await NextFrame(token);
    }
    // Ends when the window leaves the Shown state, when its name leads to another instance or to
    // none, or when the fee is paid.
    while (window && instance() == window && window->AnimationStatus() == UIAnimStatus::Shown) {
        if (!unpaid()) co_return;
        co_await NextFrame(token);
    }
    // Cancelling the watch is not the player's answer, so it must not be reported as a decline.
    if (!token.IsCancellationRequested() && unpaid()) declined();
}

}  // namespace

void AdWatchingGroup::Initialize() {
    // The game's clock, which the finishes are timed by, so that the first one is measured on the same clock.
    _lastAdWatchedTime = Systems::Get<TimeSystem>()->GetCurrentTime();
    const auto of = [](const VideoAdGameEvent& event) {
        return Ad{Enum::Name(event.Placement), RewardName(event.Reward), event.AdType};
    };
    // Starts and failures go straight to Report; a finish takes the way through OnFinished, which
    // tests it for being a duplicate.
    SubscribeToEventsSystem<VideoStartedGameEvent>(
        [this, of](const VideoStartedGameEvent& event) { Report(Step::Played, of(event), false); });
    SubscribeToEventsSystem<VideoFailedGameEvent>(
        [this, of](const VideoFailedGameEvent& event) { Report(Step::Failed, of(event), false); });
    SubscribeToEventsSystem<VideoWatchedWithSuccessGameEvent>(
        [this](const VideoWatchedWithSuccessGameEvent& event) { OnFinished(event); });
    SubscribeToEventsSystem<OpenDialogGameEvent>([this](const OpenDialogGameEvent& event) { OnWindowOpened(event); });
    // The last finish was as long ago as before the clock was set right; the next one is no duplicate for the move.
    SubscribeToEventsSystem<ClockSetGameEvent>([this](const ClockSetGameEvent& set) {
        // With a last finish at 12:00:00 and the clock moved forward an hour, the stored time
        // becomes 13:00:00, so a finish at 13:00:04 is still four seconds later and a duplicate.
        if (_lastAdWatchedTime) *_lastAdWatchedTime += set.Moved;
    });
}

void AdWatchingGroup::OnFinished(const VideoAdGameEvent& event) {
    const DateTime now = Systems::Get<TimeSystem>()->GetCurrentTime();
    // The stored time begins as the moment of Initialize, so a finish in the first ten seconds
    // after that counts as a duplicate too.
    const bool duplicated = _lastAdWatchedTime && now - *_lastAdWatchedTime < TimeSpan::FromSeconds(10);
    Report(Step::Finished, {Enum::Name(event.Placement), RewardName(event.Reward), event.AdType}, duplicated);
    // A duplicate does not move the stored time. After a finish at 12:00:00, one at 12:00:06 is a
    // duplicate, while one at 12:00:11 counts, being eleven seconds after the last that counted.
    if (!duplicated) _lastAdWatchedTime = now;
}

// Reports an offer for a window whose data shows an ad to be paid by a RewardFeeAdd, then leaves
// WatchOffer running to learn whether it is declined. Windows with no data, no visible ad or
// another kind of fee are passed over; the cast of a null pointer simply gives null.
void AdWatchingGroup::OnWindowOpened(const OpenDialogGameEvent& event) {
    const std::shared_ptr<MediatorData>& data = event.OpenDialogVO.PropertiesVO;
    auto* offer = dynamic_cast<IMediatorDataWithFee*>(data.get());
    if (!offer || !offer->IsAdVisible()) return;
    auto* fee = dynamic_cast<RewardFeeAdd*>(offer->RewardFee());
    if (!fee) return;
    const Ad ad{Enum::Name(fee->Placement()), RewardName(fee->RewardType()), IVideoAd::Video};
    Report(Step::Offered, ad, false);
    CancellationSource watch;
    // Ties the watch to the group: it can last many frames, and its callback uses this, so
    // disposing the group has to cancel it.
    Disposables() += watch.CancelOnDispose();
    // The callback holds its own copy of ad, since this call has long returned when the window
    // closes.
    WatchOffer(event.OpenDialogVO.WindowName(), data, fee, watch.Token(), [this, ad] {
        Report(Step::Declined, ad, false);
    }).Forget();
}

void AdsEventsGroup::Report(Step step, const Ad& ad, bool duplicated) {
    // Indexed by Step, so the order must follow that enum.
    static constexpr std::string_view Actions[] = {"offered", "played", "finished", "declined", "failed"};
    const bool offer = step == Step::Offered || step == Step::Declined;
    // The name is remembered, so a step reported while no company is current carries the last one
    // seen. Before any has been seen, factory_name is empty.
    if (const Ref<AssemblyCompany> company = CurrentCompany()) _lastLoadedCompanyName = company->CompanyNameLoca();
    StandardParameters& standard = GroupFacts::Standard();
    AnalyticsParameters parameters{
        {"action", duplicated ? std::string("duplicated_finished") : std::string(Actions[static_cast<int>(step)])},
        {"placement", ad.placement},
        {"reward", ad.reward},
        {"type", offer ? std::string(IVideoAd::Video) : ad.type},
        {"is_player_subscriber", SimplifiedAnalyticsUtils::GetIsPlayerSubscriber()},
        {"factory_name", _lastLoadedCompanyName.value_or("")},
        {"first_launch_version", GroupFacts::FirstLaunchVersion()},
    };
    // The merges run from the inside out: first launch date, then first launch test, then the
    // standard facts, each taking the result of the one before.
    parameters = standard.Merge(standard.MergeFirstLaunchAbTest(standard.MergeFirstLaunchDate(parameters)));
    AnalyticsSystem::LogEvent(AnalyticsType::DevToDev, "ad_watched", parameters);
}

void AdWatchEventsGroupV2::Report(Step step, const Ad& ad, bool duplicated) {
    // Also indexed by Step; this outlet gets the names capitalised.
    static constexpr std::string_view Actions[] = {"Offered", "Played", "Finished", "Declined", "Failed"};
    const bool offer = step == Step::Offered || step == Step::Declined;
    // Takes the flag as an argument so that both events below are built alike. The reward in ad is
    // not sent to this outlet.
    const auto parameters = [&](bool duplicate) {
        return AnalyticsSystem::RefreshUserProperties(AnalyticsParameters{
            {"action", duplicate ? std::string("duplicated_finished") : std::string(Actions[static_cast<int>(step)])},
            {"placement", ad.placement},
            {"type", offer ? std::string(IVideoAd::Video) : ad.type},
        });
    };
    AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "ad_watch_event", parameters(duplicated));
    // A finish that counts sends two events, both with the action "Finished"; a duplicate sends
    // just the first, as "duplicated_finished".
    if (step == Step::Finished && !duplicated)
        AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "ad_watched_successful_event", parameters(false));
}

// Splits a drop type into what the drone brings and what it costs: RandomCardForAd gives Manager
// and Video. Report and ReportAnswer catch the exception and log it, so an unlisted type loses its
// event without disturbing the game event's handler.
std::pair<DroneEventsGroup::DroneRewardType, DroneEventsGroup::DroneAdType> DroneEventsGroup::Describe(
    AirdropSettings::DropType dropType) {
    using Drop = AirdropSettings::DropType;
    switch (dropType) {
        case Drop::CashProductionForAd: return {DroneRewardType::Coins, DroneAdType::Video};
        case Drop::CashProductionForFree: return {DroneRewardType::Coins, DroneAdType::Free};
        case Drop::ResearchPointForAd: return {DroneRewardType::ResearchPoints, DroneAdType::Video};
        case Drop::ResearchPointForFree: return {DroneRewardType::ResearchPoints, DroneAdType::Free};
        case Drop::RandomCardForAd: return {DroneRewardType::Manager, DroneAdType::Video};
        default: throw std::out_of_range(fmt::format("settingsDropType {}", static_cast<int>(dropType)));
    }
}

namespace {

std::string_view RewardTypeName(DroneEventsGroup::DroneRewardType type) {
    switch (type) {
        case DroneEventsGroup::DroneRewardType::Coins: return "Coins";
        case DroneEventsGroup::DroneRewardType::Manager: return "Manager";
        default: return "ResearchPoints";
    }
}

std::string_view AdTypeName(DroneEventsGroup::DroneAdType type) {
    return type == DroneEventsGroup::DroneAdType::Video ? "Video" : "Free";
}

std::string NewDroneId() {
    // One generator for the whole run, seeded at the first call.
    static std::mt19937_64 random{std::random_device{}()};
    const std::uint64_t high = random(), low = random();
    // Lays 128 random bits out in groups of 8, 4, 4, 4 and 12 hex digits. The high half fills the
    // first three: 0x0123456789abcdef prints as 01234567-89ab-cdef. The low half gives its top 16
    // bits to the fourth and the other 48 to the last.
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xffff, high & 0xffff,
                       low >> 48, low & 0xffffffffffff);
}

}  // namespace

void DroneEventsGroup::Initialize() {
    SubscribeToEventsSystem<AirdropGameEvent>([this](const AirdropGameEvent& event) { OnAirdrop(event); });
    SubscribeToEventsSystem<DroneTapSuccessGameEvent>([this] { OnTapped(); });
    SubscribeToEventsSystem<VideoAdAirdropResultEvent>(
        [this](const VideoAdAirdropResultEvent& event) { ReportAnswer(event.AdWatched); });
}

void DroneEventsGroup::OnAirdrop(const AirdropGameEvent& event) {
    // Acts on the change from no drone to a drone, so a repeated enabled event neither counts
    // again nor replaces the id.
    if (event.Enabled && !_droneState) {
        _droneId = NewDroneId();
        _lastAirdropData = event;
        _droneTapThisDroneLaunch = false;
        // Counted before the report, so the totals sent already include this drone.
        ++_totals.appeared;
        Report(Action::Appeared, event.Settings);
    } else if (!event.Enabled && _droneState && !_droneTapThisDroneLaunch) {
        // The game stops a tapped drone before this group hears of the tap: whether it flew away untouched is known
        // once this frame's events are all out.
        _stoppedUntapped = event.Settings;
        // If the tap follows within the frame, OnTapped drops this and the drone counts as
        // clicked; otherwise SettleFlownAway counts it as not clicked.
        _settleStop = Observables::NextFrame().Subscribe([this] { SettleFlownAway(); });
    }
    _droneState = event.Enabled;
}

void DroneEventsGroup::OnTapped() {
    // Covers both orders of events: a tap after the stop withdraws the pending settlement here,
    // and a tap before it sets the flag that keeps OnAirdrop from starting one.
    _stoppedUntapped.reset();
    _settleStop.Dispose();
    _droneTapThisDroneLaunch = true;
    ++_totals.clicked;
    // A tap with no drone seen in this run has nothing to describe: only the count moves.
    if (!_forFirebase && _lastAirdropData) Report(Action::Clicked, _lastAirdropData->Settings);
}

void DroneEventsGroup::SettleFlownAway() {
    if (!_stoppedUntapped) return;
    // Taking the drop out empties the optional, so a stop is settled once at most.
    const AirdropSettings::DropSettings drop = *std::exchange(_stoppedUntapped, std::nullopt);
    ++_totals.notClicked;
    // The Firebase group only counts here; the new total goes out with its next
    // drone_appear_event.
    if (!_forFirebase) Report(Action::Not_clicked, drop);
}

void DroneEventsGroup::Dispose() {
    IEventsGroup::Dispose();
    // This subscription is kept outside Disposables(), so it is ended separately. Left pending, it
    // could still call into the group on the next frame.
    _settleStop.Dispose();
}

// Describes the answer by the last drone that appeared, whose data is kept after it stops. No
// total changes. For Firebase the event carries the same drone_id as that drone's
// drone_appear_event, so the two can be matched.
void DroneEventsGroup::ReportAnswer(bool adWatched) {
    if (!_lastAirdropData) return;
    if (!_forFirebase)
        return Report(adWatched ? Action::Accepted_video : Action::Declined_video, _lastAirdropData->Settings);
    try {
        const auto [reward, ad] = Describe(_lastAirdropData->Settings.dropType);
        AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "drone_click_event",
                                  AnalyticsSystem::RefreshUserProperties({
                                      {"drone_id", _droneId},
                                      {"reward_type", std::string(RewardTypeName(reward))},
                                      {"ad_type", std::string(AdTypeName(ad))},
                                      {"accepted_video", adWatched},
                                  }));
    } catch (const std::out_of_range& error) {
        BridgeLog::LogError(error.what(), LogMessageType::ANALYTICS);
    }
}

// For Firebase this is reached with Appeared alone, since the other callers skip it or send their
// own event; that is why the action is left out of drone_appear_event.
void DroneEventsGroup::Report(Action action, const AirdropSettings::DropSettings& drop) {
    // Indexed by Action, so the order must follow that enum.
    static constexpr std::string_view Actions[] = {"Appeared", "Not_clicked", "Clicked", "Accepted_video",
                                                   "Declined_video"};
    try {
        // Throws before anything is logged. The callers have moved the totals by then, so a drop
        // of unknown type is still counted.
        const auto [reward, ad] = Describe(drop.dropType);
        if (_forFirebase) {
            AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "drone_appear_event",
                                      AnalyticsSystem::RefreshUserProperties({
                                          {"drone_id", _droneId},
                                          {"reward_type", std::string(RewardTypeName(reward))},
                                          {"ad_type", std::string(AdTypeName(ad))},
                                          {"total_drones_clicked", std::int64_t{_totals.clicked}},
                                          {"total_drones_not_clicked", std::int64_t{_totals.notClicked}},
                                          {"total_drones_appeared", std::int64_t{_totals.appeared}},
                                      }));
            return;
        }
        const Ref<AssemblyCompany> company = CurrentCompany();
        // A missing company and one without a name are both reported as "error", so the field is
        // not left empty.
        const std::string factory = company && !company->Name().empty() ? company->Name() : "error";
        AnalyticsSystem::LogEvent(AnalyticsType::DevToDev, "drone",
                                  GroupFacts::Standard().Merge({
                                      {"reward_type", std::string(RewardTypeName(reward))},
                                      {"ad_type", std::string(AdTypeName(ad))},
                                      {"action", std::string(Actions[static_cast<int>(action)])},
                                      {"total_drones_clicked", std::int64_t{_totals.clicked}},
                                      {"total_drones_not_clicked", std::int64_t{_totals.notClicked}},
                                      {"total_drones_appeared", std::int64_t{_totals.appeared}},
                                      {"is_player_subscriber", SimplifiedAnalyticsUtils::GetIsPlayerSubscriber()},
                                      {"factory_name", factory},
                                  }));
    } catch (const std::out_of_range& error) {
        BridgeLog::LogError(error.what(), LogMessageType::ANALYTICS);
    }
}

// Saves the totals alone. The current drone, its id and its tap flag belong to the run, so after a
// load an answer is ignored until a drone has appeared.
std::string DroneEventsGroup::Serialize() {
    return StoredJson::Json{{"TotalDronesClicked", _totals.clicked},
                            {"TotalDronesNotClicked", _totals.notClicked},
                            {"TotalDronesAppeared", _totals.appeared}}
        .dump();
}

void DroneEventsGroup::Deserialize(std::string_view text) {
    const StoredJson::Json json = StoredJson::ParseObject(text);
    // Filled apart and assigned last, so a member that throws leaves the old totals whole. A
    // missing one reads as 0.
    Totals totals;
    totals.clicked = StoredJson::Int(json, "TotalDronesClicked");
    totals.notClicked = StoredJson::Int(json, "TotalDronesNotClicked");
    totals.appeared = StoredJson::Int(json, "TotalDronesAppeared");
    _totals = totals;
}

void GadsmeImpressionEventsGroup::Initialize() {
    SubscribeToEventsSystem<GadsmeAdImpressionGameEvent>([this](const GadsmeAdImpressionGameEvent& event) {
        // Country and currency are those of the latest impression, while revenue and count add up:
        // three impressions of 0.01 leave as one event with about 0.03 and a count of 3.
        _batch.countryCode = event.countryCode;
        _batch.currency = event.currency;
        _batch.netRevenue += event.netRevenue;
        ++_batch.impressionCount;
    });
    Disposables() += Observables::Interval(60).Subscribe([this] { Tick(); });
}

void GadsmeImpressionEventsGroup::Tick() {
    if (_batch.impressionCount < 1) return;
    AnalyticsSystem::LogEvent(_outlet, "gadsme_impression",
                              AnalyticsParameters{
                                  {"country_code", _batch.countryCode},
                                  {"currency", _batch.currency},
                                  {"net_revenue", _batch.netRevenue},
                                  {"num_of_impressions", std::int64_t{_batch.impressionCount}},
                              });
    // The strings can stay: a next report needs at least one impression, and that overwrites them.
    _batch.netRevenue = 0;
    _batch.impressionCount = 0;
}

std::string GadsmeImpressionEventsGroup::Serialize() {
    // With nothing pending there is nothing to save. Otherwise the impressions gathered since the
    // last Tick are kept, to be reported after a load.
    if (_batch.impressionCount < 1) return {};
    return StoredJson::Json{{"countryCode", _batch.countryCode},
                            {"currency", _batch.currency},
                            {"netRevenue", _batch.netRevenue},
                            {"impressionCount", _batch.impressionCount}}
        .dump();
}

void GadsmeImpressionEventsGroup::Deserialize(std::string_view text) {
    const StoredJson::Json json = StoredJson::ParseObject(text);
    // Replaces the current batch instead of adding to it, and only after every member has been
    // read without an exception.
    Batch batch;
    batch.countryCode = StoredJson::Text(json, "countryCode");
    batch.currency = StoredJson::Text(json, "currency");
    batch.netRevenue = StoredJson::Double(json, "netRevenue");
    batch.impressionCount = StoredJson::Int(json, "impressionCount");
    _batch = std::move(batch);
}

}  // namespace Analytics
