/*
 * Builds the waits that coroutines use. Frame waits are plain values that become a task only on
 * conversion, while the others wrap a timer stream, a polled condition or a token's callback in a
 * task. Ownership runs from the task's state to its subscription, so callbacks refer back to the
 * state without owning it.
 */
#include "engine/core/async/Task.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/async/TaskState.h"

FrameWait::operator Task<>() const {
    // The wait is a parameter, not a capture: parameters are copied into the coroutine's frame,
    // while the lambda is gone after this statement.
    return [](FrameWait wait) -> Task<> { co_await wait; }(*this);
}

Task<bool> FrameWait::SuppressCancellation() const { return Task<>(*this).SuppressCancellation(); }

FrameWait NextFrame(CancellationToken token) { return DelayFrames(1, std::move(token)); }
// Zero or a negative count waits one frame, like NextFrame.
FrameWait DelayFrames(int frames, CancellationToken token) { return {std::max(frames, 1), false, std::move(token)}; }
FrameWait EndOfFrame(CancellationToken token) { return {0, true, std::move(token)}; }

Task<> Delay(double seconds, const CancellationToken& token) { return Delay(seconds, TimeKind::Game, token); }

Task<> Delay(double seconds, TimeKind time, const CancellationToken& token) {
    return WhenCompleted(Observables::Timer(seconds, time), token);
}

Task<> WaitUntil(SharedFunction<bool()> condition, const CancellationToken& token) {
    const auto state = std::make_shared<Async::TaskState>();
    const auto poll = [weak = std::weak_ptr(state), condition] {
        // Weak, since the state holds the frame hook that holds this callback. The lock keeps the
        // state alive while the condition and the awaiters run.
        const auto self = weak.lock();
        try {
            if (!condition()) return;
        } catch (...) {
            self->Fail(std::current_exception());
        }
        self->Succeed(nullptr);
    };
    const Task<> task{TaskBase(state)};
    // The token comes first, so the condition is not tested if that already ends the task. The
    // frame hook is added only if the first test leaves it pending.
    state->CancelWith(token);
    if (task.IsPending()) poll();
    if (task.IsPending()) state->Hold(Engine::OnFrame(FramePhase::Continue, poll));
    return task;
}

Task<> WaitWhile(SharedFunction<bool()> condition, const CancellationToken& token) {
    return WaitUntil([condition] { return !condition(); }, token);
}

Task<> WaitUntilCanceled(const CancellationToken& token) {
    const auto state = std::make_shared<Async::TaskState>();
    // A raw pointer is enough, as the state holds the subscription. With a default token nothing
    // is registered and the task stays pending; with a cancelled one it succeeds at once.
    state->Hold(token.Register([self = state.get()] { self->Succeed(nullptr); }));
    return Task<>(TaskBase(state));
}

Task<> WhenAll(const std::vector<Task<>>& tasks) { return Task<>(Async::All({tasks.begin(), tasks.end()})); }
Task<int> WhenAny(const std::vector<Task<>>& tasks) { return Task<int>(Async::Any({tasks.begin(), tasks.end()})); }
