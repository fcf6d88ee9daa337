#include "server/http/WorkerPool.h"

#include <signal.h>

#include <algorithm>

namespace {

// Long enough for the next request of a busy stream to arrive, short enough that an idle service spins for nothing
// but a moment after each request.
constexpr auto WatchTime = std::chrono::microseconds(50);

}  // namespace

WorkerPool::WorkerPool(std::size_t threads) {
    for (std::size_t i = 0; i < std::max<std::size_t>(threads, 1); ++i) _threads.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() { Join(); }

void WorkerPool::Post(std::function<void()> job) {
    bool wake = false;
    {
        const std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
        _waiting.fetch_add(1, std::memory_order_release);
        // The one watching takes one job; any more wake a sleeper.
        wake = !_watching || _jobs.size() > 1;
    }
    if (wake) _posted.notify_one();
}

void WorkerPool::Join() {
    {
        const std::lock_guard lock(_mutex);
        if (_joining) return;
        _joining = true;
    }
    _posted.notify_all();
    for (std::thread& thread : _threads) thread.join();
}

bool WorkerPool::WatchForJob() {
    const auto until = std::chrono::steady_clock::now() + WatchTime;
    while (_waiting.load(std::memory_order_acquire) == 0) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::yield();
    }
    return true;
}

void BlockBrokenPipeSignal() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}

void WorkerPool::Work() {
    // A job may write an answer to a connection that its client has reset.
    BlockBrokenPipeSignal();
    std::unique_lock lock(_mutex);
    while (true) {
        if (!_jobs.empty()) {
            std::function<void()> job = std::move(_jobs.front());
            _jobs.pop_front();
            _waiting.fetch_sub(1, std::memory_order_relaxed);
            lock.unlock();
            job();
            job = nullptr;
            lock.lock();
            continue;
        }
        if (_joining) return;
        if (!_watching) {
            _watching = true;
            lock.unlock();
            const bool found = WatchForJob();
            lock.lock();
            _watching = false;
            if (found || !_jobs.empty()) continue;
        }
        _posted.wait(lock, [this] { return !_jobs.empty() || _joining; });
    }
}
