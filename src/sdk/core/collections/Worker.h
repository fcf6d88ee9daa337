#pragma once

#include <deque>

#include "engine/core/async/Task.h"
#include "sdk/core/collections/Semaphore.h"

namespace Helvanta {

// One unit of a Worker's work. It ends by calling Success or Fail, inside Execute or frames later.
class WorkerTask {
public:
    // Davo: not started yet.
    enum class State { Davo, Running, Succeded, Failed, Aborted };

    virtual ~WorkerTask() = default;

    State CurrentState() const { return _state; }
    bool IsFinished() const { return _state > State::Running; }

    // An override calls these first.
    virtual void Execute() { _state = State::Running; }
    virtual void Abort() { _state = State::Aborted; }
    // A task that is no longer valid when its turn comes is aborted.
    virtual bool IsValidTask() const { return true; }
    // Whether running this one right after the other would undo it.
    virtual bool WouldCancel(const WorkerTask& other) const = 0;
    virtual bool IsTheSameAs(const WorkerTask& other) const = 0;

    void Success() { _state = State::Succeded; }
    void Fail() { _state = State::Failed; }

private:
    State _state = State::Davo;
};

// Runs tasks one at a time, in order. Neighbours that cancel out are dropped, and of A, B, A only the last is run.
class Worker : public Object {
public:
    using TaskPointer = std::shared_ptr<WorkerTask>;

    // False if it is queued already, or would only repeat the task that is running.
    bool RegisterTask(TaskPointer task);
    // Neither touches the current task.
    void RemoveTask(const std::function<bool(const WorkerTask&)>& predicate);
    void ClearTasks() { _tasks.clear(); }

    // While it is locked, no further task is started.
    void Lock() { _semaphore.Raise(); }
    void Unlock();
    bool IsLocked() const { return _semaphore.IsLocked(); }
    int LockDepth() const { return _semaphore.Value(); }

    const std::deque<TaskPointer>& Tasks() const { return _tasks; }
    const TaskPointer& CurrentTask() const { return _currentTask; }

private:
    void TryRun();
    Task<> Run();
    TaskPointer TakeNextTask();
    void RemovePairsWhile(std::size_t distance, bool (WorkerTask::*isRedundant)(const WorkerTask&) const);

    Semaphore _semaphore;
    std::deque<TaskPointer> _tasks;
    TaskPointer _currentTask;
    bool _isRunning = false;
};

}  // namespace Helvanta
