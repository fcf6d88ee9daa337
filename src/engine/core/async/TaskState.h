#pragma once

#include <string>

#include "engine/core/async/ProcessorAccount.h"
#include "engine/core/async/TaskBase.h"

namespace Async {

// The outcome that a task's handles share. Only this folder's sources see it.
class TaskState : public std::enable_shared_from_this<TaskState> {
public:
    ~TaskState();

    // The first of these to be called decides, and returns true.
    bool Succeed(Boxed value);
    bool Fail(std::exception_ptr failure);
    // Cancels now but tells the awaiters later, so it is safe inside a destructor.
    bool Abandon();

    void CancelWith(const CancellationToken& token);
    // Keeps something going until the task ends or its last handle goes.
    void Hold(Subscription subscription);
    // Holds `task` likewise, and calls back when it ends.
    void Watch(const TaskBase& task, SharedFunction<void()> callback);
    void LogUnobservedFailure();

    TaskStatus status = TaskStatus::Pending;
    Boxed result;
    std::exception_ptr error;
    Event<> ended;
    PromiseBase* coroutine = nullptr;
    // A coroutine's: its starter's account, which each of its resumptions is charged to.
    std::shared_ptr<ProcessorAccount::Entry> account;
    std::string ownerName = "A task";
    bool observed = false;
    bool forgotten = false;

private:
    void Notify();

    DisposableGroup _work;
};

}  // namespace Async
