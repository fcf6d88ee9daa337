/*
 * Runs queued tasks through a single coroutine, which lives until the queue is empty. Registering
 * a task or unlocking starts it if none is running, and the queue is pruned just before each task
 * is taken.
 */
#include "sdk/core/collections/Worker.h"

#include "sdk/core/log/Log.h"

namespace Helvanta {

bool Worker::RegisterTask(TaskPointer task) {
    // A repeat of the running task is refused only while nothing waits: with A running and B
    // queued, another A is accepted, since B comes between them.
    if (_currentTask && _tasks.empty() && _currentTask->IsTheSameAs(*task)) return false;
    if (std::ranges::find(_tasks, task) != _tasks.end()) {
        Log::Error("Task already registered!");
        return false;
    }
    _tasks.push_back(std::move(task));
    TryRun();
    return true;
}

void Worker::RemoveTask(const std::function<bool(const WorkerTask&)>& predicate) {
    std::erase_if(_tasks, [&](const TaskPointer& task) { return predicate(*task); });
}

void Worker::Unlock() {
    _semaphore.Release();
    TryRun();
}

void Worker::TryRun() {
    if (!IsLocked() && !_isRunning) Run().Forget();
}

Task<> Worker::Run() {
    _isRunning = true;
    while (!_tasks.empty()) {
        co_await WaitWhile([this] { return IsLocked(); });
        const TaskPointer task = _currentTask = TakeNextTask();
        // Pruning may have dropped everything that was left, or the queue may have been emptied
        // during the wait for the lock.
        if (!task) break;

        // A task that throws must not block those behind it.
        if (!Guarded("Worker", [&] { task->IsValidTask() ? task->Execute() : task->Abort(); })) task->Fail();
        co_await WaitUntil([&task] { return task->IsFinished(); });
        _currentTask = nullptr;
    }
    _isRunning = false;
}

Worker::TaskPointer Worker::TakeNextTask() {
    RemovePairsWhile(1, &WorkerTask::WouldCancel);
    RemovePairsWhile(2, &WorkerTask::IsTheSameAs);
    if (_tasks.empty()) return nullptr;

    TaskPointer next = std::move(_tasks.front());
    _tasks.pop_front();
    return next;
}

// Removes a task and its successor wherever the task that far ahead makes them redundant.
void Worker::RemovePairsWhile(std::size_t distance, bool (WorkerTask::*isRedundant)(const WorkerTask&) const) {
    for (std::size_t i = 0; i + distance < _tasks.size();) {
        if (std::invoke(isRedundant, *_tasks[i + distance], *_tasks[i])) {
            _tasks.erase(_tasks.begin() + i, _tasks.begin() + i + 2);
            // Removal creates new neighbours, so the scan restarts. If B' cancels B and A' cancels
            // A, then A, B, B', A' shrinks to A, A' and then to nothing.
            i = 0;
        } else {
            ++i;
        }
    }
}

}  // namespace Helvanta
