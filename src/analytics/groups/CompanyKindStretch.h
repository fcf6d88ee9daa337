#pragma once

#include <functional>

#include "engine/core/DateTime.h"

namespace Analytics {

// The play time that a rank group counts: the stretches spent in companies of its kind (the main company, or event
// companies), on the device's clock. A clock set backwards adds nothing.
class CompanyKindStretch {
public:
    explicit CompanyKindStretch(bool eventCompanies) : _eventCompanies(eventCompanies) {}

    bool IsForEventCompanies() const { return _eventCompanies; }
    // At a change of company, or at a load of gameplay (a rebind, which goes on with the stretch under way). A stretch
    // that ends gives its seconds to `ended`. True when the company is of the kind.
    bool Enter(bool companyIsEvent, bool rebind, const std::function<void(double)>& ended);
    // The seconds since the last call, while a company of the kind is current; none otherwise.
    double Take() { return _companyIsEvent == _eventCompanies ? Elapsed() : 0; }
    void Restart() { _start = DateTime::Now(); }

private:
    double Elapsed();

    bool _eventCompanies;
    bool _companyIsEvent = false;
    bool _selected = false;
    DateTime _start = DateTime::Now();
};

}  // namespace Analytics
