#pragma once

#include <type_traits>
#include <utility>

#include "engine/core/rx/HandlerList.h"

// A multicast callback. Either end may die first; handlers may subscribe,
// unsubscribe and destroy the event while it is raised; a handler that throws
// is logged and the others still run. A copy starts without handlers.
template <class... Args>
class Event {
public:
    // The handler takes all of the arguments or none. It is called until the
    // subscription is dropped.
    template <class F>
    [[nodiscard]] Subscription Subscribe(F handler) const {
        if constexpr (std::is_constructible_v<bool, F> && !std::is_convertible_v<F, bool>) {
            if (!handler) return {};
        }
        return _handlers.Add([handler = std::move(handler)]([[maybe_unused]] const void* payload) mutable {
            if constexpr (std::is_invocable_v<F&, const Args&...>)
                Call(handler, static_cast<const void* const*>(payload), std::index_sequence_for<Args...>());
            else
                handler();
        });
    }

    void operator()(const Args&... args) const {
        const void* const payload[] = {__builtin_addressof(args)..., nullptr};
        _handlers.Dispatch(payload);
    }

    bool HasSubscribers() const { return _handlers.Count() > 0; }
    int SubscriberCount() const { return _handlers.Count(); }
    void Clear() { _handlers.Clear(); }

private:
    template <class F, std::size_t... Index>
    static void Call(F& handler, [[maybe_unused]] const void* const* payload, std::index_sequence<Index...>) {
        handler(*static_cast<std::remove_reference_t<const Args>*>(const_cast<void*>(payload[Index]))...);
    }

    mutable HandlerList _handlers;
};
