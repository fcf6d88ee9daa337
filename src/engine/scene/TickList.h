#pragma once

#include <vector>

class Component;

// The components that get one per-frame callback, in the order they were enabled. It may change while it runs.
class TickList {
public:
    TickList(int tick, void (Component::*callback)()) : _tick(tick), _callback(callback) {}

    void Add(Component& component);
    void Remove(Component& component);
    // With `includeNew`, components added meanwhile are called too; otherwise they wait for the next run.
    void Run(bool includeNew);

private:
    void CloseGaps();

    int _tick;
    void (Component::*_callback)();
    std::vector<Component*> _components;
    bool _hasGaps = false;
};
