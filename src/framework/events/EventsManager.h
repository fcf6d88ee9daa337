#pragma once

#include <cstring>
#include <typeinfo>

#include "engine/core/rx/Observable.h"
#include "framework/events/EventsDispatcher.h"
#include "framework/events/GameEvent.h"
#include "framework/systems/GameSystem.h"

// The event bus. A send calls the listeners of exactly that type, in the order they came, before it returns.
//
//     EventsManager::SendEvent(RankUpGameEvent{.Rank = 3});
//     EventsManager::AddListener<RankUpGameEvent>(this, &Hud::OnRankUp).AddTo(this);
//
// A listener takes the event or nothing. One added during a send is still reached, one removed is skipped, and what
// a listener throws leaves the send. Once the systems are gone at quit, all of this does nothing.
class EventsManager : public GameSystem {
    REFLECTED(EventsManager);

    template <class T>
    static void SendEvent(const T& event = T{}) {
        if constexpr (requires { T::MaxListeners; }) {
            Send(typeid(T), &event, T::MaxListeners);
        } else {
            Send(typeid(T), &event, GameEvent::MaxListeners);
        }
    }

    template <class T, class F>
    static Subscription AddListener(F listener) {
        return Add(typeid(T), Erase<T>(std::move(listener)));
    }
    template <class T, class F>
    static void AddListener(F listener, DisposableGroup& container) {
        container += AddListener<T>(std::move(listener));
    }

    // An object's method is called at most once per send, however often it is added or added again.
    template <class T, class Owner, class Class, class Method>
    static Subscription AddListener(Owner* owner, Method Class::* method) {
        auto call = [owner, method]([[maybe_unused]] const void* event) {
            if constexpr (std::is_invocable_v<Method Class::*, Owner*, const T&>) {
                (owner->*method)(*static_cast<const T*>(event));
            } else {
                (owner->*method)();
            }
        };
        return Add(typeid(T), {call, Identify(owner, method)});
    }
    // The same as disposing the subscription of that method.
    template <class T, class Owner, class Class, class Method>
    static void RemoveListener(Owner* owner, Method Class::* method) {
        Remove(typeid(T), Identify(owner, method));
    }

    // These hear one event at most: the next, or the next that passes the filter.
    template <class T, class F>
    static Subscription AddSingleUsageListener(F listener) {
        return EventAsObservable<T>().First().Subscribe(std::move(listener));
    }
    template <class T, class Filter, class F>
    static Subscription AddSingleFilteredUsageListener(Filter filter, F listener) {
        return EventAsObservable<T>().First(std::move(filter)).Subscribe(std::move(listener));
    }

    template <class T>
    static Observable<T> EventAsObservable() {
        return Observable<T>(StreamOf(typeid(T)));
    }

    // For a type known only at run time; the listener gets the event's address.
    static Subscription AddTypedListener(const std::type_info& eventType, Rx::Handler listener);

    // While on, a send that reaches nearly MaxListeners throws afterwards: a sign of leaked listeners.
    static void SetEnableDevelopmentExceptions(bool enable);

    int RemoveOrder() const override;

private:
    template <class T, class F>
    static EventsDispatcher::Listener Erase(F listener) {
        return {[listener = std::move(listener)](const void* event) mutable { Rx::Apply<T>(listener, event); }, {}};
    }
    template <class Owner, class Method>
    static EventsDispatcher::Identity Identify(Owner* owner, Method method) {
        EventsDispatcher::Identity identity;
        identity.target = owner;
        if constexpr (std::is_base_of_v<Object, Owner>) identity.lifeId = owner->GetLife().Id();
        static_assert(sizeof method == sizeof identity.method);
        std::memcpy(identity.method, &method, sizeof method);
        return identity;
    }

    static void Send(const std::type_info& type, const void* event, int maxListeners);
    static Subscription Add(const std::type_info& type, EventsDispatcher::Listener listener);
    static void Remove(const std::type_info& type, const EventsDispatcher::Identity& identity);
    static Rx::Stream StreamOf(const std::type_info& type);

    EventsDispatcher _eventsDispatcher;
};
