/*
 * Holds waiting components in a list that is pruned as it doubles and emptied by ringing.
 */
#include "engine/scene/Alarm.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Component.h"

void Alarm::Wait(Component& sleeper) {
    _sleepers.emplace_back(&sleeper);
    if (_sleepers.size() < _tidyAt) return;
    std::erase_if(_sleepers, [](const Ref<Component>& each) { return !each || !each->Sleeping(); });
    std::ranges::sort(_sleepers, {}, [](const Ref<Component>& each) { return each.Get(); });
    _sleepers.erase(std::ranges::unique(_sleepers).begin(), _sleepers.end());
    _tidyAt = std::max<std::size_t>(64, 2 * _sleepers.size());
}

void Alarm::Ring() {
    // The list is taken out first, so a sleeper that waits again inside Wake joins the fresh one.
    for (const Ref<Component>& sleeper : std::exchange(_sleepers, {})) {
        if (sleeper) sleeper->Wake();
    }
}
