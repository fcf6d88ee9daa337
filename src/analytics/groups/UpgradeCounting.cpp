/*
 * Turns the levels of a company's trains, cranes and lines into counts of levels gained.
 * CountUpgrades hangs one FollowPairs subscription on each level and puts it into the caller's
 * group, whose clearing ends the counting. The sites and lines are walked once, so one added later
 * goes uncounted.
 */
#include "analytics/groups/UpgradeCounting.h"

#include <memory>
#include <optional>

#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/transport/AssemblyCrane.h"
#include "economy/transport/AssemblyTrain.h"

namespace Analytics {

Subscription FollowPairs(const Observable<int>& value, std::function<void(int now, int before)> onPair) {
    // Held by pointer because the lambda is not mutable and its copies must share one value.
    auto previous = std::make_shared<std::optional<int>>();
    return value.Subscribe([previous, onPair = std::move(onPair)](const int& now) {
        // Levels 3 and then 5 give the pairs (3, 3) and (5, 3).
        const int before = previous->value_or(now);
        *previous = now;
        onPair(now, before);
    });
}

void CountUpgrades(const AssemblyCompany& company, DisposableGroup& into, std::function<void(int)> onTransport,
                   std::function<void(int)> onProduction) {
    const auto transport = [onTransport](int now, int before) {
        // From 1 to 4 reports 3, from 0 to 2 reports 2, and from 0 to 1 reports nothing.
        if (now > 1 && now - before > 0) onTransport(now - before);
    };
    for (const auto& site : company.AssemblySites()) {
        into += FollowPairs(site->GetAssemblyTrain().Level(), transport);
        into += FollowPairs(site->GetAssemblyCrane().Level(), transport);
        for (AssemblyLine* line : site->SortedAssemblyLines())
            into += FollowPairs(line->Level(), [onProduction](int now, int before) {
                // From 0 to 3 reports nothing, where a train would report 3.
                if (before > 0 && now - before > 0) onProduction(now - before);
            });
    }
}

}  // namespace Analytics
