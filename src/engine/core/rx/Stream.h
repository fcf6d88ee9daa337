#pragma once

#include <memory>
#include <vector>

#include "engine/core/rx/HandlerList.h"

// The untyped machinery behind Observable. Values travel as pointers that are
// valid during the call only.
namespace Rx {
using Action = SharedFunction<void()>;
using Handler = HandlerList::Handler;
using Predicate = SharedFunction<bool(const void*)>;

// The receiving end of one subscription. It is owned by whatever feeds it and
// goes away with that.
class Sink {
public:
    Sink(Handler onNext, Action onCompleted);

    void Next(const void* value) const;
    void Complete() const;
    // Ends the subscription without telling the subscriber.
    void Close() const;
    bool IsClosed() const;

    // Keeps something going until the sink completes or closes.
    void Hold(Subscription upstream) const;
    [[nodiscard]] Subscription Closer() const;

private:
    struct State;
    std::shared_ptr<State> _state;
};

class Source {
public:
    virtual ~Source();
    virtual void Connect(const Sink& sink) = 0;
};

// A source that hands each value to all who are connected at the time.
class Broadcaster : public Source, public std::enable_shared_from_this<Broadcaster> {
public:
    void Connect(const Sink& sink) override;

    void Next(const void* value) const { _sinks.Dispatch(value); }
    void NextLatest(const void* value) const { _sinks.DispatchLatest(value); }
    void Complete();
    int SubscriberCount() const { return _sinks.Count(); }

    // Marks this as fed by another stream; from then on its subscribers keep it
    // alive.
    void Follow(Subscription upstream);

private:
    HandlerList _sinks;
    Subscription _upstream;
    bool _following = false;
    bool _completed = false;
};

// A recipe for a sequence of values, run anew for each subscriber. The default
// one never emits.
class Stream {
public:
    Stream();
    explicit Stream(std::shared_ptr<Source> source);
    // Moving copies, so that no stream is ever left without its source.
    Stream(const Stream& other);
    Stream& operator=(const Stream& other);
    ~Stream();

    static Stream Create(SharedFunction<void(const Sink&)> connect);
    static Stream NewBroadcaster();
    static Stream Merge(std::vector<Stream> streams);

    [[nodiscard]] Subscription Subscribe(Handler onNext, Action onCompleted = {}) const;
    // Subscribes for as long as the sink is open and passes the completion on to
    // it.
    void Feed(const Sink& sink, Handler onNext) const;
    Source& GetSource() const { return *_source; }

    Stream Transform(SharedFunction<void(const void*, const Sink&)> step) const;
    Stream Where(Predicate predicate) const;
    Stream Skip(int count) const;
    Stream Take(int count) const;
    Stream TakeWhile(Predicate predicate) const;
    Stream TakeUntil(const Stream& stop) const;
    Stream Concat(const Stream& next) const;

    using Copier = std::shared_ptr<const void> (*)(const void*);
    Stream DistinctUntilChanged(Copier copy, bool (*equal)(const void*, const void*)) const;
    Stream Delay(Copier copy, const Stream& timer) const;

    struct Input;
    static Stream CombineLatest(std::vector<Input> inputs, SharedFunction<void(const void* const*, const Sink&)> emit);

private:
    std::shared_ptr<Source> _source;
};

struct Stream::Input {
    Stream stream;
    Copier copy;
};

template <class T>
std::shared_ptr<const void> Copy(const void* value) {
    return std::make_shared<T>(*static_cast<const T*>(value));
}
}  // namespace Rx
