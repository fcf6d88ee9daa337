#pragma once

#include <cstdint>
#include <memory>
#include <typeinfo>

#include "engine/core/SharedFunction.h"
#include "engine/core/Subscription.h"

// The untyped table of listeners behind EventsManager. Anything may happen to it during a send, even its destruction.
class EventsDispatcher {
public:
    // The object and method that a listener calls. Listeners without a target are all different.
    struct Identity {
        const void* target = nullptr;
        // Tells a new object from a dead one at the same address.
        std::uint64_t lifeId = 0;
        std::uintptr_t method[2] = {};

        bool operator==(const Identity&) const = default;
    };
    struct Listener {
        SharedFunction<void(const void*)> call;
        Identity identity;
    };

    EventsDispatcher();
    ~EventsDispatcher();

    Subscription AddListener(const std::type_info& type, Listener listener);
    void RemoveListener(const std::type_info& type, const Identity& identity);
    void SendEvent(const std::type_info& type, const void* event, int maxListeners);

    void SetEnableDevelopmentExceptions(bool enable) { _enableDevelopmentExceptions = enable; }

private:
    class ListenerList;
    struct Table;
    std::unique_ptr<Table> _delegatesTable;
    bool _enableDevelopmentExceptions = false;
};
