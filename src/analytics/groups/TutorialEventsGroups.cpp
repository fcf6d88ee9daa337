/*
 * Reports tutorial progress in two ways from the same step event. TutorialEventsGroup sends each
 * step's start and completion once to DevToDev, while TutorialEventsGroupV2 sends only the
 * completion to Firebase, with the time the step took. Both remember what they have seen and write
 * it out through Serialize, so restoring that state before new events arrive prevents repeated
 * reports.
 */
#include "analytics/groups/TutorialEventsGroups.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "analytics/AnalyticsSystem.h"
#include "analytics/StoredJson.h"
#include "engine/core/Json.h"
#include "tutorial/TutorialEvents.h"

namespace Analytics {

namespace {

// Every state other than Completed counts as "Started".
const char* StateName(TutorialStepState state) {
    return state == TutorialStepState::Completed ? "Completed" : "Started";
}

}  // namespace

void TutorialEventsGroup::Initialize() {
    SubscribeToEventsSystem<TutorialStepCompletedGameEvent>([this](const TutorialStepCompletedGameEvent& event) {
        // Name and state together form the key, so a step "Intro" can report twice: as
        // "Intro_Started" and as "Intro_Completed".
        const std::string key = fmt::format("{}_{}", event.StepName, StateName(event.StepState));
        if (std::ranges::find(_reportedSteps, key) != _reportedSteps.end()) return;
        _reportedSteps.push_back(key);
        StandardParameters& standard = *Systems::Get<AnalyticsSystem>()->Parameters();
        AnalyticsSystem::LogEvent(AnalyticsType::DevToDev, "tutorial",
                                  standard.Merge({{"tutorial_id", Enum::Name(event.Scenario)}, {"action", key}}));
    });
}

std::string TutorialEventsGroup::Serialize() { return StoredJson::Json(_reportedSteps).dump(); }

void TutorialEventsGroup::Deserialize(std::string_view text) {
    const StoredJson::Json json = ParseJson(text);
    if (!json.is_array()) throw std::runtime_error("no list of steps");
    std::vector<std::string> steps;
    for (const auto& step : json) steps.push_back(step.get<std::string>());
    // Assigned only after the whole list was read; a wrong type throws earlier and leaves the old
    // steps in place.
    _reportedSteps = std::move(steps);
}

void TutorialEventsGroupV2::Initialize() {
    SubscribeToEventsSystem<TutorialStepCompletedGameEvent>([this](const TutorialStepCompletedGameEvent& event) {
        auto step = std::ranges::find(_reportedSteps, event.StepName, &Step::name);
        if (step == _reportedSteps.end()) {
            // The first event for a step starts its clock, whatever its state. A step first heard
            // of as Completed therefore reports a time near 0.
            _reportedSteps.push_back({event.StepName, DateTime::UtcNow()});
            // push_back may move the elements and invalidate iterators, so the step is looked up
            // anew.
            step = std::prev(_reportedSteps.end());
        }
        if (event.StepState != TutorialStepState::Completed || step->completed) return;
        step->completed = true;
        const DateTime now = DateTime::UtcNow();
        // A device clock set back would give a negative time, so that case reports 0. A step first
        // heard at 12:00:00 and completed at 12:00:45 reports 45; time between sessions counts
        // too, as the start is saved.
        const double seconds = now > step->startTime ? (now - step->startTime).TotalSeconds() : 0;
        AnalyticsSystem::LogEvent(
            AnalyticsType::Firebase, "tutorial_step_finish_event",
            AnalyticsSystem::RefreshUserProperties({{"tutorial_step", step->name}, {"time_s", seconds}}));
    });
}

std::string TutorialEventsGroupV2::Serialize() {
    StoredJson::Json steps = StoredJson::Json::array();
    for (const Step& step : _reportedSteps)
        steps.push_back(
            {{"Name", step.name}, {"StartTime", step.startTime.ToIsoString()}, {"State", step.completed ? 1 : 0}});
    return StoredJson::Json{{"ReportedSteps", steps}}.dump();
}

void TutorialEventsGroupV2::Deserialize(std::string_view text) {
    const StoredJson::Json json = StoredJson::ParseObject(text);
    const auto* steps = StoredJson::Find(json, "ReportedSteps");
    std::vector<Step> read;
    // A save without the list gives no steps, but a malformed list or start time throws before
    // _reportedSteps is touched.
    if (steps) {
        if (!steps->is_array()) throw std::runtime_error("no list of steps");
        for (const auto& step : *steps) {
            const std::optional<DateTime> start = DateTime::TryParse(StoredJson::Text(step, "StartTime"));
            if (!start) throw std::runtime_error("a step has no start");
            read.push_back({StoredJson::Text(step, "Name"), *start, StoredJson::Int(step, "State") == 1});
        }
    }
    _reportedSteps = std::move(read);
}

}  // namespace Analytics
