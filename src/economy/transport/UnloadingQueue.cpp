/*
 * Holds the waiters' addresses in order of arrival, and a countdown that Advance takes to zero and
 * no further.
 */
#include "economy/transport/UnloadingQueue.h"

#include <algorithm>

// Room for all the waiters of a site, so that joining never allocates.
UnloadingQueue::UnloadingQueue() { _queue.reserve(8); }

void UnloadingQueue::Advance(float seconds) { _blockedFor = std::max(_blockedFor - seconds, 0.0f); }

void UnloadingQueue::Clear() {
    _queue.clear();
    _blockedFor = 0;
}

void UnloadingQueue::Enqueue(const AssemblyTrain& train) { _queue.push_back(&train); }

void UnloadingQueue::Leave(const AssemblyTrain& train) { std::erase(_queue, &train); }

int UnloadingQueue::PlaceOf(const AssemblyTrain& train) const {
    return static_cast<int>(std::ranges::find(_queue, &train) - _queue.begin());
}

// With a delay of 2, further calls return false and leave the queue alone until Advance has taken
// off 2 seconds in all.
bool UnloadingQueue::TryRelease(const AssemblyTrain& train, float delay) {
    if (_blockedFor > 0) return false;
    _blockedFor = delay;
    Leave(train);
    return true;
}
