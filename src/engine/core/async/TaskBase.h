#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/async/Cancellation.h"

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

namespace Async {

class TaskState;

// A task's result, whatever its type.
struct Box {
    virtual ~Box();
};

template <class T>
struct BoxOf final : Box {
    explicit BoxOf(T result) : value(std::move(result)) {}
    T value;
};

using Boxed = std::unique_ptr<Box>;

template <class T>
Boxed MakeBox(std::type_identity_t<T> value) {
    return Boxed(new BoxOf<T>(std::move(value)));
}

}  // namespace Async

// What all tasks have in common, whatever their result. The default one has succeeded.
class TaskBase {
public:
    TaskBase() noexcept;
    explicit TaskBase(std::shared_ptr<Async::TaskState> state) noexcept;
    TaskBase(const TaskBase& other) noexcept;
    TaskBase& operator=(const TaskBase& other) noexcept;
    ~TaskBase();

    TaskStatus Status() const;
    bool IsPending() const { return Status() == TaskStatus::Pending; }
    // True however it ended.
    bool IsCompleted() const { return !IsPending(); }
    bool IsSucceeded() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // What it failed or was cancelled with. A failure that was asked for is not logged.
    std::exception_ptr Error() const;

    // Says that nobody will await this task: it runs on, and a failure is logged.
    void Forget() const;
    // Drops the task as if its owner had died. Other coroutines that it has started go on.
    void Stop() const;
    // Like Forget, but the task is stopped with the subscription: `_routine = Blink().AsSubscription();`
    Subscription AsSubscription() const;

    // Calls back when it ends; at once if it has.
    Subscription OnCompleted(SharedFunction<void()> callback) const;

    const std::shared_ptr<Async::TaskState>& State() const { return _state; }
    // Throws unless it has succeeded.
    void Check() const;
    Async::Box& ResultBox() const;

private:
    std::shared_ptr<Async::TaskState> _state;
};

// The untyped machinery behind Task.h.
namespace Async {

class SourceBase {
public:
    SourceBase();
    SourceBase(const SourceBase& other);
    SourceBase& operator=(const SourceBase& other);
    ~SourceBase();

    bool TrySetException(std::exception_ptr error) const;
    bool TrySetCanceled(CancellationToken token = {}) const;
    bool IsCompleted() const { return Untyped().IsCompleted(); }

protected:
    bool TrySetBox(Boxed result) const;
    TaskBase Untyped() const;

private:
    struct Producer;
    std::shared_ptr<Producer> _producer;
};

class PromiseBase {
public:
    PromiseBase(const PromiseBase&) = delete;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept { promise.Finish(); }
        void await_resume() const noexcept {}
        PromiseBase& promise;
    };

    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {*this}; }
    void unhandled_exception() noexcept;

    // Destroys the frame if it was dropped while it ran. After true, nothing in the frame may be touched.
    bool UnwindIfDropped();
    void MarkSuspended() { _running = false; }
    void Resume();
    void Drop();

protected:
    explicit PromiseBase(const Life* owner);
    ~PromiseBase();

    template <class T>
    static const Life* OwnerIn(const T& argument) {
        if constexpr (std::is_convertible_v<const T*, const Object*>) {
            return &static_cast<const Object&>(argument).GetLife();
        } else if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, const Object*>) {
            return argument ? OwnerIn(*argument) : nullptr;
        } else if constexpr (std::is_polymorphic_v<T>) {
            return OwnerIn(dynamic_cast<const Object*>(&argument));
        } else {
            return nullptr;
        }
    }
    template <class T>
    static const Life* OwnerIn(const Ref<T>& argument) {
        return &argument.GetLife();
    }

    TaskBase Start(std::coroutine_handle<> frame);

    Boxed _result;

private:
    void Finish();

    std::shared_ptr<TaskState> _state;
    std::coroutine_handle<> _frame;
    std::exception_ptr _error;
    Life _owner;
    Subscription _ownerWatch;
    std::uint64_t _id = 0;
    bool _running = true;
    bool _dropped = false;
};

class TaskAwaiterBase {
public:
    TaskAwaiterBase(PromiseBase& promise, const TaskBase& task);
    ~TaskAwaiterBase();

    // Never ready, so that even a finished task is a point at which a dropped coroutine stops.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<>);

protected:
    TaskBase _task;

private:
    PromiseBase& _promise;
    Subscription _wakeUp;
};

// A wait for a point in the frame loop. It lives in the coroutine's frame, so awaiting it allocates nothing.
class FrameAwaiter {
public:
    FrameAwaiter(PromiseBase& promise, int frames, bool atEndOfFrame, CancellationToken token);
    FrameAwaiter(const FrameAwaiter&) = delete;
    ~FrameAwaiter();

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<>);
    void await_resume() const { _token.ThrowIfCancellationRequested(); }

private:
    friend class Scheduler;

    PromiseBase& _promise;
    CancellationToken _token;
    std::int64_t _dueFrame;
    bool _atEndOfFrame;
    bool _queued = false;
};

// The tasks below are waits: they work only for as long as someone holds or awaits them.
enum class StreamWait { FirstValue, NextValue, Completion };
TaskBase WaitFor(const Rx::Stream& stream, StreamWait what, Boxed (*box)(const void*), const CancellationToken& token);
// Ends after `task`, with what `result` returns or throws.
TaskBase After(const TaskBase& task, SharedFunction<Boxed(const TaskBase&)> result,
               const CancellationToken& token = {});
TaskBase All(std::vector<TaskBase> tasks);
TaskBase Any(std::vector<TaskBase> tasks);

}  // namespace Async
