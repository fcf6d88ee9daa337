#pragma once

#include <string>
#include <vector>

#include "events/SerializableWeekTime.h"
#include "framework/settings/ASetting.h"

class AssemblyCompany;

// When in the week the event companies run, in what order they take turns, and who may play them.
class TimedEventCompanySettings : public ASetting {
    REFLECTED(TimedEventCompanySettings);

    TimeSpan StartWeekTime() const { return _dailyStartWeekTime.TimeOfWeek(); }
    TimeSpan EndWeekTime() const { return _dailyEndWeekTime.TimeOfWeek(); }
    // Of the main company.
    int RequiredRank() const { return _requiredRank; }
    // Company templates. Throws for a name that is no event company's.
    std::vector<Ref<AssemblyCompany>> EventCompaniesOrder() const;
    // The company whose turn that week is; empty when there are none.
    Ref<AssemblyCompany> CompanyOfWeek(int week) const;
    bool HasAnyEventCompanies() const { return !_eventCompaniesOrder.empty(); }

    // While it is on, events cannot be entered. The remote parameter ENABLE_EVENTS overrules both switches.
    bool ShowEventsComingSoonBanner() const;
    void SetShowEventsComingSoonBanner(bool show) { _showEventsComingSoonBanner = show; }
    // A developer's switch, which stays on this machine.
    static bool ShowEventsComingSoonBannerEditor();
    static void SetShowEventsComingSoonBannerEditor(bool show);

    // Needs a window from Thursday to Monday, both at the same time of day.
    bool TwiceAWeek = false;

private:
    SerializableWeekTime _dailyStartWeekTime;
    SerializableWeekTime _dailyEndWeekTime;
    std::vector<std::string> _eventCompaniesOrder;
    int _requiredRank = 5;
    bool _showEventsComingSoonBanner = true;
};
