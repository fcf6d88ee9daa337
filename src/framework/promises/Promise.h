#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Subscription.h"

enum class Statuses : int { Pending, Resolved, Rejected };

template <class T = void>
class Promise;

// A copyable handle to something that is settled once, as resolved or rejected. Callbacks run when that happens, or at
// once if it has, on the thread that does it. Settling twice throws std::logic_error.
template <>
class Promise<void> {
public:
    using Action = std::function<void()>;
    using FailCallback = std::function<void(std::exception_ptr)>;
    using Step = std::function<Promise()>;

    // A pending promise.
    Promise();
    static Promise Resolved();
    static Promise Rejected(std::exception_ptr error);
    static Promise CreateEmptyPromise(bool autoResolve = true);

    // Resolves when all have; the first rejection rejects it.
    static Promise All(const std::vector<Promise>& promises);
    // Resolves with the first that does; rejections are ignored.
    static Promise Any(const std::vector<Promise>& promises);
    // Runs each step when the one before has resolved. After a rejected step it stays pending.
    static Promise Sequence(std::vector<Step> steps);

    // A plain callback gives this same promise back. One that returns a promise gives a new one, which settles as that
    // does, and is rejected if this one is.
    template <class F>
    Promise Then(F success, FailCallback fail = {}) const {
        if constexpr (std::is_constructible_v<Step, F> && !std::is_null_pointer_v<F>) {
            return Chain(std::move(success), std::move(fail), "Invalid Next Promise");
        } else {
            Attach(std::move(success), std::move(fail));
            return *this;
        }
    }
    // The step is f(args...).
    template <class F, class First, class... Rest>
    Promise Then(F f, FailCallback fail, First first, Rest... rest) const {
        return Then([=]() -> Promise { return f(first, rest...); }, std::move(fail));
    }
    // Also appends the result to the list, if there is one.
    template <class F, class... Args>
    Promise ThenTracked(F success, FailCallback fail, std::vector<Promise>* promiseList, Args... args) const {
        return Track(Then(std::move(success), std::move(fail), std::move(args)...), promiseList);
    }

    void Resolve() const;
    // Waits for the next frame, runs the action, and resolves.
    void Resolve(Action action) const;
    void Reject(std::exception_ptr error) const;
    // Drops the callbacks; the state stays as it is.
    void Cancel() const;

    Statuses State() const;
    std::exception_ptr Error() const;
    // A label for the caller's own use.
    std::string& PromiseId() const;

    bool operator==(const Promise&) const = default;

protected:
    void Attach(Action success, FailCallback fail) const;
    Promise Chain(Step step, FailCallback fail, const char* missingStepMessage) const;
    // Calls `fail`, if given, and then rejects `result`.
    static FailCallback RejectedCallback(FailCallback fail, Promise result);
    static Promise Track(Promise promise, std::vector<Promise>* promiseList);
    // Runs `prepare` under the lock, once it is certain that this call is the one that settles.
    void Settle(Statuses outcome, const Action& prepare) const;

    // For promises that resolve themselves: the subscription that will do it.
    void HoldSource(Subscription source) const;
    void ReleaseSource() const;

private:
    struct Shared;
    std::shared_ptr<Shared> _shared;
};

// A promise that is resolved with a value. It can stand wherever a plain one is expected.
template <class T>
class Promise : public Promise<> {
public:
    void Resolve(T result) const {
        Settle(Statuses::Resolved, [&] { *_result = std::move(result); });
    }
    // Throws unless the promise is resolved.
    const T& Result() const { return _result->value(); }

    // A callback that takes the value gives this same promise back. A step gives a new promise, of T if the step
    // returns one.
    template <class F>
    auto Then(F success, FailCallback fail = {}) const {
        if constexpr (std::is_invocable_v<F, const T&>) {
            Attach(WithValue(std::move(success)), std::move(fail));
            return *this;
        } else if constexpr (std::is_same_v<std::invoke_result_t<F>, Promise>) {
            return ChainValue(std::move(success), std::move(fail));
        } else if constexpr (std::is_constructible_v<Step, F>) {
            return Chain(std::move(success), std::move(fail), WrongNextPromise);
        } else {
            return Chain(AsStep(std::move(success)), std::move(fail), WrongNextPromise);
        }
    }
    template <class F, class First, class... Rest>
    Promise<> Then(F f, FailCallback fail, First first, Rest... rest) const {
        return Promise<>::Then(std::move(f), std::move(fail), std::move(first), std::move(rest)...);
    }
    template <class F, class... Args>
    Promise<> ThenTracked(F success, FailCallback fail, std::vector<Promise<>>* promiseList, Args... args) const {
        return Track(Then(std::move(success), std::move(fail), std::move(args)...), promiseList);
    }

private:
    static constexpr const char* WrongNextPromise = "Wrong Next Promise";

    Action WithValue(std::function<void(const T&)> callback) const {
        if (!callback) return {};
        return [callback, result = _result] { callback(result->value()); };
    }
    static Step AsStep(Action action) {
        if (!action) return {};
        return [action] {
            action();
            return Resolved();
        };
    }
    Promise ChainValue(std::function<Promise()> step, FailCallback fail) const {
        const Promise result;
        const auto forward = [=]() -> Promise<> { return step().Then([=](const T& value) { result.Resolve(value); }); };
        Chain(step ? Step(forward) : Step(), std::move(fail), WrongNextPromise)
            .Then(nullptr, RejectedCallback({}, result));
        return result;
    }

    std::shared_ptr<std::optional<T>> _result = std::make_shared<std::optional<T>>();
};
