/*
 * Measures the time spent in one kind of company with a single start mark: each reading takes the
 * seconds since the mark and moves it to now, so later readings add only new time.
 */
#include "analytics/groups/CompanyKindStretch.h"

#include <utility>

namespace Analytics {

bool CompanyKindStretch::Enter(bool companyIsEvent, bool rebind, const std::function<void(double)>& ended) {
    _companyIsEvent = companyIsEvent;
    if (companyIsEvent != _eventCompanies) {
        // The flag is cleared as it is read, so a second company of the other kind in a row ends
        // nothing.
        if (std::exchange(_selected, false)) ended(Elapsed());
        return false;
    }
    if (!(rebind && _selected)) Restart();
    _selected = true;
    return true;
}

double CompanyKindStretch::Elapsed() {
    const DateTime now = DateTime::Now();
    const double seconds = now > _start ? (now - _start).TotalSeconds() : 0;
    _start = now;
    return seconds;
}

}  // namespace Analytics
