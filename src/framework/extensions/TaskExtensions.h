#pragma once

#include <exception>
#include <string>

#include "engine/core/async/Task.h"

// Races a task against a token or a time limit. If the task ends first its outcome is passed on; otherwise the result
// ends with OperationCanceled, or with the caller's own error. The task itself is never stopped.
namespace TaskExtensions {

namespace Detail {
// Succeeds when the task has, and throws `error` if the token comes first.
Task<> Race(Task<> task, CancellationToken token, std::exception_ptr error);
CancellationToken Deadline(const CancellationSource& source, int milliseconds, TimeKind time = TimeKind::Game);

template <class T>
Task<T> CancelWith(Task<T> task, CancellationToken token, std::exception_ptr error) {
    co_await Race(task, token, error);
    co_return task.Result();
}
}  // namespace Detail

template <class T>
Task<T> CancelAfter(const Task<T>& task, const CancellationToken& token) {
    return Detail::CancelWith(task, token, std::make_exception_ptr(OperationCanceled(token)));
}
template <class T>
Task<T> CancelAfter(const Task<T>& task, const CancellationToken& token, const std::string& message) {
    return Detail::CancelWith(task, token, std::make_exception_ptr(OperationCanceled(message, token)));
}

// These count game time. A source of the caller's is cancelled at the limit even if the task has ended by then.
template <class T>
Task<T> CancelAfter(const Task<T>& task, int milliseconds, const CancellationSource& source = {}) {
    return CancelAfter(task, Detail::Deadline(source, milliseconds));
}
template <class T, std::derived_from<std::exception> Error>
Task<T> CancelAfter(const Task<T>& task, int milliseconds, Error error, const CancellationSource& source = {}) {
    return Detail::CancelWith(task, Detail::Deadline(source, milliseconds), std::make_exception_ptr(error));
}

// This one counts real time, so it runs out even while the game is paused.
template <class T>
Task<T> CancelAfter(const Task<T>& task, int milliseconds, const std::string& message) {
    return CancelAfter(task, Detail::Deadline({}, milliseconds, TimeKind::Real), message);
}

}  // namespace TaskExtensions
