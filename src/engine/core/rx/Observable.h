#pragma once

#include <type_traits>
#include <utility>

#include "engine/core/rx/Event.h"
#include "engine/core/rx/Stream.h"

// The value of a stream that only says that something happened.
struct Unit {
    bool operator==(const Unit&) const = default;
};

// Game time follows the time scale; real time does not.
enum class TimeKind {
    Game,
    Real,
};

template <class T>
class Observable;
template <class T>
class ReadOnlyReactiveProperty;

// Where the maker of a stream (Observables::Create) sends its values.
template <class T>
class Observer {
public:
    explicit Observer(Rx::Sink sink) : _sink(std::move(sink)) {}

    void OnNext(const T& value) const { _sink.Next(&value); }
    void OnCompleted() const { _sink.Complete(); }

private:
    Rx::Sink _sink;
};

namespace Rx {
// Calls a function that takes the value or ignores it.
template <class T, class F>
decltype(auto) Apply(F& function, [[maybe_unused]] const void* value) {
    if constexpr (std::is_invocable_v<F&, const T&>)
        return function(*static_cast<const T*>(value));
    else
        return function();
}

Stream Timer(double seconds, TimeKind time);
Stream FrameTimer(int frames);
}  // namespace Rx

// A copyable handle to a stream of values that may complete. Nothing runs
// before Subscribe, and a subscription does not keep the source alive. Every
// function passed here may take the value or no argument at all.
template <class T = Unit>
class Observable {
public:
    using ValueType = T;

    Observable() = default;
    explicit Observable(const Rx::Stream& stream) : _stream(stream) {}

    template <class F>
    [[nodiscard]] Subscription Subscribe(F onNext, Rx::Action onCompleted = {}) const {
        return _stream.Subscribe(
            [onNext = std::move(onNext)](const void* value) mutable { Rx::Apply<T>(onNext, value); },
            std::move(onCompleted));
    }
    [[nodiscard]] Subscription SubscribeCompleted(Rx::Action onCompleted) const {
        return _stream.Subscribe({}, std::move(onCompleted));
    }

    // Filtering
    template <class F>
    Observable Where(F predicate) const {
        return Observable(_stream.Where(Test(std::move(predicate))));
    }
    template <class F>
    Observable TakeWhile(F predicate) const {
        return Observable(_stream.TakeWhile(Test(std::move(predicate))));
    }
    template <class U>
    Observable TakeUntil(const Observable<U>& stop) const {
        return Observable(_stream.TakeUntil(stop.Untyped()));
    }
    template <class F>
    Observable First(F predicate) const {
        return Where(std::move(predicate)).Take(1);
    }
    Observable First() const { return Take(1); }
    Observable Take(int count) const { return Observable(_stream.Take(count)); }
    Observable Skip(int count) const { return Observable(_stream.Skip(count)); }
    Observable DistinctUntilChanged() const {
        return Observable(_stream.DistinctUntilChanged(&Rx::Copy<T>, [](const void* a, const void* b) -> bool {
            return *static_cast<const T*>(a) == *static_cast<const T*>(b);
        }));
    }

    // Changing the values
    template <class F>
    auto Select(F selector) const {
        using U = std::remove_cvref_t<decltype(Rx::Apply<T>(selector, nullptr))>;
        return Observable<U>(
            _stream.Transform([selector = std::move(selector)](const void* value, const Rx::Sink& sink) mutable {
                const U result = Rx::Apply<T>(selector, value);
                sink.Next(&result);
            }));
    }
    template <class F>
    Observable Do(F action) const {
        return Where([action = std::move(action)](const T& value) mutable {
            Rx::Apply<T>(action, &value);
            return true;
        });
    }

    // Combining; see also Observables::Merge and Observables::CombineLatest.
    Observable Merge(const Observable& other) const { return Observable(Rx::Stream::Merge({_stream, other._stream})); }
    Observable Concat(const Observable& next) const { return Observable(_stream.Concat(next._stream)); }
    Observable StartWith(T first) const {
        return Observable(Rx::Stream::Create([first = std::move(first)](const Rx::Sink& sink) {
                              sink.Next(&first);
                              sink.Complete();
                          }).Concat(_stream));
    }

    // Timing
    Observable Delay(double seconds, TimeKind time = TimeKind::Game) const {
        return Observable(_stream.Delay(&Rx::Copy<T>, Rx::Timer(seconds, time)));
    }
    Observable DelayFrame(int frames) const { return Observable(_stream.Delay(&Rx::Copy<T>, Rx::FrameTimer(frames))); }

    // A property that follows this stream for as long as anyone holds it or
    // listens to it.
    ReadOnlyReactiveProperty<T> ToReadOnlyReactiveProperty() const { return ReadOnlyReactiveProperty<T>(*this, T()); }

    Observable AsObservable() const { return *this; }
    const Rx::Stream& Untyped() const { return _stream; }

protected:
    Rx::Stream _stream;

private:
    template <class F>
    static Rx::Predicate Test(F predicate) {
        return [predicate = std::move(predicate)](const void* value) mutable {
            return static_cast<bool>(Rx::Apply<T>(predicate, value));
        };
    }
};

// Ways to make a stream. The timed ones count from the subscription and never
// emit in its frame.
namespace Observables {
// These emit the number of values before: 0, 1, 2... Intervals emit at most
// once a frame.
Observable<int> EveryUpdate();
Observable<int> EveryLateUpdate();
Observable<int> Interval(double seconds, TimeKind time = TimeKind::Game);
Observable<int> Timer(double firstSeconds, double periodSeconds, TimeKind time = TimeKind::Game);

// These emit 0 once and complete.
Observable<int> Timer(double seconds, TimeKind time = TimeKind::Game);
Observable<int> TimerFrame(int frames);
Observable<int> NextFrame();

// `connect` takes an Observer<T> and returns the Subscription that stops its
// work.
template <class T, class F>
Observable<T> Create(F connect) {
    return Observable<T>(Rx::Stream::Create(
        [connect = std::move(connect)](const Rx::Sink& sink) mutable { sink.Hold(connect(Observer<T>(sink))); }));
}

template <class T = Unit>
Observable<T> Empty() {
    return Observable<T>(Rx::Stream::Merge({}));
}

template <class T>
Observable<T> Return(T value) {
    return Empty<T>().StartWith(std::move(value));
}

// The event must still exist when the stream is subscribed to.
Observable<Unit> FromEvent(const Event<>& event);
template <class T>
auto FromEvent(const Event<T>& event) {
    using Value = std::remove_cvref_t<T>;
    return Create<Value>([&event](Observer<Value> observer) {
        return event.Subscribe([observer](const Value& value) { observer.OnNext(value); });
    });
}

// Polls `read`: emits its value at once, and then in each frame in which it
// differs.
template <class F>
auto EveryValueChanged(F read) {
    return EveryUpdate().StartWith(0).Select(std::move(read)).DistinctUntilChanged();
}

template <class T, class... More>
Observable<T> Merge(const Observable<T>& first, const More&... more) {
    return Observable<T>(Rx::Stream::Merge({first.Untyped(), Observable<T>(more).Untyped()...}));
}

template <class T>
Observable<T> Merge(const std::vector<Observable<T>>& streams) {
    std::vector<Rx::Stream> untyped;
    for (const Observable<T>& stream : streams) untyped.push_back(stream.Untyped());
    return Observable<T>(Rx::Stream::Merge(std::move(untyped)));
}

// Emits `combine(latest values...)` whenever one stream emits, once all of them
// have.
template <class F, class... Values>
auto CombineLatest(F combine, const Observable<Values>&... streams) {
    using Result = std::remove_cvref_t<std::invoke_result_t<F&, const Values&...>>;
    const auto emit = [combine = std::move(combine)](const void* const* values, const Rx::Sink& sink) {
        const Result result = [&]<std::size_t... Index>(std::index_sequence<Index...>) {
            return combine(*static_cast<const Values*>(values[Index])...);
        }(std::index_sequence_for<Values...>());
        sink.Next(&result);
    };
    return Observable<Result>(Rx::Stream::CombineLatest({{streams.Untyped(), &Rx::Copy<Values>}...}, emit));
}
}  // namespace Observables
