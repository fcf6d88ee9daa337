/*
 * Implements the promise that carries no value. Its handles share one Shared block, which leaves
 * Pending once, for Resolved or Rejected. Attach stores callbacks while the promise is pending and
 * otherwise runs them at once; Settle changes the state and runs the stored ones. Chain, All, Any
 * and Sequence are built on these two. Callbacks run on the thread that settles or attaches, while
 * the promise's lock is held.
 */
#include "framework/promises/Promise.h"

#include <atomic>
#include <mutex>
#include <stdexcept>

#include "engine/core/rx/Observable.h"

namespace {

std::exception_ptr ErrorWith(const char* message) { return std::make_exception_ptr(std::runtime_error(message)); }

// Settle throws on a second outcome, so whoever comes late must be stopped here.
void ResolveIfPending(const Promise<>& promise) {
    if (promise.State() == Statuses::Pending) promise.Resolve();
}

// Starts each step only when the promise of the one before has resolved. With two steps, index 2
// equals the size and resolves the result; an empty list does so at index 0. The list is shared
// because the callbacks need it after Sequence has returned.
void RunSteps(std::shared_ptr<const std::vector<Promise<>::Step>> steps, std::size_t index, const Promise<>& result) {
    if (index == steps->size()) return result.Resolve();
    if (const auto& step = (*steps)[index]) step().Then([=] { RunSteps(steps, index + 1, result); });
}

}  // namespace

struct Promise<>::Shared {
    // Recursive, since a callback may use the promise that is running it.
    std::recursive_mutex lock;
    Statuses state = Statuses::Pending;
    std::exception_ptr error;
    std::vector<Action> doneCallbacks;
    std::vector<FailCallback> failCallbacks;
    std::string promiseId;
    Subscription source;
};

Promise<>::Promise() : _shared(std::make_shared<Shared>()) {}

Promise<> Promise<>::Resolved() { return CreateEmptyPromise(true); }

Promise<> Promise<>::Rejected(std::exception_ptr error) {
    const Promise promise;
    promise.Reject(std::move(error));
    return promise;
}

Promise<> Promise<>::CreateEmptyPromise(bool autoResolve) {
    const Promise promise;
    if (autoResolve) promise.Resolve();
    return promise;
}

Promise<> Promise<>::All(const std::vector<Promise>& promises) {
    const Promise result = CreateEmptyPromise(promises.empty());
    // The copies of this callback share the counter: three promises take it from 3 to 0. An empty
    // list would never get it there, so that case is resolved above.
    const Action onResolved = [result, remaining = std::make_shared<std::atomic_size_t>(promises.size())] {
        if (--*remaining == 0) ResolveIfPending(result);
    };
    const FailCallback onRejected = [result](std::exception_ptr error) {
        if (result.State() == Statuses::Pending) result.Reject(std::move(error));
    };
    for (const Promise& promise : promises) promise.Attach(onResolved, onRejected);
    return result;
}

// Rejections are ignored, so the result stays pending if no promise resolves.
Promise<> Promise<>::Any(const std::vector<Promise>& promises) {
    const Promise result;
    for (const Promise& promise : promises) promise.Attach([result] { ResolveIfPending(result); }, {});
    return result;
}

Promise<> Promise<>::Sequence(std::vector<Step> steps) {
    if (!steps.empty() && !steps.front()) return Rejected(ErrorWith("Invalid Function"));
    const Promise result;
    RunSteps(std::make_shared<const std::vector<Step>>(std::move(steps)), 0, result);
    return result;
}

void Promise<>::Resolve() const { Settle(Statuses::Resolved, {}); }

void Promise<>::Resolve(Action action) const {
    if (!action) return Resolve();
    const auto finish = [promise = *this, action = std::move(action)] {
        action();
        promise.Resolve();
    };
    Observables::NextFrame().Subscribe(finish).Detach();
}

void Promise<>::Reject(std::exception_ptr error) const {
    // Stored through Settle, so that the error is written under the lock and only if the promise
    // was still pending.
    Settle(Statuses::Rejected, [&] { _shared->error = std::move(error); });
}

// Forgets the callbacks but not the outcome: the promise can still settle, and callbacks attached
// later run as usual.
void Promise<>::Cancel() const {
    const std::scoped_lock lock(_shared->lock);
    _shared->failCallbacks.clear();
    _shared->doneCallbacks.clear();
}

Statuses Promise<>::State() const {
    const std::scoped_lock lock(_shared->lock);
    return _shared->state;
}

std::exception_ptr Promise<>::Error() const {
    const std::scoped_lock lock(_shared->lock);
    return _shared->error;
}

std::string& Promise<>::PromiseId() const { return _shared->promiseId; }

void Promise<>::Attach(Action success, FailCallback fail) const {
    const auto shared = _shared;
    const std::scoped_lock lock(shared->lock);
    if (shared->state == Statuses::Pending) {
        if (success) shared->doneCallbacks.push_back(std::move(success));
        if (fail) shared->failCallbacks.push_back(std::move(fail));
    } else if (shared->state == Statuses::Resolved) {
        if (success) success();
    } else if (fail) {
        fail(shared->error);
    }
}

Promise<> Promise<>::Chain(Step step, FailCallback fail, const char* missingStepMessage) const {
    const Promise result;
    const auto next = [=] {
        if (!step) return result.Reject(ErrorWith(missingStepMessage));
        // The result follows the promise that the step returns. `fail` is not passed on, so it
        // hears only of a rejection of this promise, not of the step's.
        step().Attach([result] { result.Resolve(); }, RejectedCallback({}, result));
    };
    Attach(next, RejectedCallback(std::move(fail), result));
    return result;
}

Promise<>::FailCallback Promise<>::RejectedCallback(FailCallback fail, Promise result) {
    return [fail = std::move(fail), result](std::exception_ptr error) {
        // The caller's handler comes before the result is rejected, hence before handlers further
        // down the chain.
        if (fail) fail(error);
        result.Reject(error);
    };
}

Promise<> Promise<>::Track(Promise promise, std::vector<Promise>* promiseList) {
    if (promiseList) promiseList->push_back(promise);
    return promise;
}

void Promise<>::Settle(Statuses outcome, const Action& prepare) const {
    // A callback may destroy the handle that this was called on.
    const auto shared = _shared;
    const std::scoped_lock lock(shared->lock);
    if (shared->state != Statuses::Pending) {
        throw std::logic_error(std::string("Current State of the promise: ") +
                               (shared->state == Statuses::Resolved ? "Resolved" : "Rejected"));
    }
    if (prepare) prepare();
    shared->state = outcome;
    // Taken out first, so that a callback that calls Cancel does not clear the list being walked.
    const auto doneCallbacks = std::exchange(shared->doneCallbacks, {});
    const auto failCallbacks = std::exchange(shared->failCallbacks, {});
    // A promise settled by hand must not be settled again by its stream, which would throw.
    shared->source.Dispose();
    if (outcome == Statuses::Resolved) {
        for (const Action& callback : doneCallbacks) callback();
    } else {
        for (const FailCallback& callback : failCallbacks) callback(shared->error);
    }
}

void Promise<>::HoldSource(Subscription source) const {
    // A stream may deliver its value during the subscription; the promise is then settled and has
    // no more use for the source.
    if (State() == Statuses::Pending) _shared->source = std::move(source);
}

void Promise<>::ReleaseSource() const { _shared->source.Dispose(); }
