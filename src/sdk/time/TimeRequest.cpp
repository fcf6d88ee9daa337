/*
 * Stores a request's outcome before announcing it; the system clock request does both inside Send.
 */
#include "sdk/time/TimeRequest.h"

#include "engine/core/reflection/Describe.h"

namespace Helvanta::ServerTime {

void TimeRequest::Complete(std::optional<DateTime> date) {
    _isCompleted = true;
    _date = date;
    // Raised last, because handlers may read the date at once.
    Completed();
}

DESCRIBE(SystemClockTimeRequest) {}

bool SystemClockTimeRequest::Send() {
    Complete(DateTime::UtcNow());
    return true;
}

}  // namespace Helvanta::ServerTime
