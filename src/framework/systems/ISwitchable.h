#pragma once

#include "engine/core/rx/Event.h"

// Something that exists in several variants, of which tests and cheats choose one.
template <class T>
class ISwitchable {
public:
    virtual ~ISwitchable() = default;

    virtual T CurrentMode() const = 0;
    virtual T DefaultMode() const = 0;
    // Raises OnModeSwitch unless that variant is the current one already.
    virtual void SwitchMode(T value) = 0;

    Event<T> OnModeSwitch;
};
