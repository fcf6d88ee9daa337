#pragma once

#include "framework/events/EventsManager.h"

// A component that listens to events of T for as long as its scene object lives.
template <class T>
class EventHandler : public Component {
public:
    // A second call replaces the callback.
    void StartListening(SharedFunction<void(const T&)> callback) {
        _callback = std::move(callback);
        if (!_subscription) _subscription = EventsManager::AddListener<T>(this, &EventHandler::Handle);
    }
    void StopListening() {
        _callback = nullptr;
        _subscription.Dispose();
    }

protected:
    void OnDestroy() override { StopListening(); }

private:
    void Handle(const T& event) { _callback(event); }

    SharedFunction<void(const T&)> _callback;
    Subscription _subscription;
};

// Adds a handler, an EventHandler<T> or a class derived from one, beside the component.
template <class Handler>
Ref<Handler> CreateEventHandler(Component& component) {
    return component.Node().AddComponent<Handler>();
}
