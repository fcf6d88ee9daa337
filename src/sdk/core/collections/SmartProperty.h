#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

#include "engine/core/Strings.h"
#include "engine/core/rx/Event.h"

namespace Helvanta {

// A SmartProperty of any type.
class ISmartProperty {
public:
    ISmartProperty() = default;
    // A copy, or a holder moved into, has a revision of its own; the listeners go as an event's do.
    ISmartProperty(const ISmartProperty&) {}
    ISmartProperty(ISmartProperty&& other) noexcept
        : SmartPropertyValueChanged(std::move(other.SmartPropertyValueChanged)) {}
    ISmartProperty& operator=(const ISmartProperty&) {
        Revise();
        return *this;
    }
    ISmartProperty& operator=(ISmartProperty&& other) noexcept {
        SmartPropertyValueChanged = std::move(other.SmartPropertyValueChanged);
        Revise();
        return *this;
    }
    virtual ~ISmartProperty() = default;

    // Changes whenever the value does, loudly or quietly, and no two holders ever share one: a reader that kept the
    // revision along with a copy of the value knows that the copy still holds without comparing values.
    std::uint64_t Revision() const { return _revision; }

    Event<ISmartProperty*> SmartPropertyValueChanged;

protected:
    void Revise() { _revision = NextRevision(); }

private:
    static std::uint64_t NextRevision() {
        static std::atomic<std::uint64_t> last{0};
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    std::uint64_t _revision = NextRevision();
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
        if (_storedValue == value) return;
        T previous = std::exchange(_storedValue, std::move(value));
        Revise();
        SendUpdateEvent(previous);
    }
    // Sets without a word, and tells whether that was a change.
    bool Update(T value) {
        if (_storedValue == value) return false;
        _storedValue = std::move(value);
        Revise();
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
