#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/businesslogic/BusinessLogicConfigNode.h"

namespace Helvanta::TesterGUI {
class IElementFactory;
}

namespace Helvanta::BusinessLogic {

// A running revenue total in US dollars, kept in the store under its key as decimal text.
class LifetimeRevenue {
public:
    explicit LifetimeRevenue(std::string prefsKey);
    // Reads the store again; text that is no number counts as 0.
    double GetLifetimeRevenue();
    double Revenue() const { return _lifetimeRevenue; }
    void Increase(double revenue);
    void SaveLifetimeRevenue() const;

private:
    double _lifetimeRevenue = 0;
    std::string _prefsKey;
};

// Walks a list of revenue steps as the total grows: each step is reported once, also across restarts, since the walk
// starts on the highest step that the stored total has already reached.
class ThresholdCalculator {
public:
    ThresholdCalculator(std::shared_ptr<LifetimeRevenue> lifetimeRevenue,
                        std::shared_ptr<ThresholdCalculatorConfiguration> configuration);
    // Calls back for each step newly reached, in list order, while events are on.
    void CalculateThreshold(const std::function<void(float threshold)>& callback);
    void CalculateActualThreshold();
    void UpdateConfiguration(std::shared_ptr<ThresholdCalculatorConfiguration> configuration);
    float ActualThreshold() const;
    bool EventsEnabled() const { return _configuration->eventsEnabled; }
    void SetEventsEnabled(bool enabled) { _configuration->eventsEnabled = enabled; }

private:
    std::shared_ptr<ThresholdCalculatorConfiguration> _configuration;
    std::shared_ptr<LifetimeRevenue> _lifetimeRevenue;
    int _actualThresholdIndex = 0;
};

// The last events of a tracker, for the tester panel. Added to from any thread.
class EventHistory {
public:
    static constexpr std::size_t HistoryLength = 20;

    explicit EventHistory(std::string name);
    ~EventHistory();
    void AddToHistory(std::string eventToLog);
    // Fills a sub-foldout of the panel, which then follows every new entry.
    void GetVisualElement(TesterGUI::IElementFactory& factory);
    void RebuildVisualElementContents();
    std::vector<std::string> Entries() const;
    int TotalEvents() const;
    // "AdImpressionTracking" becomes "Ad Impression Tracking".
    static std::string AddSpacesToClassName(std::string_view name);

private:
    mutable std::mutex _mutex;
    std::string _name;
    std::string _formattedName;
    std::vector<std::string> _eventHistory;
    std::vector<std::int64_t> _timeStamps;
    int _entriesRemoved = 0;
    int _totalEvents = 0;
    std::unique_ptr<TesterGUI::IElementFactory> _section;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Parses like the platform's lenient number reading: white space, sign, thousands separators, exponent.
std::optional<double> ParseAmount(std::string_view text);

}  // namespace Helvanta::BusinessLogic
