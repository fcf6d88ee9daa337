#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/async/TaskBase.h"

namespace Async {

// The engine's list of unfinished coroutines. It resumes those that wait for a frame, and drops all at shutdown.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    std::uint64_t Add(PromiseBase& coroutine);
    void Remove(std::uint64_t id);
    int Count() const { return static_cast<int>(_coroutines.size() - _removed); }

    void Enqueue(FrameAwaiter& awaiter);
    void Dequeue(FrameAwaiter& awaiter);

private:
    void ResumeDue(bool endOfFrame);
    void DropAll();

    // Sorted by id, which only grows: a coroutine that starts goes at the end, without allocating once the list has
    // grown to what the game runs at once. One that ends leaves a hole until half of them are holes.
    std::vector<std::pair<std::uint64_t, PromiseBase*>> _coroutines;
    std::size_t _removed = 0;
    std::uint64_t _lastId = 0;
    std::vector<FrameAwaiter*> _waiting;
    DisposableGroup _hooks;
};

}  // namespace Async
