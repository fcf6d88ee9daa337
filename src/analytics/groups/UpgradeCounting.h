#pragma once

#include <functional>

#include "engine/core/Subscription.h"

class AssemblyCompany;
template <class T>
class Observable;

namespace Analytics {

// Follows an observable number from its value now, calling back with (new, previous) at every change; the value now
// is paired with itself.
Subscription FollowPairs(const Observable<int>& value, std::function<void(int now, int before)> onPair);

// Follows the levels of the company's trains, cranes and lines as the groups count upgrades: a train or crane level
// above 1 that rose counts its rise as transport upgrades; a line that rose from a level above 0 counts its rise as
// production upgrades. Building a line, falls and the first pair count nothing.
void CountUpgrades(const AssemblyCompany& company, DisposableGroup& into, std::function<void(int)> onTransport,
                   std::function<void(int)> onProduction);

}  // namespace Analytics
