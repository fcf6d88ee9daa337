#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Threads that run the jobs handed to them, in the order they came. A worker that runs out of jobs watches for the
// next one for a moment before it sleeps, one worker at a time: under a steady stream of requests the next job is
// mostly taken without waking a sleeping thread, which would cost each request a hand-over of tens of microseconds.
// OpenSSL writes to the sockets itself, and a write to a connection that the client reset raises SIGPIPE, which ends
// the process: every thread that writes to a connection blocks it, so that the write fails as it should.
void BlockBrokenPipeSignal();

class WorkerPool {
public:
    explicit WorkerPool(std::size_t threads);
    WorkerPool(const WorkerPool&) = delete;
    // Joins.
    ~WorkerPool();

    void Post(std::function<void()> job);
    // Runs the jobs that are in line, then ends the threads.
    void Join();

private:
    void Work();
    bool WatchForJob();

    std::mutex _mutex;
    std::condition_variable _posted;
    std::deque<std::function<void()>> _jobs;
    std::atomic<std::size_t> _waiting = 0;
    // Whether a worker is watching for the next job rather than sleeping.
    bool _watching = false;
    bool _joining = false;
    std::vector<std::thread> _threads;
};
