#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Strings.h"
#include "engine/core/rx/Event.h"

namespace Helvanta {

// Which of many values changed since their reader last asked, so that it need not look at each of them: every value
// that the reader watches marks its own place here as it changes. A value tells one reader only; a second one that
// watches it takes it over, and the first then knows that it may have missed changes (Lost). On the thread that
// changes the values.
class ChangeMarks {
public:
    explicit ChangeMarks(std::size_t places) : _marked(places, false) {}

    void Mark(std::uint32_t place) {
        if (place >= _marked.size()) return Lose();
        if (_marked[place]) return;
        _marked[place] = true;
        _changed.push_back(place);
    }
    void Lose() { _lost = true; }
    bool Lost() const { return _lost; }
    // The places marked since the last take, each once, in the order they were first marked. `changed` is emptied
    // first, and its room kept for the next marks.
    void Take(std::vector<std::uint32_t>& changed) {
        changed.clear();
        for (const std::uint32_t place : _changed) _marked[place] = false;
        changed.swap(_changed);
    }

private:
    std::vector<bool> _marked;
    std::vector<std::uint32_t> _changed;
    bool _lost = false;
};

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

    // Marks `place` in `marks` at every change from now on, loud or quiet, in place of whatever it marked before
    // (which is told that it lost this value). A copy of the holder marks nothing.
    void Watch(const std::shared_ptr<ChangeMarks>& marks, std::uint32_t place) {
        if (_marks == marks && _place == place) return;
        if (_marks) _marks->Lose();
        _marks = marks;
        _place = place;
    }
    // Stops marking `marks`, where it still does.
    void Unwatch(const ChangeMarks* marks) {
        if (_marks.get() == marks) _marks.reset();
    }

    Event<ISmartProperty*> SmartPropertyValueChanged;

protected:
    void Revise() {
        _revision = NextRevision();
        if (_marks) _marks->Mark(_place);
    }

private:
    static std::uint64_t NextRevision() {
        static std::atomic<std::uint64_t> last{0};
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    std::uint64_t _revision = NextRevision();
    std::shared_ptr<ChangeMarks> _marks;
    std::uint32_t _place = 0;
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
