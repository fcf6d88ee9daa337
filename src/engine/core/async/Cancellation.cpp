/*
 * Spreads one cancellation to everything that registered for it. Sources and their tokens share a
 * State, which holds the flag, the listeners, the time limit and the links to other tokens. A
 * direct call, a timer or a linked token all end in State::Cancel, which takes effect once.
 */
#include "engine/core/async/Cancellation.h"

struct CancellationToken::State {
    bool canceled = false;
    Event<> listeners;
    Subscription timeLimit;
    DisposableGroup links;

    void Cancel() {
        // The flag is set before the listeners run, so a nested Cancel returns here and a callback
        // registered meanwhile is called at once.
        if (std::exchange(canceled, true)) return;
        timeLimit.Dispose();
        links.Clear();
        listeners();
        listeners.Clear();
    }

    static auto Canceler(const std::shared_ptr<State>& state) {
        // Weak, because the state itself holds the timer and links that keep this callback; a
        // strong pointer would be a cycle.
        return [weak = std::weak_ptr(state)] {
            if (const auto pinned = weak.lock()) pinned->Cancel();
        };
    }
};

bool CancellationToken::IsCancellationRequested() const { return _state && _state->canceled; }

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled(*this);
}

Subscription CancellationToken::Register(SharedFunction<void()> callback) const {
    if (!_state) return {};
    if (_state->canceled) {
        callback();
        return {};
    }
    // Holds the state, so that a time limit or a link still works after the source is gone.
    auto listener = std::make_shared<Subscription>(_state->listeners.Subscribe(std::move(callback)));
    // The listener is shared because std::function needs a copyable callable and a Subscription
    // can only be moved.
    return Subscription([state = _state, listener] { listener->Dispose(); });
}

CancellationSource::CancellationSource() { _token._state = std::make_shared<CancellationToken::State>(); }

CancellationSource CancellationSource::Linked(std::initializer_list<CancellationToken> tokens) {
    const CancellationSource source;
    const auto& state = source._token._state;
    for (const CancellationToken& token : tokens) state->links += token.Register(state->Canceler(state));
    return source;
}

void CancellationSource::Cancel() const {
    // A listener may destroy this source, so the local pointer keeps the state alive until the
    // call ends.
    const auto pinned = _token._state;
    pinned->Cancel();
}

void CancellationSource::CancelAfter(double seconds, TimeKind time) const {
    const auto& state = _token._state;
    // Assigning disposes the earlier timer. After cancellation no timer is started.
    if (!state->canceled) state->timeLimit = Observables::Timer(seconds, time).Subscribe(state->Canceler(state));
}

Subscription CancellationSource::CancelOnDispose() const {
    return Subscription([source = *this] { source.Cancel(); });
}

OperationCanceled::OperationCanceled(CancellationToken token)
    : OperationCanceled("The operation was canceled.", std::move(token)) {}

OperationCanceled::OperationCanceled(const std::string& message, CancellationToken token)
    : runtime_error(message), _token(std::move(token)) {}
