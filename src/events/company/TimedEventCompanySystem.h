#pragma once

#include <string>
#include <vector>

#include "events/SingleInstanceTimedEventSystem.h"
#include "events/company/TimedEventCalculator.h"
#include "events/company/TimedEventCompanyInstance.h"

struct EventInfoData;

// Runs the weekly event companies: announces one, launches it, remembers how far the player got, and pays for that
// once it is over. With an empty rotation it does nothing, and CurrentInstance stays null. See docs/events.md.
class TimedEventCompanySystem : public SingleInstanceTimedEventSystem<TimedEventCompanyInstance> {
    REFLECTED(TimedEventCompanySystem);

    void AwakeSystem() override;

    // The schedule.
    bool HasAnyEventCompanies() const;
    std::vector<Ref<AssemblyCompany>> EventCompaniesOrder() const;
    bool IsActive() const;
    TimeSpan StartWeekTime() const;
    TimeSpan EndWeekTime() const;
    TimeSpan RemainingTimeToStart() const;
    TimeSpan RemainingTimeToEnd() const;

    // Runs by id.
    static int CalculateEventId(DateTime now, TimeSpan startWeekTime, TimeSpan endWeekTime);
    int GetCurrentOrNextEventId() const;
    int GetNextEventId() const;
    TimedEventCalculator::Dates GetEventStartEndTimes(int id) const;
    Ref<AssemblyCompany> GetCompanyTemplate(int id) const;
    InstancePtr GetEventInstance(int id) const;
    InstancePtr GetCurrentOrNextEventInstance() override { return GetEventInstance(GetCurrentOrNextEventId()); }
    InstancePtr GetNextEventInstance() const { return GetEventInstance(GetNextEventId()); }
    InstancePtr GetLastInstance() override;
    // The ended event while its reward waits; else the current one.
    InstancePtr GetInstanceToDisplay();

    // What is stored of the event launched last. Id 0 is none.
    int LastLaunchedEventId() const;
    void SetLastLaunchedEventId(int id);
    std::string LastLaunchedEventCompanyTemplate() const;
    void SetLastLaunchedEventCompanyTemplate(const std::string& name);
    int LastSavedEventPrestige() const;
    void SetLastSavedEventPrestige(int rank);
    // Of the live event company, or else of the stored one.
    int GetEventCompanyRank() const;

    // Does nothing unless the current event is running and no reward waits.
    void LaunchEventCompany();
    bool GetIsRewardAvailable() const;
    Task<> ClaimAllAvailableRewardsAsync(InstancePtr instance) override;
    void ClearEventCompanyData(bool saveData);
    void ClearLastInstanceData() override { ClearEventCompanyData(true); }

    // Windows.
    std::shared_ptr<EventInfoData> GetEventInfoData(const InstancePtr& instance) const;
    void OpenEventCompanyPopup(const InstancePtr& instanceToOpen, bool closeRemoveLast);
    void TryShowEventAvailablePopup();
    void SetPopupDisplayed();

    // For testers: every event uses this entry of the rotation. -1 is none.
    int forceEventIndex = -1;

private:
    void AssignInstance() override;
    void OnApplicationPause(bool paused) override;

    void OnGameplayLoaded(const AssemblyCompany& company);
    void TryShowFinishedNotice();
    // Empty when nothing stands against the popup.
    std::string_view ReasonNotToAnnounce() const;

    TimedEventCalculator _calculator;
    // The event company that has ended since the last load or launch. The player may still be inside it.
    std::string _finishedCompany;
};
