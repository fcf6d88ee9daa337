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
    _coroutines.emplace(++_lastId, &coroutine);
    return _lastId;
}

void Scheduler::Enqueue(FrameAwaiter& awaiter) {
    awaiter._queued = true;
    _waiting.push_back(&awaiter);
}

void Scheduler::Dequeue(FrameAwaiter& awaiter) { std::ranges::replace(_waiting, &awaiter, nullptr); }

void Scheduler::ResumeDue(bool endOfFrame) {
    const std::int64_t frame = Time::FrameCount();
    // By index, and only those that are here now: a resumed coroutine may queue up again.
    for (std::size_t i = 0, count = _waiting.size(); i < count; ++i) {
        FrameAwaiter* awaiter = _waiting[i];
        if (!awaiter || awaiter->_atEndOfFrame != endOfFrame) continue;
        if (awaiter->_dueFrame > frame && !awaiter->_token.IsCancellationRequested()) continue;
        _waiting[i] = nullptr;
        awaiter->_queued = false;
        awaiter->_promise.Resume();
    }
    std::erase(_waiting, nullptr);
}

void Scheduler::DropAll() {
    while (!_coroutines.empty()) _coroutines.extract(std::prev(_coroutines.end())).mapped()->Drop();
}

}  // namespace Async
