#pragma once

#include "framework/events/EventsManager.h"
#include "framework/promises/ObservablePromise.h"

// Resolves on the next event that passes the predicate: a T on the event bus, or the given Event.
template <class T = void>
class EventPromise : public ObservablePromise {
public:
    using Predicate = std::function<bool(const T&)>;

    explicit EventPromise(Predicate predicate = {}) : EventPromise(EventsManager::EventAsObservable<T>(), predicate) {}
    explicit EventPromise(const Event<T>& event, Predicate predicate = {})
        : EventPromise(Observables::FromEvent(event), predicate) {}

private:
    EventPromise(const Observable<T>& events, const Predicate& predicate)
        : ObservablePromise(predicate ? events.Where(predicate) : events) {}
};

template <>
class EventPromise<void> : public ObservablePromise {
public:
    explicit EventPromise(const Event<>& event) : ObservablePromise(Observables::FromEvent(event)) {}
};
