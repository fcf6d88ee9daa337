#pragma once

#include <utility>

#include "engine/core/Strings.h"
#include "engine/core/rx/Event.h"

namespace Helvanta {

// A SmartProperty of any type.
class ISmartProperty {
public:
    virtual ~ISmartProperty() = default;

    Event<ISmartProperty*> SmartPropertyValueChanged;
};

// A value that reports its changes. Unlike a ReactiveProperty it says nothing on subscription, and it can be changed
// silently and reported later.
template <class T>
class SmartProperty : public ISmartProperty {
public:
    using ReflectedAs = T;

    SmartProperty(T value = {}) : _storedValue(std::move(value)) {}

    const T& Value() const { return _storedValue; }
    operator const T&() const { return _storedValue; }
    std::string ToString() const
        requires(std::is_arithmetic_v<T> || std::is_same_v<T, std::string>)
    {
        return Strings::Format("{0}", _storedValue);
    }

    void SetValue(T value) {
        if (!(_storedValue == value)) SendUpdateEvent(std::exchange(_storedValue, std::move(value)));
    }
    // Sets without a word, and tells whether that was a change.
    bool Update(T value) {
        if (_storedValue == value) return false;
        _storedValue = std::move(value);
        return true;
    }
    void SendUpdateEvent(const T& previous) {
        const T current = _storedValue;
        ValueChange();
        ValueChanged(current);
        ValueChangedFrom(current, previous);
        SmartPropertyValueChanged(this);
    }

    Event<T> ValueChanged;
    // The new value, then the previous one.
    Event<T, T> ValueChangedFrom;

protected:
    // Runs before the events.
    virtual void ValueChange() {}

private:
    T _storedValue;
};

}  // namespace Helvanta
