#pragma once

#include <cstdint>
#include <vector>

class Component;

// The components that get one per-frame callback, in the order they were enabled. It may change while it runs. One that
// comes back after a sleep takes its old place: if that lies ahead in a run, it has its turn in that run.
class TickList {
public:
    TickList(int tick, void (Component::*callback)()) : _tick(tick), _callback(callback) {}

    // After all others, or back in the place of its tick order when it is `returning` from a sleep.
    void Add(Component& component, bool returning = false);
    void Remove(Component& component);
    // With `includeNew`, components added meanwhile are called too; otherwise they wait for the next run.
    void Run(bool includeNew);

private:
    struct Entry {
        std::uint64_t order;
        // None once removed: the place is given up as the run ends.
        Component* component;
    };

    // Puts those that came back into their places, moving the run's next place along.
    void TakeBack();
    void CloseGaps();

    int _tick;
    void (Component::*_callback)();
    // In their order.
    std::vector<Entry> _entries;
    // Come back from a sleep, not yet put back in their places.
    std::vector<Entry> _returning;
    std::vector<Entry> _merged;
    bool _hasGaps = false;
    // The newest order that it was given.
    std::uint64_t _newest = 0;
    // While it runs: the next place.
    std::size_t _next = 0;
};
