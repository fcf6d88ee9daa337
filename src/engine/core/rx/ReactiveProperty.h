#pragma once

#include <memory>

#include "engine/core/rx/Observable.h"

// A copyable view of a reactive value: it emits the current value on
// subscription and then every change. Pass and store it by value. It stays
// valid, with the last value, after the property it came from is gone.
template <class T>
class ReadOnlyReactiveProperty : public Observable<T> {
public:
    ReadOnlyReactiveProperty() : ReadOnlyReactiveProperty(T()) {}
    explicit ReadOnlyReactiveProperty(T constant)
        : Observable<T>(Rx::Stream(std::make_shared<Cell>(std::move(constant)))) {}
    ReadOnlyReactiveProperty(const Observable<T>& source, T initial) : ReadOnlyReactiveProperty(std::move(initial)) {
        Cell* cell = &GetCell();
        cell->Follow(source.Subscribe([cell](const T& value) { cell->Set(value); }));
    }

    const T& Value() const { return GetCell().value; }
    // Only the changes, without the current value.
    Observable<T> Changes() const { return this->Skip(1); }

protected:
    struct Cell final : Rx::Broadcaster {
        explicit Cell(T initial) : value(std::move(initial)) {}

        void Connect(const Rx::Sink& sink) override {
            Broadcaster::Connect(sink);
            const T current = value;
            sink.Next(&current);
        }

        void Set(const T& next) {
            // A type whose == is lenient offers its exact test as Equals.
            if constexpr (requires { value.Equals(next); }) {
                if (value.Equals(next)) return;
            } else if constexpr (requires { value == next; }) {
                if (value == next) return;
            }
            Force(next);
        }

        // By value, because a subscriber may change or destroy what the caller
        // passed.
        void Force(T next) {
            value = next;
            NextLatest(&next);
        }

        T value;
    };

    Cell& GetCell() const { return static_cast<Cell&>(this->_stream.GetSource()); }
};

// A value that tells its subscribers when it changes. Copying one copies the
// value only; to share it, pass a reference or a ReadOnlyReactiveProperty.
template <class T>
class ReactiveProperty : public ReadOnlyReactiveProperty<T> {
public:
    using ReflectedAs = T;

    ReactiveProperty() = default;
    ReactiveProperty(T initial) : ReadOnlyReactiveProperty<T>(std::move(initial)) {}
    explicit ReactiveProperty(const ReactiveProperty& other) : ReactiveProperty(other.Value()) {}
    ReactiveProperty(ReactiveProperty&& other) noexcept : ReadOnlyReactiveProperty<T>(other) {}

    // Keeps the subscribers, and tells them if the value differs.
    ReactiveProperty& operator=(const ReactiveProperty& other) {
        SetValue(other.Value());
        return *this;
    }

    void SetValue(const T& value) { this->GetCell().Set(value); }
    void SetValueAndForceNotify(const T& value) { this->GetCell().Force(value); }

    ReadOnlyReactiveProperty<T> AsReadOnly() const { return *this; }
};
