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
// What is let go of waits for the next job's thread to free it, since waking a thread for it costs the main thread more
// than the freeing would; but no longer than this, nor in greater numbers.
constexpr std::int64_t LongestLeftoverFrames = 30;
constexpr std::size_t MostLeftovers = 64;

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
        _leftovers.clear();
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

    // Frees `value` on the thread of the next job, without waking one for it alone.
    void LetGo(std::shared_ptr<void> value) {
        bool full = false;
        {
            const std::scoped_lock lock(_mutex);
            if (_leftovers.empty()) _leftoversSince = Time::FrameCount();
            _leftovers.push_back(std::move(value));
            full = _leftovers.size() >= MostLeftovers;
        }
        if (full) StartSweep();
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
            std::vector<std::shared_ptr<void>> leftovers;
            leftovers.swap(_leftovers);
            lock.unlock();
            job->Run();
            // After the job, which somebody may be waiting for; still running, so that a wait for all waits for it.
            leftovers.clear();
            lock.lock();
            job->done = true;
            --_running;
            _finished.notify_all();
        }
    }

    // A job waits for a later frame than its own, however fast it is, so that timing cannot change the order of things.
    void Deliver() {
        std::list<Job> finished;
        bool sweep = false;
        {
            const std::scoped_lock lock(_mutex);
            for (auto next = _jobs.begin(); next != _jobs.end();) {
                const auto job = next++;
                if (job->done && job->frame < Time::FrameCount()) finished.splice(finished.end(), _jobs, job);
            }
            sweep = !_leftovers.empty() && _waiting.empty() &&
                    Time::FrameCount() - _leftoversSince >= LongestLeftoverFrames;
        }
        if (sweep) StartSweep();
        while (!finished.empty()) {
            Job& job = finished.front();
            const ProcessorAccount::Charge charge(job.account);
            job.error ? job.task->Fail(job.error) : job.task->Succeed(std::move(job.result));
            finished.pop_front();
        }
    }

    // A job of its own for what waited too long: nothing else came to take it along.
    void StartSweep() {
        try {
            Start([]() -> Async::Boxed { return nullptr; }).Forget();
        } catch (const std::system_error&) {
            // No thread to be had: a later job takes them along.
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _finished;
    std::list<Job> _jobs;
    std::deque<Job*> _waiting;
    std::vector<std::thread> _threads;
    std::vector<std::shared_ptr<void>> _leftovers;
    std::int64_t _leftoversSince = 0;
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
    Engine::Get<JobList>().LetGo(std::move(value));
}
