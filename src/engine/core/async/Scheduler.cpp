/*
 * Keeps the unfinished coroutines and the queue of those waiting for a frame. Two frame hooks
 * resume what is due, one in the Continue phase and one at the end of the frame. At shutdown, or
 * on destruction, the remaining coroutines are dropped. Both lists blank an entry before
 * compacting, so that running loops and binary searches stay valid.
 */
#include "engine/core/async/Scheduler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace Async {
namespace {

// After the scene, whose objects may start tasks as they go.
constexpr int ShutdownRank = -100;

}  // namespace

Scheduler::Scheduler() {
    _hooks += Engine::OnFrame(FramePhase::Continue, [this] { ResumeDue(false); });
    _hooks += Engine::OnFrame(FramePhase::EndOfFrame, [this] { ResumeDue(true); });
    Engine::OnShutdown(ShutdownRank, [this] { DropAll(); });
}

Scheduler::~Scheduler() { DropAll(); }

std::uint64_t Scheduler::Add(PromiseBase& coroutine) {
    _coroutines.emplace_back(++_lastId, &coroutine);
    return _lastId;
}

void Scheduler::Remove(std::uint64_t id) {
    // The search relies on ids being in ascending order, which holes keep. An id that is already
    // gone is ignored.
    const auto found = std::ranges::lower_bound(_coroutines, id, {}, &std::pair<std::uint64_t, PromiseBase*>::first);
    if (found == _coroutines.end() || found->first != id || !found->second) return;
    found->second = nullptr;
    // With four entries, the third removal compacts the list (3 * 2 > 4), the second does not.
    if (++_removed * 2 > _coroutines.size()) {
        std::erase_if(_coroutines, [](const auto& entry) { return !entry.second; });
        _removed = 0;
    }
}

void Scheduler::Enqueue(FrameAwaiter& awaiter) {
    awaiter._queued = true;
    _waiting.push_back(&awaiter);
}

// Blanked rather than erased, since ResumeDue may be walking the queue by index; it erases the
// blanks at its end.
void Scheduler::Dequeue(FrameAwaiter& awaiter) { std::ranges::replace(_waiting, &awaiter, nullptr); }

void Scheduler::ResumeDue(bool endOfFrame) {
    const std::int64_t frame = Time::FrameCount();
    // By index, and only those that are here now: a resumed coroutine may queue up again.
    for (std::size_t i = 0, count = _waiting.size(); i < count; ++i) {
        FrameAwaiter* awaiter = _waiting[i];
        if (!awaiter || awaiter->_atEndOfFrame != endOfFrame) continue;
        // A cancelled token resumes the coroutine early, though still only in its own phase.
        if (awaiter->_dueFrame > frame && !awaiter->_token.IsCancellationRequested()) continue;
        // Slot and flag are cleared first, because resuming may destroy the awaiter or queue it
        // again.
        _waiting[i] = nullptr;
        awaiter->_queued = false;
        awaiter->_promise.Resume();
    }
    std::erase(_waiting, nullptr);
}

void Scheduler::DropAll() {
    // The newest first; dropping one may end or start others.
    while (!_coroutines.empty()) {
        PromiseBase* coroutine = _coroutines.back().second;
        // Taken off before Drop(), so a Remove() for the same id finds nothing and the hole count
        // stays right.
        _coroutines.pop_back();
        if (coroutine) {
            coroutine->Drop();
        } else {
            --_removed;
        }
    }
}

}  // namespace Async
