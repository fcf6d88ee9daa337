#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/IEventsGroup.h"
#include "analytics/StoredJson.h"
#include "engine/core/DateTime.h"
#include "engine/core/Object.h"

class AssemblyCompany;
class Objective;

namespace Analytics {

// How long one objective has taken so far: since it started, in main-company play, and over how many runs. Play time
// counts only while a main company is current; an event company holds it.
struct TrackedObjective {
    DateTime onlineTimerStartTime = DateTime::Now();
    // Local time, to the second.
    DateTime objectiveStartTime = DateTime::Now();
    double onlineTime = 0;
    int numberOfSessions = 1;

    void Bank();
};

// The objectives that a group follows, in the order they started. The play time of all of them runs and stops
// together: in every company, or only while a main company is current.
class TrackedObjectives {
public:
    explicit TrackedObjectives(bool countsEventCompanies = false) : _countsEventCompanies(countsEventCompanies) {}

    // The keys of the four members in the group's save.
    struct Keys {
        const char* onlineTimerStart;
        const char* objectiveStart;
        const char* onlineTime;
        const char* sessions;
    };

    TrackedObjective* Find(const std::string& id);
    TrackedObjective& Add(const std::string& id);
    void Remove(const std::string& id);
    const std::vector<std::pair<std::string, TrackedObjective>>& All() const { return _items; }

    // A new run: one more session for each, and the play time runs from now.
    void StartSession();
    // At a change of company what ran so far is kept; where only main companies count, an event company stops the
    // play time and a main one starts it again.
    void EnterCompany(bool isEvent);
    // Adds what ran since the last time; nothing while an event company holds the time.
    void Bank();

    StoredJson::Json ToJson(const Keys& keys) const;
    void FromJson(const StoredJson::Json& json, const Keys& keys);

private:
    std::vector<std::pair<std::string, TrackedObjective>> _items;
    bool _countsEventCompanies;
    bool _inEventCompany = false;
};

// A group that follows objectives from their start: it hears starts and completions in every company, and counts
// their play time in the main ones, or in all. A new run is one more session of each.
class ObjectiveFollowingGroup : public IEventsGroup {
public:
    void Initialize() override;
    void Dispose() override;

protected:
    explicit ObjectiveFollowingGroup(bool countsEventCompanies = false) : _objectives(countsEventCompanies) {}

    virtual void OnStarted(const Objective& objective) = 0;
    virtual void OnCompleted(const Objective& objective) = 0;
    // After the company's kind has been taken into account.
    virtual void OnCompanyChanged(const Ref<AssemblyCompany>& company) { (void)company; }

    TrackedObjectives _objectives;

private:
    void FollowCurrentCompany();

    DisposableGroup _companyDisposables;
};

// "mission" when an objective starts and when it is completed, with the time it took.
class MissionsEventsGroup : public ObjectiveFollowingGroup {
public:
    std::string_view Name() const override { return "MissionsEventsGroup"; }
    std::string Serialize() override;
    void Deserialize(std::string_view text) override;

private:
    void OnStarted(const Objective& objective) override;
    void OnCompleted(const Objective& objective) override;
    void Report(bool start, const std::string& id, const TrackedObjective* record);
};

// "event_start" at each entry into an event company, with entry counts and the event company's balances. Named as its
// older save entry is.
class EventCompanyEnteredGameEvent : public IEventsGroup {
public:
    std::string_view Name() const override { return "EventCompanyEnteredGameEvent"; }
    void Initialize() override;
    std::string Serialize() override;
    void Deserialize(std::string_view text) override;
    int TotalEventSessions() const { return _totalEventSessions; }

private:
    void OnCompanyChanged();

    int _mainCompanyPrestige = 0;
    int _totalEventSessions = 0;
    int _currentEventSessions = 0;
    std::optional<std::string> _lastEventName;
};

// The objectives of the main company's ranks, from start to completion, for the SDK's analytics.
class RankObjectiveEventsGroupV2 : public ObjectiveFollowingGroup {
public:
    // The play time counts in event companies too.
    RankObjectiveEventsGroupV2() : ObjectiveFollowingGroup(true) {}
    std::string_view Name() const override { return "RankObjectiveEventsGroupV2"; }
    std::string Serialize() override;
    void Deserialize(std::string_view text) override;

private:
    void OnStarted(const Objective& objective) override;
    void OnCompleted(const Objective& objective) override;
    void OnCompanyChanged(const Ref<AssemblyCompany>& company) override;

    Ref<AssemblyCompany> _company;
};

// The season pass's missions from start to completion, and each new level of the pass.
class SeasonPassEventsGroupV2 : public ObjectiveFollowingGroup {
public:
    // The play time counts in event companies too.
    SeasonPassEventsGroupV2() : ObjectiveFollowingGroup(true) {}
    std::string_view Name() const override { return "SeasonPassEventsGroupV2"; }
    void Initialize() override;
    std::string Serialize() override;
    void Deserialize(std::string_view text) override;

private:
    void OnStarted(const Objective& objective) override;
    void OnCompleted(const Objective& objective) override;
    void OnLevelUp(int level, bool bought);

    int _passLevel = 0;
};

}  // namespace Analytics
