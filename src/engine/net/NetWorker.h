#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/core/async/ProcessorAccount.h"

class HttpTransfer;
typedef void CURLM;

// The engine's one network thread. It runs every HTTP exchange of the game, side by side, on one connection pool, and
// the main thread takes their answers at the start of a later frame than the one that sent them.
// Kept in an engine slot; it starts with the first exchange and stops with the engine.
class NetWorker {
public:
    NetWorker();
    NetWorker(const NetWorker&) = delete;
    ~NetWorker();

    // Main thread. `answered` runs in the input phase of the first frame after the send in which the exchange is done.
    void Run(std::shared_ptr<HttpTransfer> transfer, std::function<void()> answered);
    // Stops the exchange. A download is waited for, so that nothing writes its file once this returns.
    void Abort(HttpTransfer& transfer);
    // Blocks until every exchange sent has ended, or the time is up. A simulated run calls it before each frame, so
    // that an answer takes no more frames on a slow machine than on a fast one.
    static void WaitForAll(double longestSeconds);
    // Main thread, for a send that follows within a frame or so of some work on another thread (the save's write to
    // the disk before its upload, say). That work calls what comes back, on its thread, as it ends: it wakes the
    // worker there and keeps it awake for a while, looking for the send every millisecond, so that the send itself
    // wakes nobody. Waking a sleeping thread is the dearest part of a send for the thread that sends. Empty while no
    // worker runs.
    static std::function<void()> WakeAhead();

private:
    struct Sent {
        std::shared_ptr<HttpTransfer> transfer;
        std::function<void()> answered;
        std::int64_t frame;
        // The sender's, which the answer is charged to.
        std::shared_ptr<ProcessorAccount::Entry> account;
    };

    // What wakes the worker, which other threads may keep after it is gone.
    struct Alarm;

    void Deliver();
    void Stop();

    // Worker thread.
    void Loop();
    void WakeUp();
    // Waits for sockets or a wake; `expected` while a send is expected shortly.
    void Wait(bool expected);
    void Take(std::vector<std::shared_ptr<HttpTransfer>>& incoming);
    void Ended();
    std::filesystem::path Authorities(const std::filesystem::path& certificate);

    std::vector<Sent> _sent;
    std::mutex _mutex;
    std::condition_variable _ended;
    std::vector<std::shared_ptr<HttpTransfer>> _incoming;
    bool _stopping = false;
    CURLM* _multi = nullptr;
    std::shared_ptr<Alarm> _alarm;
    std::map<void*, std::shared_ptr<HttpTransfer>> _running;
    // Bundles of the system's authorities and one certificate each, in a folder of the worker's own, and the lock that
    // tells a later worker that it is still in use.
    std::filesystem::path _bundles;
    int _bundlesHeld = -1;
    std::map<std::filesystem::path, std::filesystem::path> _authorities;
    std::thread _thread;
    Subscription _hook;
};
