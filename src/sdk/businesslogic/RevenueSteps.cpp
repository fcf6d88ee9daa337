/*
 * Holds the stored revenue sum, the calculators that watch it pass a list of steps, and the event
 * log shown in the tester panel. LifetimeRevenue loads its sum when built and writes it back at
 * each increase, so a calculator starts from what earlier runs earned and does not report those
 * steps again. Callers raise the sum first and then ask each calculator for new steps.
 * EventHistory guards its lists and its panel section with one mutex.
 */
#include "sdk/businesslogic/RevenueSteps.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Strings.h"
#include "engine/storage/KeyValueStore.h"
#include "sdk/tester/TesterGUIContracts.h"

namespace Helvanta::BusinessLogic {

// Infinity and NaN are refused along with text that is no number: once added to a lifetime sum,
// either would stay in it for good.
std::optional<double> ParseAmount(std::string_view text) {
    const std::optional<double> value =
        NumberFormat::TryParseDouble(Strings::Trim(text), NumberFormat::Thousands::Allow);
    return value && std::isfinite(*value) ? value : std::nullopt;
}

LifetimeRevenue::LifetimeRevenue(std::string prefsKey) : _prefsKey(std::move(prefsKey)) { GetLifetimeRevenue(); }

// Reads the store again and replaces the sum in memory; stored text that does not parse counts as
// 0.
double LifetimeRevenue::GetLifetimeRevenue() {
    _lifetimeRevenue = ParseAmount(Engine::Get<KeyValueStore>().GetString(_prefsKey)).value_or(0);
    return _lifetimeRevenue;
}

void LifetimeRevenue::Increase(double revenue) {
    _lifetimeRevenue += revenue;
    SaveLifetimeRevenue();
}

void LifetimeRevenue::SaveLifetimeRevenue() const {
    Engine::Get<KeyValueStore>().SetString(_prefsKey, fmt::format("{}", _lifetimeRevenue));
}

ThresholdCalculator::ThresholdCalculator(std::shared_ptr<LifetimeRevenue> lifetimeRevenue,
                                         std::shared_ptr<ThresholdCalculatorConfiguration> configuration)
    : _configuration(std::move(configuration)), _lifetimeRevenue(std::move(lifetimeRevenue)) {
    CalculateActualThreshold();
}

void ThresholdCalculator::CalculateThreshold(const std::function<void(float threshold)>& callback) {
    const std::vector<float>& thresholds = _configuration->thresholds;
    for (int i = _actualThresholdIndex + 1; i < std::ssize(thresholds); ++i) {
        // The step widens from single precision: the step 0.1 lies just above 0.1.
        if (_lifetimeRevenue->Revenue() < static_cast<double>(thresholds[i])) break;
        // Moves on even while events are off, so steps passed in that time are not sent once they
        // are switched on.
        _actualThresholdIndex = i;
        if (callback && _configuration->eventsEnabled) callback(thresholds[i]);
    }
}

void ThresholdCalculator::CalculateActualThreshold() {
    const std::vector<float>& thresholds = _configuration->thresholds;
    for (int i = 0; i < std::ssize(thresholds); ++i) {
        if (_lifetimeRevenue->Revenue() < static_cast<double>(thresholds[i])) break;
        _actualThresholdIndex = i;
    }
}

// Finds the place in the new list without calling back, so steps the sum has already passed are
// not sent. At 0.6 with the steps 0, 0.5 and 1 it stands at index 1, and the next event is for 1.
void ThresholdCalculator::UpdateConfiguration(std::shared_ptr<ThresholdCalculatorConfiguration> configuration) {
    _configuration = std::move(configuration);
    _actualThresholdIndex = 0;
    CalculateActualThreshold();
}

float ThresholdCalculator::ActualThreshold() const {
    const std::vector<float>& thresholds = _configuration->thresholds;
    // The index may lie outside an empty list, for which the answer is 0.
    return _actualThresholdIndex < std::ssize(thresholds) ? thresholds[_actualThresholdIndex] : 0;
}

EventHistory::EventHistory(std::string name) : _name(std::move(name)), _formattedName(AddSpacesToClassName(_name)) {}

EventHistory::~EventHistory() = default;

// Puts a space before each capital except a leading one: "IapRevenueTracking" becomes "Iap Revenue
// Tracking".
std::string EventHistory::AddSpacesToClassName(std::string_view name) {
    std::string spaced;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i > 0 && name[i] >= 'A' && name[i] <= 'Z') spaced += ' ';
        spaced += name[i];
    }
    return spaced;
}

void EventHistory::AddToHistory(std::string eventToLog) {
    {
        const std::lock_guard lock(_mutex);
        _eventHistory.push_back(std::move(eventToLog));
        _timeStamps.push_back(DateTime::Now().Ticks());
        ++_totalEvents;
        // Texts and times share their index, so both lose their oldest entry together.
        // _totalEvents still counts the removed ones.
        while (_eventHistory.size() > HistoryLength) {
            _eventHistory.erase(_eventHistory.begin());
            _timeStamps.erase(_timeStamps.begin());
            ++_entriesRemoved;
        }
    }
    // Posted after the lock is released, since the rebuild takes the same mutex. The weak pointer
    // turns a task that runs after _alive is gone into one that does nothing.
    Engine::Post([this, alive = std::weak_ptr<bool>(_alive)] {
        if (alive.lock()) RebuildVisualElementContents();
    });
}

std::vector<std::string> EventHistory::Entries() const {
    const std::lock_guard lock(_mutex);
    return _eventHistory;
}

int EventHistory::TotalEvents() const {
    const std::lock_guard lock(_mutex);
    return _totalEvents;
}

void EventHistory::GetVisualElement(TesterGUI::IElementFactory& factory) {
    {
        const std::lock_guard lock(_mutex);
        _section = factory.GetSubFactory(_name);
    }
    RebuildVisualElementContents();
}

void EventHistory::RebuildVisualElementContents() {
    const std::lock_guard lock(_mutex);
    // Until the panel has asked for a section, events are only collected.
    if (!_section) return;
    try {
        _section->Clear();
        std::string caption = _formattedName + " Event Log";
        if (_totalEvents >= 1) caption += fmt::format(" ({})", _totalEvents);
        _section->AddLabel(caption);
        if (_entriesRemoved > 0) _section->AddLabel(fmt::format("({} earlier entries removed)", _entriesRemoved));
        if (_eventHistory.empty()) _section->AddLabel("Nothing logged yet.");
        for (std::size_t i = 0; i < _eventHistory.size(); ++i)
            _section->AddValueLabel(DateTime(_timeStamps[i]).ToString("yyyy-MM-dd  : HH:mm:ss"), _eventHistory[i],
                                    false);
    } catch (const DeadReference&) {
        // The panel closed and took the section with it.
        _section.reset();
    }
}

}  // namespace Helvanta::BusinessLogic
