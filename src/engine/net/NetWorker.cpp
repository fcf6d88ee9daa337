#include "engine/net/NetWorker.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/HttpTransfer.h"
#include "engine/storage/TemporaryFolder.h"

namespace {

// Before the scene goes: an answer may still be on its way to a task.
constexpr int ShutdownRank = 900;
// The longest the worker sleeps without looking at aborts and stalls.
constexpr int PollMilliseconds = 50;
// How long the worker stays awake for a send that was announced (WakeAhead), and how often it looks for it meanwhile:
// long enough for a frame at the battery saver's rate.
constexpr auto ExpectedWithin = std::chrono::milliseconds(100);
constexpr int ExpectingPollMilliseconds = 1;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::filesystem::path SystemAuthorities() {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), curl_easy_cleanup);
    char* path = nullptr;
    curl_easy_getinfo(easy.get(), CURLINFO_CAINFO, &path);
    return path ? path : "";
}

// A worker's folder of bundles in the temporary folder, and the file in it that the worker holds locked while it runs:
// the system lets go of the lock when the process ends, however it ends.
constexpr std::string_view BundlesPrefix = "lurvan-trust-";
constexpr const char* HeldName = "held";

// Removes the folders of bundles whose workers ended without removing them, a game killed among others: only ours,
// only folders (never what a link leads to), and only those whose lock nobody holds.
void RemoveEndedBundles(const std::filesystem::path& temporary) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(temporary, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::filesystem::path& folder = entry->path();
        struct stat status{};
        if (!folder.filename().string().starts_with(BundlesPrefix) || ::lstat(folder.c_str(), &status) != 0 ||
            !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
            continue;
        const int held = ::open((folder / HeldName).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (held < 0) continue;
        if (::flock(held, LOCK_EX | LOCK_NB) == 0) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
        ::close(held);
    }
}

// Makes the worker's folder, locked before it takes the name that others look for, so that none takes it for ended.
std::filesystem::path MakeBundlesFolder(int& held) {
    const std::filesystem::path temporary = TemporaryFolder();
    RemoveEndedBundles(temporary);
    std::string making = temporary / fmt::format(".{}XXXXXX", BundlesPrefix);
    if (!mkdtemp(making.data())) throw std::system_error(errno, std::generic_category(), making);
    held = ::open((std::filesystem::path(making) / HeldName).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (held < 0 || ::flock(held, LOCK_EX) != 0) {
        const int code = errno;
        if (held >= 0) ::close(std::exchange(held, -1));
        std::error_code ignored;
        std::filesystem::remove_all(making, ignored);
        throw std::system_error(code, std::generic_category(), making);
    }
    std::filesystem::path folder = temporary / std::filesystem::path(making).filename().string().substr(1);
    // Taken by another already (their names are drawn apart): the folder stays ours under its first name.
    if (::rename(making.c_str(), folder.c_str()) != 0) return making;
    return folder;
}

}  // namespace

// A counter of the system's, which costs the sender about half of what the library's own pair of sockets does (its
// fallback), and whether the worker sleeps on it: a worker that is awake finds a send without it.
struct NetWorker::Alarm {
    int descriptor = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // Set before the worker's last look for sends, and cleared once it is awake again.
    std::atomic<bool> sleeping = false;
    // Until when a send is expected, in the steady clock's ticks.
    std::atomic<std::chrono::steady_clock::rep> expectedUntil = 0;

    Alarm() = default;
    Alarm(const Alarm&) = delete;
    ~Alarm() {
        if (descriptor >= 0) ::close(descriptor);
    }
    bool Ring() const { return descriptor >= 0 && eventfd_write(descriptor, 1) == 0; }
};

NetWorker::NetWorker() : _alarm(std::make_shared<Alarm>()) {
    [[maybe_unused]] static const CURLcode initialized = curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
    _hook = Engine::OnFrame(FramePhase::Input, [this] { Deliver(); });
    Engine::OnShutdown(ShutdownRank, [this] { Stop(); });
}

NetWorker::~NetWorker() { Stop(); }

void NetWorker::Run(std::shared_ptr<HttpTransfer> transfer, std::function<void()> answered) {
    _sent.push_back({transfer, std::move(answered), Time::FrameCount(), ProcessorAccount::Open()});
    {
        const std::lock_guard lock(_mutex);
        if (_stopping) return;
        _incoming.push_back(std::move(transfer));
    }
    if (!_thread.joinable()) {
        _thread = std::thread([this] { Loop(); });
        return;
    }
    // A worker that is awake looks for sends before it sleeps again (see Wait).
    if (_alarm->sleeping.load()) WakeUp();
}

void NetWorker::Abort(HttpTransfer& transfer) {
    transfer.Abort();
    WakeUp();
    if (!transfer.IsDownload()) return;
    std::unique_lock lock(_mutex);
    _ended.wait(lock, [&] { return transfer.Done() || _stopping || !_thread.joinable(); });
}

void NetWorker::WaitForAll(double longestSeconds) {
    NetWorker* worker = Engine::Find<NetWorker>();
    if (!worker || worker->_sent.empty()) return;
    std::unique_lock lock(worker->_mutex);
    worker->_ended.wait_for(lock, std::chrono::duration<double>(longestSeconds), [worker] {
        return worker->_stopping ||
               std::ranges::all_of(worker->_sent, [](const Sent& sent) { return sent.transfer->Done(); });
    });
}

std::function<void()> NetWorker::WakeAhead() {
    const NetWorker* worker = Engine::Find<NetWorker>();
    if (!worker || !worker->_thread.joinable() || worker->_alarm->descriptor < 0) return {};
    return [alarm = worker->_alarm] {
        alarm->expectedUntil.store((std::chrono::steady_clock::now() + ExpectedWithin).time_since_epoch().count());
        if (alarm->sleeping.load()) alarm->Ring();
    };
}

void NetWorker::WakeUp() {
    if (_alarm->Ring()) return;
    if (_multi) curl_multi_wakeup(_multi);
}

void NetWorker::Deliver() {
    std::vector<Sent> answered;
    std::erase_if(_sent, [&](Sent& sent) {
        const bool ready = sent.transfer->Done() && sent.frame < Time::FrameCount();
        if (ready) answered.push_back(std::move(sent));
        return ready;
    });
    for (Sent& sent : answered) {
        const ProcessorAccount::Charge charge(sent.account);
        Guarded("An HTTP answer", sent.answered);
        // What it received goes with it.
        sent = {};
    }
}

void NetWorker::Stop() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _ended.notify_all();
    WakeUp();
    if (_thread.joinable()) _thread.join();
    // Closes the connections kept open, so that no server waits for them.
    curl_multi_cleanup(std::exchange(_multi, nullptr));
    std::error_code ignored;
    if (!_bundles.empty()) std::filesystem::remove_all(std::exchange(_bundles, {}), ignored);
    if (_bundlesHeld >= 0) ::close(std::exchange(_bundlesHeld, -1));
    _sent.clear();
}

void NetWorker::Loop() {
    std::vector<std::shared_ptr<HttpTransfer>> incoming;
    for (;;) {
        {
            const std::lock_guard lock(_mutex);
            if (_stopping) break;
            incoming.swap(_incoming);
        }
        const bool took = !incoming.empty();
        Take(incoming);

        int running = 0;
        curl_multi_perform(_multi, &running);
        int queued = 0;
        while (const CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            curl_multi_remove_handle(_multi, easy);
            _running.extract(easy).mapped()->Finish(result);
            Ended();
        }
        std::erase_if(_running, [this](const auto& entry) {
            if (!entry.second->ShouldStop()) return false;
            curl_multi_remove_handle(_multi, entry.first);
            entry.second->Stop();
            Ended();
            return true;
        });
        // A send that came ends the wait for one.
        if (took) _alarm->expectedUntil.store(0);
        Wait(std::chrono::steady_clock::now().time_since_epoch().count() < _alarm->expectedUntil.load());
    }
    for (const auto& [easy, transfer] : _running) {
        curl_multi_remove_handle(_multi, easy);
        transfer->Abort();
        transfer->ShouldStop();
        transfer->Stop();
    }
    _running.clear();
}

void NetWorker::Wait(bool expected) {
    const int descriptor = _alarm->descriptor;
    if (!expected) {
        // Said before the last look, so that a send after that look sees it and wakes the worker.
        _alarm->sleeping.store(true);
        const std::lock_guard lock(_mutex);
        if (!_incoming.empty() || _stopping) {
            _alarm->sleeping.store(false);
            return;
        }
    }
    curl_waitfd wakeUp{.fd = descriptor, .events = CURL_WAIT_POLLIN, .revents = 0};
    curl_multi_poll(_multi, &wakeUp, descriptor >= 0 ? 1 : 0, expected ? ExpectingPollMilliseconds : PollMilliseconds,
                    nullptr);
    _alarm->sleeping.store(false);
    if (wakeUp.revents != 0) {
        eventfd_t count = 0;
        eventfd_read(descriptor, &count);
    }
}

void NetWorker::Take(std::vector<std::shared_ptr<HttpTransfer>>& incoming) {
    for (auto& transfer : incoming) {
        const std::filesystem::path& certificate = transfer->TrustedCertificate();
        if (transfer->ShouldStop()) {
            transfer->Stop();
            Ended();
        } else if (CURL* easy = transfer->Start(certificate.empty() ? certificate : Authorities(certificate))) {
            curl_multi_add_handle(_multi, easy);
            _running.emplace(easy, std::move(transfer));
        } else {
            Ended();
        }
    }
    incoming.clear();
}

// Wakes an Abort that waits. Taking the lock orders this after its look at Done().
void NetWorker::Ended() {
    {
        const std::lock_guard lock(_mutex);
    }
    _ended.notify_all();
}

// The system's authorities and the one certificate, as a bundle written once per certificate: read from a file, they
// are parsed once for all connections.
std::filesystem::path NetWorker::Authorities(const std::filesystem::path& certificate) {
    auto& bundle = _authorities[certificate];
    if (!bundle.empty()) return bundle;
    try {
        if (_bundles.empty()) _bundles = MakeBundlesFolder(_bundlesHeld);
        bundle = _bundles / (std::to_string(_authorities.size()) + ".pem");
        std::ofstream(bundle, std::ios::binary) << ReadFile(SystemAuthorities()) << "\n" << ReadFile(certificate);
    } catch (const std::exception& error) {
        // Then only the system's authorities are trusted.
        EngineLog::Error(std::string("The service's certificate cannot be trusted: ") + error.what());
        bundle.clear();
    }
    return bundle;
}
