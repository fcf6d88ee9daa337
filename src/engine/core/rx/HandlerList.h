#pragma once

#include <memory>

#include "engine/core/SharedFunction.h"
#include "engine/core/Subscription.h"

// The untyped list of handlers behind every event and stream. Handlers may add,
// remove and destroy the list while it dispatches; one added meanwhile waits
// for the next dispatch. Allocates only when a handler is added.
class HandlerList {
public:
    using Handler = SharedFunction<void(const void*)>;

    HandlerList() noexcept;
    HandlerList(HandlerList&& other) noexcept;
    HandlerList& operator=(HandlerList&& other) noexcept;
    ~HandlerList();

    // Handlers listen to one particular object, so a copy starts empty and
    // assigning a copy keeps the own ones.
    HandlerList(const HandlerList& other) noexcept;
    HandlerList& operator=(const HandlerList& other) noexcept;

    [[nodiscard]] Subscription Add(Handler handler);
    void Clear();
    int Count() const;

    void Dispatch(const void* payload) const;
    // Stops once a handler starts a newer dispatch, so that nobody hears an old
    // value after a new one.
    void DispatchLatest(const void* payload) const;

private:
    struct State;
    std::shared_ptr<State> _state;
};
