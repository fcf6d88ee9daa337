#include "engine/core/async/Worker.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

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
    // The starter's, which handing back the result (and letting go of the job) is charged to.
    std::shared_ptr<ProcessorAccount::Entry> account = ProcessorAccount::Open();
    Async::Boxed result;
    std::exception_ptr error;
    // Set by the thread that ran it, under the list's lock.
    bool done = false;

    void Run() {
        try {
            result = work();
        } catch (...) {
            error = std::current_exception();
        }
    }
};

// Jobs run on a few threads that wait for them, started as they are needed: starting a thread for each job cost the
// main thread more than many a job saves it.
class JobList {
public:
    JobList() {
        Engine::OnShutdown(ShutdownRank, [this] { JoinAll(); });
    }

    ~JobList() {
        JoinAll();
        {
            const std::scoped_lock lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        for (std::thread& thread : _threads) thread.join();
        for (Job& job : _jobs) {
            if (job.error) EngineLog::Exception(job.task->ownerName, job.error);
            job.task->Abandon();
        }
    }

    TaskBase Start(SharedFunction<Async::Boxed()> work) {
        std::list<Job> started(1);
        Job& job = started.front();
        job.work = std::move(work);
        job.task->ownerName = "A worker";
        {
            const std::scoped_lock lock(_mutex);
            // Listed only once a thread can run it, which may fail.
            if (_idle == 0 && _threads.size() < MaxThreads()) {
                try {
                    _threads.emplace_back([this] { Serve(); });
                } catch (const std::system_error&) {
                    if (_threads.empty()) throw;
                }
            }
            _waiting.push_back(&job);
            _jobs.splice(_jobs.end(), started);
        }
        _wake.notify_one();
        return TaskBase(job.task);
    }

    void JoinAll() {
        std::unique_lock lock(_mutex);
        _finished.wait(lock, [this] { return _waiting.empty() && _running == 0; });
    }

private:
    static std::size_t MaxThreads() {
        static const std::size_t count = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 8);
        return count;
    }

    void Serve() {
        std::unique_lock lock(_mutex);
        for (;;) {
            ++_idle;
            _wake.wait(lock, [this] { return _stopping || !_waiting.empty(); });
            --_idle;
            if (_waiting.empty()) return;
            Job* job = _waiting.front();
            _waiting.pop_front();
            ++_running;
            lock.unlock();
            job->Run();
            lock.lock();
            job->done = true;
            --_running;
            _finished.notify_all();
        }
    }

    // A job waits for a later frame than its own, however fast it is, so that timing cannot change the order of things.
    void Deliver() {
        std::list<Job> finished;
        {
            const std::scoped_lock lock(_mutex);
            for (auto next = _jobs.begin(); next != _jobs.end();) {
                const auto job = next++;
                if (job->done && job->frame < Time::FrameCount()) finished.splice(finished.end(), _jobs, job);
            }
        }
        while (!finished.empty()) {
            Job& job = finished.front();
            const ProcessorAccount::Charge charge(job.account);
            job.error ? job.task->Fail(job.error) : job.task->Succeed(std::move(job.result));
            finished.pop_front();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _finished;
    std::list<Job> _jobs;
    std::deque<Job*> _waiting;
    std::vector<std::thread> _threads;
    std::size_t _idle = 0;
    int _running = 0;
    bool _stopping = false;
    Subscription _hook = Engine::OnFrame(FramePhase::Input, [this] { Deliver(); });
};

}  // namespace

void Workers::WaitForAll() {
    if (auto* jobs = Engine::Find<JobList>()) jobs->JoinAll();
}

TaskBase Workers::Run(SharedFunction<Async::Boxed()> job) { return Engine::Get<JobList>().Start(std::move(job)); }

void Workers::LetGo(std::shared_ptr<void> value) {
    if (!Engine::Exists() || Engine::IsShuttingDown() || !Engine::IsMainThread()) return;
    try {
        Run([value = std::move(value)]() mutable -> Async::Boxed {
            value.reset();
            return nullptr;
        }).Forget();
    } catch (const std::system_error&) {
        // No thread to be had: it goes here.
    }
}
