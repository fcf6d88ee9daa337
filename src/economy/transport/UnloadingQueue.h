#pragma once

#include <vector>

class AssemblyTrain;

// The waiters lined up at one site's bar. The first unloads; the bar lets them go no faster than they allow.
class UnloadingQueue {
public:
    UnloadingQueue();

    void Advance(float seconds);
    void Clear();

    void Enqueue(const AssemblyTrain& train);
    void Leave(const AssemblyTrain& train);
    // 0 for the first; the length of the queue for one who is not in it.
    int PlaceOf(const AssemblyTrain& train) const;
    // Leaves and holds the next one up for `delay` seconds; false while held up itself.
    bool TryRelease(const AssemblyTrain& train, float delay);

private:
    std::vector<const AssemblyTrain*> _queue;
    float _blockedFor = 0;
};
