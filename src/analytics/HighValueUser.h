#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "framework/events/GameEvent.h"
#include "framework/systems/GameSystem.h"
#include "platform/analytics/AnalyticsJournal.h"
#include "save/PrefsKeysEnum.h"

namespace Analytics {

// One persistent count of analytics activity, saved at every step.
class EventCounter {
public:
    EventCounter(std::string name, PrefsKeysEnum key);

    void Increment();
    operator int() const { return _currentValue; }
    // "name:value;"
    std::string ToString() const;

private:
    int _currentValue = 0;
    std::string _name;
    PrefsKeysEnum _key;
};

// Watches every event that the analytics sends to its outlets and counts the ones it knows; tells its listener when a
// count moved.
class ASentEventTracker {
public:
    virtual ~ASentEventTracker() = default;

    void TrackEvent(std::string_view eventName, const std::optional<AnalyticsParameters>& parameters);
    std::function<void()> OnUpdate;
    virtual std::string ToString() const = 0;

protected:
    virtual void ParseEvents(std::string_view eventName) = 0;
    virtual void ParseParameters(const AnalyticsParameters& parameters) = 0;

    bool NeedUpdate = false;
};

// The ten counts the first-day model reads.
class MarrokSentEventTracker : public ASentEventTracker {
public:
    MarrokSentEventTracker();
    std::string ToString() const override;

    EventCounter MissionEvent;
    EventCounter AdWatchedEvent;
    EventCounter SubscriptionOfferEvent;
    EventCounter ReferralCodeWindowEvent;
    EventCounter TimeWarpEvent;
    EventCounter SessionEndEvent;
    EventCounter PurchaseItemEvent;
    EventCounter TotalTimeInGameParam_1_3hEventParameter;
    EventCounter TotalTimeInGameParam_1_3mEventParameter;
    EventCounter TotalTimeInGameParam_31_45mEventParameter;

protected:
    void ParseEvents(std::string_view eventName) override;
    void ParseParameters(const AnalyticsParameters& parameters) override;
};

// A rise of the first-day prediction across one of its steps.
struct HighValueUserEvent : GameEvent {
    explicit HighValueUserEvent(float value);
    // Up to one decimal, without trailing zeros: 8.8, 11.
    std::string CurrentValue;
};

// Guesses, during a player's first day, whether the player will spend much; the prediction only rises, and each rise
// may be announced. Kept in the account's save, so a reset of progress does not forget it.
class AHighValueUserAnalyzer : public GameSystem {
    REFLECTED(AHighValueUserAnalyzer);

    AHighValueUserAnalyzer();

    void AwakeSystem() override;
    void RemoveSystem() override;

    virtual bool InTimeWindow() const;
    float HighValueUserPrediction() const { return _highValueUserPrediction; }
    std::function<void()> OnHighValueUserPredictionIncreased;
    ASentEventTracker& EventTracker() { return *_eventTracker; }

    // For the tester console.
    void PrintStatus() const;
    std::string Status() const;
    void InfiniteTimeWindow(bool value) { _infiniteTimeFrameWindow = value; }
    TimeSpan TimeFrameWindow = TimeSpan::FromHours(24);

protected:
    virtual void TrySendEvent(float predictionValue);
    virtual float CalculatePrediction() const = 0;
    virtual std::unique_ptr<ASentEventTracker> CreateEventTracker() = 0;
    float StoredPrediction() const { return _highValueUserPrediction; }

private:
    void CheckHighValueUser();
    void SavePrediction();
    DateTime FirstInstallTime() const;

    float _highValueUserPrediction = 0;
    std::unique_ptr<ASentEventTracker> _eventTracker;
    bool _infiniteTimeFrameWindow = false;
};

// Ten small decision trees over the tracker's counts, announced in steps of 1.1.
class MarrokHighValueUser : public AHighValueUserAnalyzer {
    REFLECTED(MarrokHighValueUser);

    MarrokSentEventTracker* LocalEventTracker = nullptr;

    // The counts the model reads, by the letters of its trees.
    struct Counts {
        int M = 0, A = 0, S = 0, R = 0, W = 0, E = 0, P = 0, H = 0, N = 0, T = 0;
    };
    static float Score(const Counts& counts);
    // The value to announce for a rise from `stored` to `predicted`, if any.
    static std::optional<float> AnnouncedStep(float stored, float predicted);

protected:
    void TrySendEvent(float predictionValue) override;
    float CalculatePrediction() const override;
    std::unique_ptr<ASentEventTracker> CreateEventTracker() override;
};

}  // namespace Analytics
