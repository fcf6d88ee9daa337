#pragma once

#include "engine/core/rx/Observable.h"

// A stream that is fed by hand; subscribers hear what is sent after they came.
// Copies are the same subject.
template <class T = Unit>
class Subject : public Observable<T> {
public:
    Subject() : Observable<T>(Rx::Stream::NewBroadcaster()) {}

    void OnNext(const T& value) const { GetBroadcaster().Next(&value); }
    void OnNext() const
        requires std::is_same_v<T, Unit>
    {
        OnNext(Unit());
    }
    void OnCompleted() const { GetBroadcaster().Complete(); }

    bool HasObservers() const { return GetBroadcaster().SubscriberCount() > 0; }

private:
    Rx::Broadcaster& GetBroadcaster() const { return static_cast<Rx::Broadcaster&>(this->_stream.GetSource()); }
};
