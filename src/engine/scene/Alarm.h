#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Object.h"

class Component;

// Wakes the sleeping components that wait on it (see Component::Sleep) when it rings. Each is woken once: it waits
// again as it falls asleep again. What it holds of those that woke meanwhile, or died, goes as it grows.
class Alarm {
public:
    void Wait(Component& sleeper);
    void Ring();
    bool Waited() const { return !_sleepers.empty(); }

private:
    std::vector<Ref<Component>> _sleepers;
    std::size_t _tidyAt = 64;
};
