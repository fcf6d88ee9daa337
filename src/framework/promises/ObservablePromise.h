#pragma once

#include "engine/core/rx/Observable.h"
#include "framework/promises/Promise.h"

// Resolves with the first value of a stream. It goes on waiting even when nobody keeps the handle.
class ObservablePromise : public Promise<> {
public:
    template <class T>
    explicit ObservablePromise(const Observable<T>& observable) {
        HoldSource(observable.First().Subscribe([promise = Promise<>(*this)] { promise.Resolve(); }));
    }

    // Stops waiting; the promise then stays pending.
    void Dispose() const { ReleaseSource(); }
};

// Resolves after that much game time.
class DelayPromise : public ObservablePromise {
public:
    explicit DelayPromise(double seconds) : ObservablePromise(Observables::Timer(seconds)) {}
};

class DelayFramePromise : public ObservablePromise {
public:
    explicit DelayFramePromise(int frames) : ObservablePromise(Observables::TimerFrame(frames)) {}
};
