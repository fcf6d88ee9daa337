#pragma once

#include <utility>

#include "engine/core/Log.h"

// Runs a call however its scope is left: by return, by an exception, or by its task being dropped.
//
//     const ScopeExit unlock([] { Input::Unlock(); });
//
// An owner whose tasks touch its members this way must end its life before they go (see Object::EndLife).
template <class F>
class [[nodiscard]] ScopeExit {
public:
    ScopeExit(F call) : _call(std::move(call)) {}
    ScopeExit(const ScopeExit&) = delete;
    ~ScopeExit() {
        if (_armed) Guarded("Scope exit", _call);
    }

    void Dismiss() { _armed = false; }

private:
    F _call;
    bool _armed = true;
};
