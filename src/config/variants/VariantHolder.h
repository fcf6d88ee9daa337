#pragma once

#include <optional>

#include "framework/systems/GameSystem.h"
#include "framework/systems/ISwitchable.h"

// A system that holds which variant of something is in force. It starts with the default at every launch.
template <class T>
class VariantHolder : public GameSystem, public ISwitchable<T> {
public:
    // The default also answers those who ask before this system has woken.
    T CurrentMode() const override { return _currentMode ? *_currentMode : this->DefaultMode(); }
    // Tells nobody.
    void SetCurrentMode(T value) { _currentMode = value; }

    void SwitchMode(T value) override {
        if (value == CurrentMode()) return;
        ApplyMode(value);
        this->OnModeSwitch(value);
    }

protected:
    virtual void ApplyMode(T value) { SetCurrentMode(value); }

private:
    std::optional<T> _currentMode;
};
