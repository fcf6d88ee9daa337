/*
 * Runs coroutines as tasks and builds the waits that observe or combine other tasks. Handles share
 * one TaskState, which a promise, a source or a wait settles at most once. A coroutine runs at
 * once up to its first suspension, where an awaiter subscribes or queues its wake-up and then
 * marks the promise suspended; only from then on may Resume or Drop touch the frame. On finish and
 * on drop alike the frame is destroyed before the state is settled, so whatever is needed
 * afterwards is first copied out of the promise.
 */
#include "engine/core/async/TaskBase.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/async/Scheduler.h"
#include "engine/core/async/TaskState.h"

TaskBase::TaskBase() noexcept = default;
TaskBase::TaskBase(std::shared_ptr<Async::TaskState> state) noexcept : _state(std::move(state)) {}
TaskBase::TaskBase(const TaskBase& other) noexcept = default;
TaskBase& TaskBase::operator=(const TaskBase& other) noexcept = default;
TaskBase::~TaskBase() = default;

TaskStatus TaskBase::Status() const { return _state ? _state->status : TaskStatus::Succeeded; }

std::exception_ptr TaskBase::Error() const {
    if (!_state || !_state->error) return nullptr;
    _state->observed = true;
    return _state->error;
}

void TaskBase::Forget() const {
    if (!_state) return;
    _state->forgotten = true;
    _state->LogUnobservedFailure();
}

void TaskBase::Stop() const {
    // The local copy keeps the state alive even if dropping the coroutine destroys this very
    // handle.
    if (const auto state = _state) state->coroutine ? state->coroutine->Drop() : static_cast<void>(state->Abandon());
}

Subscription TaskBase::AsSubscription() const {
    Forget();
    return Subscription([task = *this] { task.Stop(); });
}

Subscription TaskBase::OnCompleted(SharedFunction<void()> callback) const {
    // A task without a state counts as succeeded and returns here, so _state is never null below.
    if (IsCompleted()) {
        callback();
        return {};
    }
    // Holds the task, since a wait that nobody holds stops working.
    auto listener = std::make_shared<Subscription>(_state->ended.Subscribe(std::move(callback)));
    return Subscription([state = _state, listener] { listener->Dispose(); });
}

void TaskBase::Check() const {
    if (IsPending()) throw std::logic_error("The task has not ended yet");
    // Error() marks the failure as observed, so one that is rethrown here is not logged as well.
    if (const std::exception_ptr error = Error()) std::rethrow_exception(error);
}

Async::Box& TaskBase::ResultBox() const {
    Check();
    if (!_state || !_state->result) throw std::logic_error("The task has no result");
    return *_state->result;
}

namespace Async {

Box::~Box() = default;

// Shared by all copies of a source. When the last copy goes, a task still pending is cancelled
// rather than left waiting forever; a settled one is unaffected.
struct SourceBase::Producer {
    ~Producer() { state->Abandon(); }
    std::shared_ptr<TaskState> state = std::make_shared<TaskState>();
};

SourceBase::SourceBase() : _producer(std::make_shared<Producer>()) {}
SourceBase::SourceBase(const SourceBase& other) = default;
SourceBase& SourceBase::operator=(const SourceBase& other) = default;
SourceBase::~SourceBase() = default;

TaskBase SourceBase::Untyped() const { return TaskBase(_producer->state); }
bool SourceBase::TrySetBox(Boxed result) const { return _producer->state->Succeed(std::move(result)); }
bool SourceBase::TrySetException(std::exception_ptr error) const { return _producer->state->Fail(std::move(error)); }

bool SourceBase::TrySetCanceled(CancellationToken token) const {
    return TrySetException(std::make_exception_ptr(OperationCanceled(std::move(token))));
}

PromiseBase::PromiseBase(const Life* owner) : _state(std::make_shared<TaskState>()) {
    _state->coroutine = this;
    _state->account = ProcessorAccount::Open();
    if (Engine::Exists()) _id = Engine::Get<Scheduler>().Add(*this);
    // An owner with id 0 counts as no owner at all.
    if (!owner || owner->Id() == 0) return;
    _owner = *owner;
    if (const Object* object = _owner.Target()) {
        _ownerWatch = object->OnEndOfLife([this] { Drop(); });
    } else {
        // The owner is already dead. The body still runs to its first await, where UnwindIfDropped
        // destroys it.
        _dropped = true;
    }
}

PromiseBase::~PromiseBase() {
    // The promise dies with its frame. From here on Stop falls back to abandoning the state.
    _state->coroutine = nullptr;
    if (auto* scheduler = Engine::Find<Scheduler>()) scheduler->Remove(_id);
}

TaskBase PromiseBase::Start(std::coroutine_handle<> frame) {
    _frame = frame;
    return TaskBase(_state);
}

void PromiseBase::unhandled_exception() noexcept {
    _error = std::current_exception();
    if (const Object* owner = _owner.Target()) _state->ownerName = "A task of " + owner->ToString();
}

void PromiseBase::Finish() {
    // The frame goes first, so that awaiters never see a finished task that still holds its arguments.
    const auto state = _state;
    const std::exception_ptr error = _error;
    Boxed result = std::move(_result);
    // Destroys this promise too, so only the locals may be used from here on.
    _frame.destroy();
    error ? state->Fail(error) : state->Succeed(std::move(result));
}

void PromiseBase::Resume() {
    // A destructor further down the frame may end what an unwinding coroutine was waiting for.
    if (std::exchange(_running, true)) return;
    // An owner's subscriptions end just before its tasks are dropped, and may wake them.
    if (_owner.Id() != 0 && !_owner.IsAlive()) _dropped = true;
    const ProcessorAccount::Charge charge(_state->account);
    // Either branch may destroy the promise, so no member may be touched after it.
    if (!UnwindIfDropped()) _frame.resume();
}

void PromiseBase::Drop() {
    _dropped = true;
    // A running coroutine is only marked and unwinds at its next await; a suspended one is
    // destroyed now. Leaving _running set keeps destructors in the frame from re-entering Resume.
    if (!std::exchange(_running, true)) UnwindIfDropped();
}

bool PromiseBase::UnwindIfDropped() {
    if (!_dropped) return false;
    const auto state = _state;
    _frame.destroy();
    state->Abandon();
    return true;
}

TaskAwaiterBase::TaskAwaiterBase(PromiseBase& promise, const TaskBase& task) : _task(task), _promise(promise) {}
TaskAwaiterBase::~TaskAwaiterBase() = default;

bool TaskAwaiterBase::await_suspend(std::coroutine_handle<>) {
    // True means "stay suspended": false would resume a frame that no longer exists.
    if (_promise.UnwindIfDropped()) return true;
    if (_task.IsCompleted()) return false;
    _wakeUp = _task.State()->ended.Subscribe([&promise = _promise] { promise.Resume(); });
    // Comes last, so that nothing can resume or destroy the frame while its wake-up is still being
    // set up.
    _promise.MarkSuspended();
    return true;
}

FrameAwaiter::FrameAwaiter(PromiseBase& promise, int frames, bool atEndOfFrame, CancellationToken token)
    : _promise(promise),
      _token(std::move(token)),
      _dueFrame(Time::FrameCount() + frames),
      _atEndOfFrame(atEndOfFrame) {}

FrameAwaiter::~FrameAwaiter() {
    // The scheduler was handed a reference to this awaiter, so a frame destroyed while queued must
    // take it out again.
    if (auto* scheduler = _queued ? Engine::Find<Scheduler>() : nullptr) scheduler->Dequeue(*this);
}

bool FrameAwaiter::await_suspend(std::coroutine_handle<>) {
    if (_promise.UnwindIfDropped()) return true;
    // Carries on at once into await_resume, which throws the cancellation.
    if (_token.IsCancellationRequested()) return false;
    Engine::Get<Scheduler>().Enqueue(*this);
    _promise.MarkSuspended();
    return true;
}

namespace {

// Cancels a wait when the stream lets go of its subscriber without a word.
struct StreamWaiter {
    ~StreamWaiter() {
        if (const auto state = task.lock()) state->Abandon();
    }
    std::weak_ptr<TaskState> task;
    bool listening = true;
};

}  // namespace

TaskBase WaitFor(const Rx::Stream& stream, StreamWait what, Boxed (*box)(const void*), const CancellationToken& token) {
    const auto state = std::make_shared<TaskState>();
    state->CancelWith(token);
    if (state->status != TaskStatus::Pending) return TaskBase(state);

    const auto waiter = std::make_shared<StreamWaiter>();
    // Weak, because the state holds the subscription whose callbacks hold the waiter; a strong
    // pointer would close a cycle.
    waiter->task = state;
    // A value delivered during Subscribe itself counts for FirstValue only. NextValue starts
    // listening after Subscribe has returned, and Completion never does.
    waiter->listening = what == StreamWait::FirstValue;
    const auto onNext = [waiter, box](const void* value) {
        if (const auto task = waiter->task.lock(); task && waiter->listening) task->Succeed(box(value));
    };
    // When a stream completes without the awaited value, nothing is settled here; the task is
    // cancelled once the last callback lets go of the waiter.
    const auto onCompleted = [waiter, what] {
        if (const auto task = waiter->task.lock(); task && what == StreamWait::Completion) task->Succeed(nullptr);
    };
    state->Hold(stream.Subscribe(onNext, onCompleted));
    waiter->listening = what != StreamWait::Completion;
    return TaskBase(state);
}

TaskBase After(const TaskBase& task, SharedFunction<Boxed(const TaskBase&)> result, const CancellationToken& token) {
    const auto state = std::make_shared<TaskState>();
    // The state itself holds this callback, hence the raw pointer. A task that has already ended
    // calls back right here, before the token is looked at, so its outcome wins over a
    // cancellation.
    state->Watch(task, [self = state.get(), task, result] {
        if (task.State()) self->ownerName = task.State()->ownerName;
        Boxed value;
        std::exception_ptr error;
        try {
            value = result(task);
        } catch (...) {
            error = std::current_exception();
        }
        error ? self->Fail(error) : self->Succeed(std::move(value));
    });
    state->CancelWith(token);
    return TaskBase(state);
}

namespace {

void PassOnError(const TaskBase& from, TaskState& to) {
    to.ownerName = from.State()->ownerName;
    // Reading the error marks it observed on the source, which leaves the reporting to the
    // combined task.
    to.Fail(from.Error());
}

}  // namespace

TaskBase All(std::vector<TaskBase> tasks) {
    if (tasks.empty()) return {};
    const auto state = std::make_shared<TaskState>();
    // Starts at the full count, so tasks that have already ended cannot bring it to zero while
    // others are still to be watched. Three tasks count 3, 2, 1, 0; a failure settles the result
    // without counting down.
    const auto left = std::make_shared<std::size_t>(tasks.size());
    for (const TaskBase& task : tasks) {
        state->Watch(task, [self = state.get(), task, left] {
            if (!task.IsSucceeded()) return PassOnError(task, *self);
            if (--*left == 0) self->Succeed(nullptr);
        });
    }
    return TaskBase(state);
}

TaskBase Any(std::vector<TaskBase> tasks) {
    // With nothing to watch, the task could never end.
    if (tasks.empty()) throw std::invalid_argument("WhenAny needs at least one task");
    const auto state = std::make_shared<TaskState>();
    for (int index = 0; const TaskBase& task : tasks) {
        // The first task to end decides, even by failing. If tasks 1 and 2 have both succeeded
        // beforehand and task 0 is pending, the result is 1, since they are watched in order.
        state->Watch(task, [self = state.get(), task, index] {
            if (!task.IsSucceeded()) return PassOnError(task, *self);
            self->Succeed(MakeBox<int>(index));
        });
        ++index;
    }
    return TaskBase(state);
}

}  // namespace Async
