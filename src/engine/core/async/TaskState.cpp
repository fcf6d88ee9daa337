/*
 * Moves a task once from pending to its final status, then releases the work it held and tells the
 * subscribers. Succeed and Fail notify at once, while Abandon posts the notification to the
 * engine. A fault that nobody has observed is logged at the latest when the state is destroyed.
 */
#include "engine/core/async/TaskState.h"

#include "engine/core/Engine.h"

namespace Async {
namespace {

// Rethrowing is how the type behind an exception_ptr is found; the pointer must not be null, which
// Fail ensures.
bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

TaskState::~TaskState() { LogUnobservedFailure(); }

bool TaskState::Succeed(Boxed value) {
    if (status != TaskStatus::Pending) return false;
    status = TaskStatus::Succeeded;
    result = std::move(value);
    Notify();
    return true;
}

bool TaskState::Fail(std::exception_ptr failure) {
    if (status != TaskStatus::Pending) return false;
    error = failure ? std::move(failure) : std::make_exception_ptr(std::runtime_error("Failed without a reason"));
    status = IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
    Notify();
    return true;
}

bool TaskState::Abandon() {
    if (status != TaskStatus::Pending) return false;
    // Disposing of the work may release the last other reference to this state.
    const auto pinned = shared_from_this();
    status = TaskStatus::Canceled;
    error = std::make_exception_ptr(OperationCanceled());
    _work.Dispose();
    if (ended.HasSubscribers()) Engine::Post([pinned] { pinned->Notify(); });
    return true;
}

void TaskState::Notify() {
    const auto pinned = shared_from_this();
    _work.Dispose();
    ended();
    ended.Clear();
    if (forgotten) LogUnobservedFailure();
}

void TaskState::CancelWith(const CancellationToken& token) {
    if (!token.CanBeCanceled()) return;
    // Capturing this is enough, as the state holds the registration itself.
    Hold(token.Register([this, token] { Fail(std::make_exception_ptr(OperationCanceled(token))); }));
}

void TaskState::Hold(Subscription subscription) { _work.Add(std::move(subscription)); }

void TaskState::Watch(const TaskBase& task, SharedFunction<void()> callback) {
    if (status != TaskStatus::Pending) return;
    Hold(task.OnCompleted(std::move(callback)));
}

void TaskState::LogUnobservedFailure() {
    // Setting the flag while testing it logs a fault at most once; cancellations are not logged.
    if (status == TaskStatus::Faulted && !std::exchange(observed, true)) EngineLog::Exception(ownerName, error);
}

}  // namespace Async
