/*
 * Gives the rest of the game static calls for events and passes them to the dispatcher of the
 * registered manager, which is looked up anew on each call. Where the lookup yields no manager,
 * sending and removing do nothing, and adding returns an empty subscription.
 */
#include "framework/events/EventsManager.h"

#include <limits>

#include "engine/core/reflection/Describe.h"
#include "framework/systems/Systems.h"

DESCRIBE(EventsManager) { type.Base<GameSystem>(); }

// The other systems still send and unsubscribe while they are removed.
int EventsManager::RemoveOrder() const { return std::numeric_limits<int>::min(); }

Subscription EventsManager::AddTypedListener(const std::type_info& eventType, Rx::Handler listener) {
    // The empty identity has no target, so a handler added twice is called twice for each event.
    return Add(eventType, {std::move(listener), {}});
}

void EventsManager::SetEnableDevelopmentExceptions(bool enable) {
    if (const auto bus = Systems::Get<EventsManager>()) bus->_eventsDispatcher.SetEnableDevelopmentExceptions(enable);
}

void EventsManager::Send(const std::type_info& type, const void* event, int maxListeners) {
    if (const auto bus = Systems::Find<EventsManager>()) bus->_eventsDispatcher.SendEvent(type, event, maxListeners);
}

Subscription EventsManager::Add(const std::type_info& type, EventsDispatcher::Listener listener) {
    const auto bus = Systems::Get<EventsManager>();
    return bus ? bus->_eventsDispatcher.AddListener(type, std::move(listener)) : Subscription();
}

void EventsManager::Remove(const std::type_info& type, const EventsDispatcher::Identity& identity) {
    if (const auto bus = Systems::Find<EventsManager>()) bus->_eventsDispatcher.RemoveListener(type, identity);
}

Rx::Stream EventsManager::StreamOf(const std::type_info& type) {
    // The type is captured by address, as a type_info cannot be copied; it lives as long as the
    // program. Each run of this function adds a listener of its own, whose subscription is handed
    // to the sink.
    return Rx::Stream::Create([type = &type](const Rx::Sink& sink) {
        sink.Hold(AddTypedListener(*type, [sink](const void* event) { sink.Next(event); }));
    });
}
