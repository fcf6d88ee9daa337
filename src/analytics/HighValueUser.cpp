/*
 * Predicts from counted analytics events how valuable a player is, and sends a game event when the
 * prediction climbs. A tracker matches event names and playtime parameters to saved counters; when
 * one of them rises, it calls back into CheckHighValueUser. Inside the time window that check
 * scores the counters, compares the score with the highest one stored, announces it and then
 * stores it. MarrokHighValueUser supplies the tracker, the score and the rule that only whole
 * steps are announced. Counters and prediction both live in the save system, which therefore has
 * to exist before the analyzer awakes.
 */
#include "analytics/HighValueUser.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "analytics/AnalyticsSystem.h"
#include "backend/time/TimeSystem.h"
#include "engine/core/reflection/Describe.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "save/SaveSystem.h"

DESCRIBE(Analytics::AHighValueUserAnalyzer) { type.Base<GameSystem>(); }
DESCRIBE(Analytics::MarrokHighValueUser) { type.Base<Analytics::AHighValueUserAnalyzer>(); }

namespace Analytics {

// Picks up the count of earlier runs, or 0 when none is saved.
EventCounter::EventCounter(std::string name, PrefsKeysEnum key) : _name(std::move(name)), _key(key) {
    Systems::Get<SaveSystem>()->LoadInt(_key, _currentValue, 0);
}

void EventCounter::Increment() {
    // Each step is handed to the save system at once, so the count does not wait for the
    // analyzer's removal.
    ++_currentValue;
    Systems::Get<SaveSystem>()->SaveInt(_key, PrefsTypeEnum::Account, _currentValue);
}

std::string EventCounter::ToString() const { return fmt::format("{}:{};", _name, _currentValue); }

// Parameters and name are both counted before the callback, so an event that raises two counters,
// such as session_end carrying the bucket "1h-3h", leads to one new prediction.
void ASentEventTracker::TrackEvent(std::string_view eventName, const std::optional<AnalyticsParameters>& parameters) {
    if (parameters) ParseParameters(*parameters);
    ParseEvents(eventName);
    if (!NeedUpdate) return;
    // Cleared before the callback, so that an event tracked from inside it starts with the flag
    // down and triggers an update only if it counts itself.
    NeedUpdate = false;
    if (OnUpdate) OnUpdate();
}

MarrokSentEventTracker::MarrokSentEventTracker()
    : MissionEvent("mission", PrefsKeysEnum::MissionEventCounter),
      AdWatchedEvent("ad_watched", PrefsKeysEnum::AdWatchedEventCounter),
      SubscriptionOfferEvent("sub_offer", PrefsKeysEnum::SubscriptionOfferEventCounter),
      ReferralCodeWindowEvent("referral_code_window", PrefsKeysEnum::ReferralCodeWindowEventCounter),
      TimeWarpEvent("time_warp", PrefsKeysEnum::TimeWrapEventCounter),
      SessionEndEvent("session_end", PrefsKeysEnum::SessionEndEventCounter),
      PurchaseItemEvent("purchase_item", PrefsKeysEnum::PurchaseItemEventCounter),
      TotalTimeInGameParam_1_3hEventParameter("total_time_in_game_1_3h",
                                              PrefsKeysEnum::TotalTimeInGame1_3h_EventParamCounter),
      TotalTimeInGameParam_1_3mEventParameter("total_time_in_game_1_3m",
                                              PrefsKeysEnum::TotalTimeInGame1_3m_EventParamCounter),
      TotalTimeInGameParam_31_45mEventParameter("total_time_in_game_31_45m",
                                                PrefsKeysEnum::TotalTimeInGame31_45m_EventParamCounter) {}

void MarrokSentEventTracker::ParseEvents(std::string_view eventName) {
    // These are the names events are logged under. The counters' own names serve only their text
    // and can differ: "subscription_offer" is counted by the one called "sub_offer".
    const std::pair<std::string_view, EventCounter*> counted[] = {
        {"mission", &MissionEvent},
        {"ad_watched", &AdWatchedEvent},
        {"subscription_offer", &SubscriptionOfferEvent},
        {"referral_code_window", &ReferralCodeWindowEvent},
        {"time_warp", &TimeWarpEvent},
        {"session_end", &SessionEndEvent},
        {"purchase_item", &PurchaseItemEvent},
    };
    for (const auto& [name, counter] : counted)
        if (name == eventName) {
            counter->Increment();
            NeedUpdate = true;
        }
}

// Counts events by the playtime bucket they carry, so these counters hold numbers of events, not
// hours. A value that is not a text, or a bucket other than the three below, is passed over.
void MarrokSentEventTracker::ParseParameters(const AnalyticsParameters& parameters) {
    for (const auto& [key, value] : parameters) {
        if (key != StandardParameters::TotalTimeInGame_NameString) continue;
        const std::string* bucket = std::get_if<std::string>(&value);
        if (!bucket) continue;
        EventCounter* counter = *bucket == "1min-3min"     ? &TotalTimeInGameParam_1_3mEventParameter
                                : *bucket == "1h-3h"       ? &TotalTimeInGameParam_1_3hEventParameter
                                : *bucket == "31min-45min" ? &TotalTimeInGameParam_31_45mEventParameter
                                                           : nullptr;
        if (!counter) continue;
        counter->Increment();
        NeedUpdate = true;
    }
}

std::string MarrokSentEventTracker::ToString() const {
    std::string text = "Events:\n";
    const EventCounter* counters[] = {&MissionEvent,
                                      &AdWatchedEvent,
                                      &SubscriptionOfferEvent,
                                      &ReferralCodeWindowEvent,
                                      &TimeWarpEvent,
                                      &SessionEndEvent,
                                      &PurchaseItemEvent,
                                      &TotalTimeInGameParam_1_3hEventParameter,
                                      &TotalTimeInGameParam_1_3mEventParameter,
                                      &TotalTimeInGameParam_31_45mEventParameter};
    for (std::size_t i = 0; i < std::size(counters); ++i) text += (i ? "\n" : "") + counters[i]->ToString();
    return text;
}

// Ten steps of 1.1 give "11", 0.5 gives ".5" and -0.5 gives "-.5".
HighValueUserEvent::HighValueUserEvent(float value) {
    // One decimal at most, and neither a trailing zero nor a zero before the point.
    std::string text = fmt::format("{:.1f}", value);
    if (text.ends_with(".0")) text.resize(text.size() - 2);
    if (text.starts_with("0.")) text.erase(0, 1);
    if (text.starts_with("-0.")) text.erase(1, 1);
    // A value that rounds to zero ends as an empty text: 0.04 goes from "0.0" to "0" to nothing,
    // and -0.04 takes the same way through "-0".
    if (text == "0" || text == "-0") text.clear();
    CurrentValue = std::move(text);
}

AHighValueUserAnalyzer::AHighValueUserAnalyzer() = default;

void AHighValueUserAnalyzer::AwakeSystem() {
    // The stored prediction is loaded before the first check, so that a level reached in an
    // earlier run is not announced again.
    Systems::Get<SaveSystem>()->LoadFloat(PrefsKeysEnum::HighRevenueUser, _highValueUserPrediction, 0);
    _eventTracker = CreateEventTracker();
    _eventTracker->OnUpdate = [this] { CheckHighValueUser(); };
    CheckHighValueUser();
}

void AHighValueUserAnalyzer::RemoveSystem() {
    // The callback points at this analyzer, so it is cut before the system goes; events tracked
    // later still count but start no check.
    if (_eventTracker) _eventTracker->OnUpdate = nullptr;
    SavePrediction();
}

void AHighValueUserAnalyzer::SavePrediction() {
    // Find allows for a save system that is not there, as this also runs during removal.
    if (const Ref<SaveSystem> save = Systems::Find<SaveSystem>())
        save->SaveFloat(PrefsKeysEnum::HighRevenueUser, PrefsTypeEnum::Account, _highValueUserPrediction);
}

void AHighValueUserAnalyzer::CheckHighValueUser() {
    if (!InTimeWindow()) return;
    const float prediction = CalculatePrediction();
    // The stored prediction only rises. Written as a negation, the test also turns away a
    // prediction that is not a number.
    if (!(prediction > _highValueUserPrediction)) return;
    // Has to come before the new value is stored: the override compares the new prediction with
    // the stored one, and would see no step between two equal values.
    TrySendEvent(prediction);
    _highValueUserPrediction = prediction;
    SavePrediction();
    if (OnHighValueUserPredictionIncreased) OnHighValueUserPredictionIncreased();
}

DateTime AHighValueUserAnalyzer::FirstInstallTime() const {
    const Ref<AnalyticsSystem> analytics = Systems::Find<AnalyticsSystem>();
    return analytics ? analytics->GetFirstSessionDate() : DateTime();
}

bool AHighValueUserAnalyzer::InTimeWindow() const {
    if (_infiniteTimeFrameWindow) return true;
    // The first session's date is game time already, so the window counts in game time alone.
    const TimeSpan elapsed = Systems::Get<TimeSystem>()->GetCurrentTime() - FirstInstallTime();
    // Both ends are excluded, so a clock that stands at or before the first session gives no
    // window.
    return elapsed > TimeSpan() && elapsed < TimeFrameWindow;
}

void AHighValueUserAnalyzer::TrySendEvent(float predictionValue) {
    EventsManager::SendEvent(HighValueUserEvent(predictionValue));
}

std::string AHighValueUserAnalyzer::Status() const {
    return fmt::format(" HighValueUser:{}, InTimeFrame:{}, TimeFrame:{}h, FirstInstall:{},", _highValueUserPrediction,
                       InTimeWindow() ? "True" : "False", TimeFrameWindow.TotalHours(), FirstInstallTime().ToString()) +
           fmt::format(" condition:{}", _eventTracker ? _eventTracker->ToString() : std::string());
}

void AHighValueUserAnalyzer::PrintStatus() const { BridgeLog::Log(Status(), LogMessageType::ANALYTICS); }

// Adds up ten small decision trees, each giving one number by its thresholds. With all counts at 0
// the sum is about -1.28, which does not exceed a stored 0. With P at 27 and the rest at 0 it is
// about 9.82, as four trees switch to their high branch.
float MarrokHighValueUser::Score(const Counts& counts) {
    const auto [M, A, S, R, W, E, P, H, N, T] = counts;
    const float trees[] = {
        P > 26 ? 4.4727693f : (M < 117 ? -0.2842767f : 1.7812932f),
        P > 26 ? 3.132241f : (H < 257 ? -0.19657046f : 1.4571354f),
        M < 117 ? (S < 1 ? -0.23060586f : 0.45750803f) : (N < 21 ? 0.5274911f : 2.790596f),
        P < 13 ? -0.15216026f : (P < 27 ? 0.5185427f : 1.787778f),
        H > 282 ? 1.2640625f : (S < 1 ? -0.1506611f : 0.529185f),
        P > 26 ? 1.0688843f : (M < 118 ? -0.0033789543f : -0.88606805f),
        R < 4 ? (H < 194 ? -0.085075155f : -0.48010778f) : (T < 27 ? 1.6496993f : 0.10288317f),
        M < 117 ? (W < 1 ? -0.09213799f : 0.13173321f) : (A < 146 ? 1.8188215f : -0.49829912f),
        E < 5 ? (M < 117 ? -0.025722949f : 1.4711254f) : (H < 208 ? -0.1385924f : -1.0000155f),
        H > 282 ? 0.75468755f : (W < 2 ? -0.05986387f : 0.5627392f),
    };
    float sum = 0;
    for (const float tree : trees) sum += tree;
    return sum;
}

std::optional<float> MarrokHighValueUser::AnnouncedStep(float stored, float predicted) {
    constexpr float Step = 1.1f;
    // The quotient of the two single values is taken in double precision, as the model's steps were drawn up: 3.3
    // is two steps of 1.1, not three.
    const auto steps = [](float value) {
        const double quotient = static_cast<double>(value) / static_cast<double>(Step);
        if (std::isinf(quotient) && quotient > 0) return std::numeric_limits<int>::min();
        // Converting a double outside the int range is undefined, so such values, and those that
        // are not numbers, become the smallest int. A prediction that ends there is never above
        // the stored step and is not announced.
        if (!(std::fabs(quotient) < 2147483648.0)) return std::numeric_limits<int>::min();
        return static_cast<int>(quotient);
    };
    const int now = steps(predicted);
    if (steps(stored) < now) return static_cast<float>(now) * Step;
    return std::nullopt;
}

// The caller stores the prediction even when no step is passed here. A rise from 0.5 to 0.9 is
// kept silently, and a later 1.2 announces 1.1.
void MarrokHighValueUser::TrySendEvent(float predictionValue) {
    if (const std::optional<float> step = AnnouncedStep(StoredPrediction(), predictionValue))
        AHighValueUserAnalyzer::TrySendEvent(*step);
}

float MarrokHighValueUser::CalculatePrediction() const {
    // Without a tracker there are no counts to score.
    if (!LocalEventTracker) return 0;
    const MarrokSentEventTracker& tracker = *LocalEventTracker;
    return Score({.M = tracker.MissionEvent,
                  .A = tracker.AdWatchedEvent,
                  .S = tracker.SubscriptionOfferEvent,
                  .R = tracker.ReferralCodeWindowEvent,
                  .W = tracker.TimeWarpEvent,
                  .E = tracker.SessionEndEvent,
                  .P = tracker.PurchaseItemEvent,
                  .H = tracker.TotalTimeInGameParam_1_3hEventParameter,
                  .N = tracker.TotalTimeInGameParam_1_3mEventParameter,
                  .T = tracker.TotalTimeInGameParam_31_45mEventParameter});
}

std::unique_ptr<ASentEventTracker> MarrokHighValueUser::CreateEventTracker() {
    auto tracker = std::make_unique<MarrokSentEventTracker>();
    // The returned pointer owns the tracker; this one only keeps its concrete type within reach
    // for CalculatePrediction, and is valid as long as the base class holds the tracker.
    LocalEventTracker = tracker.get();
    return tracker;
}

}  // namespace Analytics
