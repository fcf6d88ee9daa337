/*
 * Waits for a task or a cancelled token, whichever comes first, and turns a time limit into such a
 * token.
 */
#include "framework/extensions/TaskExtensions.h"

Task<> TaskExtensions::Detail::Race(Task<> task, CancellationToken token, std::exception_ptr error) {
    if (co_await WhenAny(task, WaitUntilCanceled(token)) != 0) std::rethrow_exception(error);
}

CancellationToken TaskExtensions::Detail::Deadline(const CancellationSource& source, int milliseconds, TimeKind time) {
    // The 1000.0 keeps fractions: 1500 gives 1.5 seconds.
    source.CancelAfter(milliseconds / 1000.0, time);
    return source.Token();
}
