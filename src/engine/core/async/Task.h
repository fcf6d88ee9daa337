#pragma once

#include <optional>
#include <vector>

#include "engine/core/async/ScopeExit.h"
#include "engine/core/async/TaskBase.h"

namespace Async {
template <class T>
class Promise;
}

// A copyable handle to work that ends later; it can be awaited any number of times. See docs/async.md.
// As a coroutine it runs at once up to its first wait, and belongs to its first argument if that is an Object (as
// `this` is) or a Ref, else to the engine. When the owner dies, it unwinds and its awaiters get OperationCanceled.
template <class T = void>
class [[nodiscard]] Task : public TaskBase {
public:
    using promise_type = Async::Promise<T>;

    Task() = default;
    explicit Task(const TaskBase& untyped) : TaskBase(untyped) {}
    // Any task can be held as one without a result.
    template <class U>
        requires std::is_void_v<T>
    Task(const Task<U>& other) : TaskBase(other) {}

    // Tasks that have already ended.
    static Task Completed()
        requires std::is_void_v<T>
    {
        return {};
    }
    template <class U = T>
    static Task FromResult(U result) {
        return Task(Async::After({}, [&result](const TaskBase&) { return Async::MakeBox<T>(std::move(result)); }));
    }
    static Task FromException(std::exception_ptr error) {
        return Task(Async::After({}, [&error](const TaskBase&) -> Async::Boxed { std::rethrow_exception(error); }));
    }
    static Task Canceled() { return FromException(std::make_exception_ptr(OperationCanceled())); }

    // The result of a task that has ended, or what it threw. A result that cannot be copied can be taken once.
    T Result() const {
        if constexpr (std::is_void_v<T>) {
            Check();
        } else if constexpr (std::is_copy_constructible_v<T>) {
            return static_cast<Async::BoxOf<T>&>(ResultBox()).value;
        } else {
            return std::move(static_cast<Async::BoxOf<T>&>(ResultBox()).value);
        }
    }

    // Makes cancellation a result: Task<> yields true if it was cancelled, Task<T> yields an empty optional.
    auto SuppressCancellation() const {
        if constexpr (std::is_void_v<T>) {
            return Task<bool>(Async::After(*this, [](const TaskBase& ended) {
                if (!ended.IsCanceled()) ended.Check();
                return Async::MakeBox<bool>(ended.IsCanceled());
            }));
        } else {
            return Task<std::optional<T>>(Async::After(*this, [](const TaskBase& ended) {
                if (ended.IsCanceled()) return Async::MakeBox<std::optional<T>>(std::nullopt);
                return Async::MakeBox<std::optional<T>>(Task(ended).Result());
            }));
        }
    }

    // The same outcome, unless the token is cancelled first. The task itself goes on either way.
    Task WithCancellation(const CancellationToken& token) const {
        const auto passOn = [](const TaskBase& ended) -> Async::Boxed {
            ended.Check();
            if constexpr (std::is_void_v<T>) {
                return nullptr;
            } else {
                return Async::MakeBox<T>(Task(ended).Result());
            }
        };
        return Task(Async::After(*this, passOn, token));
    }
};

// A task that is ended by hand; awaiters resume inside that call. Copies are the same source, and the task is cancelled
// if the last one goes without having ended it.
template <class T = void>
class TaskCompletionSource : public Async::SourceBase {
public:
    Task<T> GetTask() const { return Task<T>(Untyped()); }

    // The TrySet calls return false if the task had already ended.
    bool TrySetResult() const
        requires std::is_void_v<T>
    {
        return TrySetBox(nullptr);
    }
    template <class U = T>
    bool TrySetResult(U result) const {
        return TrySetBox(Async::MakeBox<T>(std::move(result)));
    }
};

// Waits. Each works only for as long as someone holds or awaits it, so a predicate may use the awaiting coroutine's
// locals. A cancelled token ends the wait with OperationCanceled.

// What NextFrame and its kin return. Awaited directly it allocates nothing, and sees its token once a frame.
struct [[nodiscard]] FrameWait {
    int frames;
    bool atEndOfFrame;
    CancellationToken token;

    operator Task<>() const;
    Task<bool> SuppressCancellation() const;
};

FrameWait NextFrame(CancellationToken token = {});
FrameWait DelayFrames(int frames, CancellationToken token = {});
FrameWait EndOfFrame(CancellationToken token = {});

// In seconds. A delay never ends in the frame that began it.
Task<> Delay(double seconds, const CancellationToken& token = {});
Task<> Delay(double seconds, TimeKind time, const CancellationToken& token = {});

// The condition is tested at once and then in every frame.
Task<> WaitUntil(SharedFunction<bool()> condition, const CancellationToken& token = {});
Task<> WaitWhile(SharedFunction<bool()> condition, const CancellationToken& token = {});
// Succeeds when the token is cancelled.
Task<> WaitUntilCanceled(const CancellationToken& token);

// Succeeds when all have; ends with the first failure or cancellation, while the others go on.
Task<> WhenAll(const std::vector<Task<>>& tasks);
template <class... More>
Task<> WhenAll(const Task<>& first, const Task<>& second, const More&... more) {
    return Task<>(Async::All({first, second, Task<>(more)...}));
}
template <class T>
Task<std::vector<T>> WhenAll(const std::vector<Task<T>>& tasks) {
    return Task<std::vector<T>>(Async::After(Async::All({tasks.begin(), tasks.end()}), [tasks](const TaskBase& all) {
        all.Check();
        std::vector<T> results;
        for (const Task<T>& task : tasks) results.push_back(task.Result());
        return Async::MakeBox<std::vector<T>>(std::move(results));
    }));
}

// The index of the first to end, or its failure or cancellation. Among those that have ended already, the lowest wins.
Task<int> WhenAny(const std::vector<Task<>>& tasks);
template <class... More>
Task<int> WhenAny(const Task<>& first, const Task<>& second, const More&... more) {
    return Task<int>(Async::Any({first, second, Task<>(more)...}));
}

namespace Async {
template <class T>
Boxed CopyToBox(const void* value) {
    return MakeBox<T>(*static_cast<const T*>(value));
}
}  // namespace Async

// Streams and events. These waits are cancelled if the source dies, or completes without the value.

// A property's current value counts: `co_await FirstValue(level.Where([](int value) { return value >= 10; }))`.
template <class T>
Task<T> FirstValue(const Observable<T>& stream, const CancellationToken& token = {}) {
    return Task<T>(Async::WaitFor(stream.Untyped(), Async::StreamWait::FirstValue, &Async::CopyToBox<T>, token));
}
// A property's current value does not count.
template <class T>
Task<T> NextValue(const Observable<T>& stream, const CancellationToken& token = {}) {
    return Task<T>(Async::WaitFor(stream.Untyped(), Async::StreamWait::NextValue, &Async::CopyToBox<T>, token));
}
template <class T>
Task<> WhenCompleted(const Observable<T>& stream, const CancellationToken& token = {}) {
    return Task<>(Async::WaitFor(stream.Untyped(), Async::StreamWait::Completion, nullptr, token));
}
// Yields the argument of an event that has exactly one. Without a token, `co_await event` does the same.
template <class... Args>
auto NextValue(const Event<Args...>& event, const CancellationToken& token = {}) {
    if constexpr (sizeof...(Args) == 1) {
        return FirstValue(Observables::FromEvent(event), token);
    } else {
        const auto connect = [&event](Observer<Unit> observer) {
            return event.Subscribe([observer] { observer.OnNext({}); });
        };
        return Task<>(FirstValue(Observables::Create<Unit>(connect), token));
    }
}

namespace Async {

template <class T>
struct TaskAwaiter : TaskAwaiterBase {
    using TaskAwaiterBase::TaskAwaiterBase;
    T await_resume() const { return Task<T>(_task).Result(); }
};

// Lists what can be awaited. Foreign awaiters are refused, since they could resume a frame that has been dropped.
class AwaitingPromise : public PromiseBase {
public:
    AwaitingPromise() : PromiseBase(nullptr) {}
    template <class First, class... Rest>
    explicit AwaitingPromise(const First& first, const Rest&...) : PromiseBase(OwnerIn(first)) {}

    template <class T>
    TaskAwaiter<T> await_transform(const Task<T>& task) {
        return {*this, task};
    }
    FrameAwaiter await_transform(const FrameWait& wait) { return {*this, wait.frames, wait.atEndOfFrame, wait.token}; }
    template <class... Args>
    auto await_transform(const Event<Args...>& event) {
        return await_transform(NextValue(event));
    }
    template <class Other>
        requires requires(const Other& other) { other.GetTask(); }
    auto await_transform(const Other& other) {
        return await_transform(other.GetTask());
    }
};

template <class T>
class Promise : public AwaitingPromise {
public:
    using AwaitingPromise::AwaitingPromise;
    Task<T> get_return_object() { return Task<T>(Start(std::coroutine_handle<Promise>::from_promise(*this))); }
    void return_value(T value) { _result = MakeBox<T>(std::move(value)); }
};

template <>
class Promise<void> : public AwaitingPromise {
public:
    using AwaitingPromise::AwaitingPromise;
    Task<> get_return_object() { return Task<>(Start(std::coroutine_handle<Promise>::from_promise(*this))); }
    void return_void() {}
};

}  // namespace Async
