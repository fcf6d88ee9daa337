#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/async/TaskBase.h"

namespace Async {

// The engine's list of unfinished coroutines. It resumes those that wait for a frame, and drops all at shutdown.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    std::uint64_t Add(PromiseBase& coroutine);
    void Remove(std::uint64_t id) { _coroutines.erase(id); }
    int Count() const { return static_cast<int>(_coroutines.size()); }

    void Enqueue(FrameAwaiter& awaiter);
    void Dequeue(FrameAwaiter& awaiter);

private:
    void ResumeDue(bool endOfFrame);
    void DropAll();

    std::map<std::uint64_t, PromiseBase*> _coroutines;
    std::uint64_t _lastId = 0;
    std::vector<FrameAwaiter*> _waiting;
    DisposableGroup _hooks;
};

}  // namespace Async
