#include "engine/core/async/Worker.h"

#include <atomic>
#include <list>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/async/TaskState.h"

namespace {

// Before anything else goes: a job may be writing the save.
constexpr int ShutdownRank = 1000;

struct Job {
    SharedFunction<Async::Boxed()> work;
    std::shared_ptr<Async::TaskState> task = std::make_shared<Async::TaskState>();
    std::int64_t frame = Time::FrameCount();
    Async::Boxed result;
    std::exception_ptr error;
    std::atomic<bool> done = false;
    std::thread thread;

    void Run() {
        try {
            result = work();
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    }

    void Join() {
        if (thread.joinable()) thread.join();
    }
};

class JobList {
public:
    JobList() {
        Engine::OnShutdown(ShutdownRank, [this] { JoinAll(); });
    }

    ~JobList() {
        JoinAll();
        for (Job& job : _jobs) {
            if (job.error) EngineLog::Exception(job.task->ownerName, job.error);
            job.task->Abandon();
        }
    }

    TaskBase Start(SharedFunction<Async::Boxed()> work) {
        // Listed only once its thread exists, which may fail.
        std::list<Job> started(1);
        Job& job = started.front();
        job.work = std::move(work);
        job.task->ownerName = "A worker";
        job.thread = std::thread([&job] { job.Run(); });
        _jobs.splice(_jobs.end(), started);
        return TaskBase(job.task);
    }

    void JoinAll() {
        for (Job& job : _jobs) job.Join();
    }

private:
    // A job waits for a later frame than its own, however fast it is, so that timing cannot change the order of things.
    void Deliver() {
        std::list<Job> finished;
        for (auto next = _jobs.begin(); next != _jobs.end();) {
            const auto job = next++;
            if (job->done && job->frame < Time::FrameCount()) finished.splice(finished.end(), _jobs, job);
        }
        for (Job& job : finished) {
            job.Join();
            job.error ? job.task->Fail(job.error) : job.task->Succeed(std::move(job.result));
        }
    }

    std::list<Job> _jobs;
    Subscription _hook = Engine::OnFrame(FramePhase::Input, [this] { Deliver(); });
};

}  // namespace

void Workers::WaitForAll() {
    if (auto* jobs = Engine::Find<JobList>()) jobs->JoinAll();
}

TaskBase Workers::Run(SharedFunction<Async::Boxed()> job) { return Engine::Get<JobList>().Start(std::move(job)); }
