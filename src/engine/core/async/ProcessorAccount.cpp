#include "engine/core/async/ProcessorAccount.h"

#include <time.h>

struct ProcessorAccount::Entry {
    double milliseconds = 0;
    int entries = 0;
};

namespace {

// This thread's processor time: neither its waits nor the other programs of a busy machine count.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

thread_local std::shared_ptr<ProcessorAccount::Entry> open;
// When the open account was last charged up to.
thread_local double openSince = 0;

// Charges the open account up to now and opens `next`.
void Switch(std::shared_ptr<ProcessorAccount::Entry> next) {
    if (next == open) return;
    const double now = ThreadMilliseconds();
    if (open) open->milliseconds += now - openSince;
    openSince = now;
    if (next) ++next->entries;
    open = std::move(next);
}

}  // namespace

ProcessorAccount::ProcessorAccount() : _entry(std::make_shared<Entry>()) {}

double ProcessorAccount::Milliseconds() const {
    return _entry->milliseconds + (open == _entry ? ThreadMilliseconds() - openSince : 0);
}

int ProcessorAccount::Entries() const { return _entry->entries; }

ProcessorAccount::Charge::Charge(std::shared_ptr<Entry> entry) : _entry(std::move(entry)), _before(open) {
    Switch(_entry);
}

ProcessorAccount::Charge::~Charge() { Switch(std::move(_before)); }

const std::shared_ptr<ProcessorAccount::Entry>& ProcessorAccount::Open() { return open; }
