/*
 * Builds streams as recipes: an operator wraps its source in a new connect function, and nothing
 * runs until Subscribe makes a sink and connects it. Values flow down through handlers that own
 * the sink, while the sink holds the subscriptions feeding it, so completing or closing it also
 * stops what lies upstream. Counters and last values are made inside the connect function, which
 * gives each subscriber its own.
 */
#include "engine/core/rx/Stream.h"

#include <algorithm>
#include <list>

#include "engine/core/Log.h"

namespace Rx {
struct Sink::State {
    Handler onNext;
    Action onCompleted;
    std::vector<Subscription> held;
    bool closed = false;

    // Moves everything into a local after setting the flag, because destroying a subscription or a
    // captured object can call back into this sink and must find it closed.
    void Close() {
        closed = true;
        const State released{std::move(onNext), std::move(onCompleted), std::move(held)};
    }
};

Sink::Sink(Handler onNext, Action onCompleted) : _state(std::make_shared<State>()) {
    _state->onNext = std::move(onNext);
    _state->onCompleted = std::move(onCompleted);
}

void Sink::Next(const void* value) const {
    Guarded("A stream's subscriber", [&] { _state->onNext(value); });
}

void Sink::Complete() const {
    // Copied first, because Close takes the action away.
    const Action onCompleted = _state->onCompleted;
    Close();
    Guarded("A stream's subscriber", [&] { onCompleted(); });
}

void Sink::Close() const {
    // Releasing what is held may destroy the last sink that shares this state, this one included.
    const auto pinned = _state;
    pinned->Close();
}

bool Sink::IsClosed() const { return _state->closed; }

void Sink::Hold(Subscription upstream) const {
    // A source that completes while being subscribed to has closed the sink before its
    // subscription arrives here; that one is dropped.
    if (!_state->closed) _state->held.push_back(std::move(upstream));
}

Subscription Sink::Closer() const {
    return Subscription([weak = std::weak_ptr(_state)] {
        if (const auto state = weak.lock()) state->Close();
    });
}

Source::~Source() = default;

void Broadcaster::Connect(const Sink& sink) {
    if (_completed) return sink.Complete();
    // Null means completion in this list, so no value may be a null pointer. Closing the sink
    // releases its registration here.
    sink.Hold(_sinks.Add([sink](const void* value) { value ? sink.Next(value) : sink.Complete(); }));
    if (_following) sink.Hold(Subscription([self = shared_from_this()] {}));
}

void Broadcaster::Complete() {
    // Set first, so that a sink connecting during the dispatch is completed at once.
    _completed = true;
    _sinks.Dispatch(nullptr);
}

void Broadcaster::Follow(Subscription upstream) {
    _upstream = std::move(upstream);
    _following = true;
}

namespace {
class FunctionSource final : public Source {
public:
    explicit FunctionSource(SharedFunction<void(const Sink&)> connect) : _connect(std::move(connect)) {}
    void Connect(const Sink& sink) override { _connect(sink); }

private:
    SharedFunction<void(const Sink&)> _connect;
};

Handler Forward(const Sink& sink) {
    return [sink](const void* value) { sink.Next(value); };
}

// Copies of the action must share the count, as Merge hands one to all its streams: with 3 of
// them, the third completion ends the sink. A count of 0 would wrap round, hence the check for an
// empty list there.
Action CompleteAfter(std::size_t calls, const Sink& sink) {
    return [calls, sink]() mutable {
        if (--calls == 0) sink.Complete();
    };
}
}  // namespace

Stream::Stream() = default;
Stream::Stream(const Stream& other) = default;
Stream& Stream::operator=(const Stream& other) = default;
Stream::~Stream() = default;

Stream::Stream(std::shared_ptr<Source> source) : _source(std::move(source)) {}

Stream Stream::Create(SharedFunction<void(const Sink&)> connect) {
    return Stream(std::make_shared<FunctionSource>(std::move(connect)));
}

Stream Stream::NewBroadcaster() { return Stream(std::make_shared<Broadcaster>()); }

Subscription Stream::Subscribe(Handler onNext, Action onCompleted) const {
    // Pinned, because a subscriber called during Connect may destroy this stream.
    const auto source = _source;
    if (!source) return {};
    const Sink sink(std::move(onNext), std::move(onCompleted));
    Subscription closer = sink.Closer();
    source->Connect(sink);
    return closer;
}

void Stream::Feed(const Sink& sink, Handler onNext) const {
    sink.Hold(Subscribe(std::move(onNext), CompleteAfter(1, sink)));
}

Stream Stream::Merge(std::vector<Stream> streams) {
    return Create([streams = std::move(streams)](const Sink& sink) {
        if (streams.empty()) return sink.Complete();
        const Action completed = CompleteAfter(streams.size(), sink);
        for (const Stream& stream : streams) sink.Hold(stream.Subscribe(Forward(sink), completed));
    });
}

Stream Stream::Transform(SharedFunction<void(const void*, const Sink&)> step) const {
    return Create([source = *this, step](const Sink& sink) {
        source.Feed(sink, [sink, step](const void* value) {
            // A step may complete the sink while the source is still sending from inside
            // Subscribe, before there is a subscription to release.
            if (!sink.IsClosed()) step(value, sink);
        });
    });
}

Stream Stream::Where(Predicate predicate) const {
    return Transform([predicate](const void* value, const Sink& sink) {
        if (predicate(value)) sink.Next(value);
    });
}

Stream Stream::TakeWhile(Predicate predicate) const {
    return Transform(
        [predicate](const void* value, const Sink& sink) { predicate(value) ? sink.Next(value) : sink.Complete(); });
}

Stream Stream::Skip(int count) const {
    return Create([source = *this, count](const Sink& sink) {
        source.Feed(sink, [sink, left = count](const void* value) mutable {
            if (left > 0)
                --left;
            else
                sink.Next(value);
        });
    });
}

Stream Stream::Take(int count) const {
    return Create([source = *this, count](const Sink& sink) {
        if (count <= 0) return sink.Complete();
        source.Feed(sink, [sink, left = count](const void* value) mutable {
            // Counted before it is passed on, because the subscriber may cause the
            // next value.
            if (left == 0) return;
            // A local, because a nested value changes left. With Take(2), if the first value
            // triggers the second, the inner call completes the sink and the outer one must not do
            // so again.
            const bool last = --left == 0;
            sink.Next(value);
            if (last) sink.Complete();
        });
    });
}

Stream Stream::TakeUntil(const Stream& stop) const {
    return Create([source = *this, stop](const Sink& sink) {
        // Connected first, so a stop that emits on subscription ends the sink before the source
        // starts. The mere completion of stop changes nothing.
        sink.Hold(stop.Subscribe([sink](const void*) { sink.Complete(); }));
        source.Feed(sink, Forward(sink));
    });
}

Stream Stream::Concat(const Stream& next) const {
    return Create([first = *this, next](const Sink& sink) {
        sink.Hold(first.Subscribe(Forward(sink), [next, sink] { next.Feed(sink, Forward(sink)); }));
    });
}

Stream Stream::DistinctUntilChanged(Copier copy, bool (*equal)(const void*, const void*)) const {
    return Create([source = *this, copy, equal](const Sink& sink) {
        source.Feed(sink, [sink, copy, equal, last = std::shared_ptr<const void>()](const void* value) mutable {
            // Compares with the last value passed on, so under a tolerant equality small steps add
            // up until one gets through.
            if (last && equal(last.get(), value)) return;
            last = copy(value);
            sink.Next(value);
        });
    });
}

Stream Stream::Delay(Copier copy, const Stream& timer) const {
    struct Backlog {
        std::list<Subscription> timers;
        bool sourceCompleted = false;
    };

    return Create([source = *this, copy, timer](const Sink& sink) {
        const auto backlog = std::make_shared<Backlog>();
        const auto completeIfDrained = [sink, backlog] {
            if (backlog->sourceCompleted && backlog->timers.empty()) sink.Complete();
        };
        const auto postpone = [=](const void* value) {
            if (sink.IsClosed()) return;
            const auto entry = backlog->timers.emplace(backlog->timers.end());
            *entry = timer.Subscribe({}, [=, kept = copy(value)] {
                // Erased before the value goes out, because the subscriber may close the sink,
                // which clears the list and invalidates the iterator.
                backlog->timers.erase(entry);
                sink.Next(kept.get());
                completeIfDrained();
            });
        };
        sink.Hold(Subscription([backlog] { backlog->timers.clear(); }));
        sink.Hold(source.Subscribe(postpone, [=] {
            // Values still waiting hold back the completion until the last timer is done.
            backlog->sourceCompleted = true;
            completeIfDrained();
        }));
    });
}

Stream Stream::CombineLatest(std::vector<Input> inputs, SharedFunction<void(const void* const*, const Sink&)> emit) {
    using Values = std::vector<std::shared_ptr<const void>>;

    return Create([inputs = std::move(inputs), emit](const Sink& sink) {
        const auto latest = std::make_shared<Values>(inputs.size());
        const Action completed = CompleteAfter(inputs.size(), sink);
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            const auto update = [latest, emit, sink, i, copy = inputs[i].copy](const void* value) {
                (*latest)[i] = copy(value);
                // Keeps the values alive while emit runs, which may make an input replace its
                // entry. With two inputs, A=1 emits nothing, B=5 emits (1, 5) and A=2 then emits
                // (2, 5).
                const Values pinned = *latest;
                std::vector<const void*> values;
                for (const auto& kept : pinned) values.push_back(kept.get());
                if (std::ranges::find(values, nullptr) == values.end()) emit(values.data(), sink);
            };
            sink.Hold(inputs[i].stream.Subscribe(update, completed));
        }
    });
}
}  // namespace Rx
