#pragma once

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

private:
    struct Sent {
        std::shared_ptr<HttpTransfer> transfer;
        std::function<void()> answered;
        std::int64_t frame;
        // The sender's, which the answer is charged to.
        std::shared_ptr<ProcessorAccount::Entry> account;
    };

    void Deliver();
    void Stop();

    // Worker thread.
    void Loop();
    void WakeUp();
    void Take(std::vector<std::shared_ptr<HttpTransfer>>& incoming);
    void Ended();
    std::filesystem::path Authorities(const std::filesystem::path& certificate);

    std::vector<Sent> _sent;
    std::mutex _mutex;
    std::condition_variable _ended;
    std::vector<std::shared_ptr<HttpTransfer>> _incoming;
    bool _stopping = false;
    CURLM* _multi = nullptr;
    // What wakes the worker when a transfer comes: a counter of the system's, which costs the sender about half of
    // what the library's own pair of sockets does (its fallback).
    int _wakeUp = -1;
    std::map<void*, std::shared_ptr<HttpTransfer>> _running;
    // Bundles of the system's authorities and one certificate each, in a folder of the worker's own, and the lock that
    // tells a later worker that it is still in use.
    std::filesystem::path _bundles;
    int _bundlesHeld = -1;
    std::map<std::filesystem::path, std::filesystem::path> _authorities;
    std::thread _thread;
    Subscription _hook;
};
