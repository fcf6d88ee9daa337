#pragma once

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/rx/Observable.h"

// Tells work that it is no longer wanted. The default token is never cancelled. Main thread only.
class CancellationToken {
public:
    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return _state != nullptr; }
    void ThrowIfCancellationRequested() const;

    // Calls back on cancellation; at once if that has happened.
    Subscription Register(SharedFunction<void()> callback) const;

    bool operator==(const CancellationToken&) const = default;

private:
    friend class CancellationSource;
    struct State;
    std::shared_ptr<State> _state;
};

// The side that cancels. Copies are the same source, and destroying one cancels nothing.
class CancellationSource {
public:
    CancellationSource();
    CancellationSource(const CancellationSource&) = default;
    CancellationSource& operator=(const CancellationSource&) = default;
    // A source that is also cancelled with any of these tokens.
    static CancellationSource Linked(std::initializer_list<CancellationToken> tokens);

    CancellationToken Token() const { return _token; }
    operator CancellationToken() const { return _token; }
    bool IsCancellationRequested() const { return _token.IsCancellationRequested(); }

    // Whatever waits on the token has resumed when this returns.
    void Cancel() const;
    // Replaces an earlier time limit.
    void CancelAfter(double seconds, TimeKind time = TimeKind::Game) const;
    Subscription CancelOnDispose() const;

private:
    CancellationToken _token;
};

// What awaiting a cancelled task throws. A task that lets it escape is cancelled in turn, and nothing is logged.
class OperationCanceled : public std::runtime_error {
public:
    explicit OperationCanceled(CancellationToken token = {});
    explicit OperationCanceled(const std::string& message, CancellationToken token = {});

    const CancellationToken& Token() const { return _token; }

private:
    CancellationToken _token;
};
