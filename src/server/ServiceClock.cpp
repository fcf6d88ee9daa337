/*
 * Reads the system clock plus an offset, or one fixed moment while held; Set and Hold store their
 * value before switching `_held`, so a reader that sees the switch finds the value that belongs to
 * it.
 */
#include "server/ServiceClock.h"

ServiceClock::Time ServiceClock::Now() const {
    if (_held) return Time(std::chrono::system_clock::duration(_heldAt.load()));
    return std::chrono::system_clock::now() + std::chrono::system_clock::duration(_offset.load());
}

void ServiceClock::Set(Time time) {
    _offset = (time - std::chrono::system_clock::now()).count();
    _held = false;
}

void ServiceClock::Hold(Time time) {
    _heldAt = time.time_since_epoch().count();
    _held = true;
}
