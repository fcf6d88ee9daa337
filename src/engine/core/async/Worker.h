#pragma once

#include "engine/core/async/Task.h"

// Jobs on other threads. Their results reach the main thread at the start of a later frame.
class Workers {
public:
    // Blocks until every job has run. Calling it before each frame makes a run repeatable; shutdown calls it too.
    static void WaitForAll();

    // The untyped part of RunOnWorker.
    static TaskBase Run(SharedFunction<Async::Boxed()> job);
    // The untyped part of LetGoOnWorker; without an engine, or a thread to be had, here and now.
    static void LetGo(std::shared_ptr<void> value);
};

// Runs `job` on a thread of its own; the task yields its result or exception on the main thread.
// The job gets values only: no Object, Ref, event or task. It is destroyed on the main thread.
template <class F>
auto RunOnWorker(F job) {
    using Result = std::remove_cvref_t<std::invoke_result_t<F&>>;
    return Task<Result>(Workers::Run([job = std::move(job)]() mutable -> Async::Boxed {
        if constexpr (std::is_void_v<Result>) {
            job();
            return nullptr;
        } else {
            return Async::MakeBox<Result>(job());
        }
    }));
}

// Lets go of `value` on a worker. What a worker made is best freed by one: freeing a large piece of it here would have
// the main thread tidy up that worker's heap as well.
template <class T>
void LetGoOnWorker(T value) {
    Workers::LetGo(std::make_shared<T>(std::move(value)));
}
